#pragma once

#include <string_view>

namespace zelno {

// Whether a web view may navigate to this URL: only the app origin and the blob: URLs it
// made. Everything else is refused, so a page never leaves home.
bool navigation_allowed(std::string_view url);

}  // namespace zelno
