#include "guard/origin.h"

#include <algorithm>
#include <cctype>

#include "lib/app_config.h"

namespace zelno {
namespace {

std::string lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

bool valid_scheme(std::string_view scheme) {
  // A scheme must start with a letter and then hold only letters, digits, '+', '-' or '.'.
  if (scheme.empty() || !std::isalpha(static_cast<unsigned char>(scheme.front()))) return false;
  return std::all_of(scheme.begin(), scheme.end(), [](unsigned char c) {
    return std::isalnum(c) || c == '+' || c == '-' || c == '.';
  });
}

}  // namespace

std::optional<UrlOrigin> parse_origin(std::string_view url) {
  const auto colon = url.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  const auto scheme = url.substr(0, colon);
  if (!valid_scheme(scheme)) return std::nullopt;
  auto rest = url.substr(colon + 1);
  if (rest.substr(0, 2) != "//") return std::nullopt;
  rest.remove_prefix(2);
  const auto authority = rest.substr(0, rest.find_first_of("/?#"));
  // Backslashes and spaces would be read differently by other URL parsers.
  if (authority.find_first_of("\\ \t\r\n") != std::string_view::npos) return std::nullopt;

  UrlOrigin origin;
  origin.scheme = lower(scheme);
  auto host_port = authority;
  // The last '@' ends the user info, so an '@' inside the user info cannot shift the host.
  if (const auto at = authority.rfind('@'); at != std::string_view::npos) {
    origin.has_userinfo = true;
    host_port = authority.substr(at + 1);
  }
  // A bracketed IPv6 host keeps its brackets, and its inner colons are not read as a port; only
  // ':port' may follow it.
  if (!host_port.empty() && host_port.front() == '[') {
    const auto close = host_port.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    origin.host = lower(host_port.substr(0, close + 1));
    host_port.remove_prefix(close + 1);
    if (!host_port.empty() && host_port.front() != ':') return std::nullopt;
    origin.has_port = !host_port.empty();
  } else {
    const auto port = host_port.find(':');
    // Any colon counts as a port, even an empty one, as in 'localhost:/'.
    origin.has_port = port != std::string_view::npos;
    origin.host = lower(host_port.substr(0, port));
  }
  return origin;
}

bool is_app_origin(const UrlOrigin& origin) {
  return !origin.has_port && !origin.has_userinfo && origin.scheme == kAppScheme && origin.host == "localhost";
}

bool is_app_url(std::string_view url) {
  const auto origin = parse_origin(url);
  return origin && is_app_origin(*origin);
}

}  // namespace zelno
