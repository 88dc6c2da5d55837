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

// Is this exactly the origin of the given local scheme, in its custom-scheme form
// (scheme://localhost) or its http form (http(s)://scheme.localhost)? No port, no user info.
bool is_local_origin(const UrlOrigin& origin, std::string_view scheme);

bool is_app_url(std::string_view url);

}  // namespace zelno
