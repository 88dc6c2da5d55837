/*
 * Helpers for note windows: they check the form of a window token, hand out labels in increasing
 * order, and build the page URL that carries a token.
 */
#include "window/note_windows.h"

#include <algorithm>
#include <cctype>

#include "lib/app_config.h"

namespace zelno {

bool is_window_token(std::string_view token) {
  // The cast to unsigned char keeps isxdigit defined for bytes above 127. Upper-case hex is
  // accepted, and where the hyphens stand is not checked.
  return token.size() == 36 && std::all_of(token.begin(), token.end(), [](unsigned char c) {
           return std::isxdigit(c) != 0 || c == '-';
         });
}

// Post-increment: the first call gives "note-1".
std::string NoteWindowCounter::next_label() { return "note-" + std::to_string(next_++); }

// The token is added to the query without escaping.
std::string note_window_page(std::string_view token) {
  return std::string(kEntryPage) + "?zelno-window=" + std::string(token);
}

}  // namespace zelno
