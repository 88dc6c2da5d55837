#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zelno {

// "main", or "note-" followed by one or more decimal digits.
bool is_window_label(std::string_view label);

// A command is accepted only from one of our windows whose page is on the app origin.
bool is_local_caller(std::string_view label, const std::optional<std::string>& url);

}  // namespace zelno
