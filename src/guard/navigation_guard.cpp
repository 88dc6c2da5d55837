#include "guard/navigation_guard.h"

#include <string>

#include "guard/origin.h"
#include "lib/app_config.h"

namespace zelno {
namespace {

bool starts_with_ci(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  }
  return true;
}

bool is_app_blob(std::string_view url) {
  const std::string scheme(kAppScheme);
  for (const std::string& origin :
       {scheme + "://localhost/", "http://" + scheme + ".localhost/", "https://" + scheme + ".localhost/"}) {
    if (starts_with_ci(url, "blob:" + origin)) return true;
  }
  return false;
}

}  // namespace

bool navigation_allowed(std::string_view url) {
  if (starts_with_ci(url, "blob:")) return is_app_blob(url);
  const auto origin = parse_origin(url);
  if (!origin) return false;
  return is_local_origin(*origin, kAppScheme) || is_local_origin(*origin, kAssetScheme);
}

}  // namespace zelno
