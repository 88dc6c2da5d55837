#include "chrome/page_events.h"

#include <nlohmann/json.hpp>

namespace zelno {
namespace {

// File names come from the page and the file system: bytes that are not UTF-8 become U+FFFD
// instead of failing the report.
std::string json_string(std::string_view text) {
  return nlohmann::json(std::string(text)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

std::string download_failed_script(std::string_view name, std::string_view message) {
  return "window.dispatchEvent(new CustomEvent(\"zelno-download-failed\", { detail: { name: " + json_string(name) +
         ", message: " + json_string(message) + " } }))";
}

}  // namespace zelno
