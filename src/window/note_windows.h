#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zelno {

// A window capability: 36 characters of hex digits and hyphens (a UUID in form).
bool is_window_token(std::string_view token);

// Labels note-1, note-2, … for the life of the process, never reused.
class NoteWindowCounter {
 public:
  std::string next_label();

 private:
  std::uint64_t next_ = 1;
};

std::string note_window_page(std::string_view token);

}  // namespace zelno
