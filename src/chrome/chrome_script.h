#pragma once

#include <string>
#include <string_view>

namespace zelno {

// The window-chrome script: guard prefix, title-bar module, then the boot tail with the
// product name as a JSON string literal.
std::string assemble_chrome_script(std::string_view guard_prefix, std::string_view titlebar_module,
                                   std::string_view boot_tail, std::string_view app_name);

// The script every app page gets, from the sources compiled into the host.
const std::string& chrome_script();

// The backend's command bridge for WebKit's script message handlers.
std::string_view webkit_bridge_script();

}  // namespace zelno
