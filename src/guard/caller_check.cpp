/*
 * Accepts a command caller only when the window label is the main label or 'note-' followed by
 * ASCII digits, and its page URL parses to the app origin; a missing URL fails.
 */
#include "guard/caller_check.h"

#include <algorithm>
#include <cctype>

#include "guard/origin.h"
#include "lib/app_config.h"

namespace zelno {

bool is_window_label(std::string_view label) {
  if (label == kMainLabel) return true;
  constexpr std::string_view prefix = "note-";
  if (label.substr(0, prefix.size()) != prefix) return false;
  const auto number = label.substr(prefix.size());
  return !number.empty() &&
         std::all_of(number.begin(), number.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

bool is_local_caller(std::string_view label, const std::optional<std::string>& url) {
  return is_window_label(label) && url && is_app_url(*url);
}

}  // namespace zelno
