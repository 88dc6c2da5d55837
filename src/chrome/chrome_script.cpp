/*
 * Builds the window-chrome user script by joining the guard prefix, the title-bar module, a
 * ZELNO_APP_NAME declaration and the boot tail. It also exposes the host's copy of that script,
 * built from compiled-in sources.
 */
#include "chrome/chrome_script.h"

#include <nlohmann/json.hpp>

#include "chrome_sources.h"
#include "lib/app_config.h"

namespace zelno {

std::string assemble_chrome_script(std::string_view guard_prefix, std::string_view titlebar_module,
                                   std::string_view boot_tail, std::string_view app_name) {
  std::string script;
  // The extra 64 bytes cover the fixed declaration text and some escaping of the name.
  script.reserve(guard_prefix.size() + titlebar_module.size() + boot_tail.size() + app_name.size() + 64);
  script += guard_prefix;
  script += titlebar_module;
  script += "  var ZELNO_APP_NAME = ";
  // dump() escapes quotes and control characters; "</" cannot end anything in a user script.
  script += nlohmann::json(std::string(app_name)).dump();
  script += ";\n";
  script += boot_tail;
  return script;
}

const std::string& chrome_script() {
  // Built on the first call and kept for the life of the process. A function-local static is
  // initialised once, even across threads.
  static const std::string script =
      assemble_chrome_script(sources::kGuardPrefix, sources::kTitlebarModule, sources::kBootTail, kProductName);
  return script;
}

std::string_view webkit_bridge_script() { return sources::kWebkitBridge; }

}  // namespace zelno
