#pragma once

#include <string>
#include <string_view>

namespace zelno {

// The script that tells a page one of its downloads could not be saved: it dispatches
// "zelno-download-failed" with { name, message } as its detail. Both texts are JSON
// string literals, so nothing in them can end the string or run as script.
std::string download_failed_script(std::string_view name, std::string_view message);

}  // namespace zelno
