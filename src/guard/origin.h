#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zelno {

// The parts of a URL that decide its origin. Only hierarchical URLs ("scheme://…") parse.
struct UrlOrigin {
  std::string scheme;  // lower case
  std::string host;    // lower case
  bool has_port = false;
  bool has_userinfo = false;
};

std::optional<UrlOrigin> parse_origin(std::string_view url);

// Exactly the app origin, zelno://localhost: no port, no user info.
bool is_app_origin(const UrlOrigin& origin);

bool is_app_url(std::string_view url);

}  // namespace zelno
