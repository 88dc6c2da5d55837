/*
 * Decides whether a web view may navigate: a blob: URL must begin with the app scheme's localhost
 * prefix, and any other URL must parse to the app origin.
 */
#include "guard/navigation_guard.h"

#include <cctype>
#include <string>

#include "guard/origin.h"
#include "lib/app_config.h"

namespace zelno {
namespace {

// Compares byte by byte in ASCII, case-insensitively; the unsigned char cast keeps tolower defined
// for bytes above 127.
bool starts_with_ci(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[i])) != std::tolower(static_cast<unsigned char>(prefix[i]))) {
      return false;
    }
  }
  return true;
}

}  // namespace

bool navigation_allowed(std::string_view url) {
  if (starts_with_ci(url, "blob:")) return starts_with_ci(url, "blob:" + std::string(kAppScheme) + "://localhost/");
  const auto origin = parse_origin(url);
  return origin && is_app_origin(*origin);
}

}  // namespace zelno
