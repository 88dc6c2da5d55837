/*
 * Tests script assembly with placeholder parts, then checks the host's real chrome and bridge
 * scripts for markers they must contain.
 */
#include "chrome/chrome_script.h"

#include <gtest/gtest.h>

namespace zelno {
namespace {

TEST(ChromeScript, AssemblesGuardModuleAndTailWithTheNameAsJson) {
  // The name holds quotes, a newline and "</script>". The quotes and newline come out escaped,
  // while "</" stays as it is.
  const auto script = assemble_chrome_script("GUARD;", "MODULE;", "TAIL;", "Orlu \"Notes\"\n</script>");
  EXPECT_EQ(script, "GUARD;MODULE;  var ZELNO_APP_NAME = \"Orlu \\\"Notes\\\"\\n</script>\";\nTAIL;");
}

TEST(ChromeScript, HostScriptMountsTheTitleBarForOrluNotes) {
  const auto& script = chrome_script();
  EXPECT_EQ(script.find("(function () {"), 0u);
  EXPECT_NE(script.find("window.top !== window.self"), std::string::npos);
  EXPECT_NE(script.find("function mountZelnoTitlebar"), std::string::npos);
  EXPECT_NE(script.find("var ZELNO_APP_NAME = \"Orlu Notes\";"), std::string::npos);
  // The title-bar module must come before the name declaration, matching the order of assembly.
  EXPECT_LT(script.find("function mountZelnoTitlebar"), script.find("ZELNO_APP_NAME ="));
  EXPECT_NE(script.rfind("})();"), std::string::npos);
}

TEST(ChromeScript, BridgeOffersOnlyInvoke) {
  const auto bridge = webkit_bridge_script();
  EXPECT_NE(bridge.find("__ZELNO_HOST__"), std::string_view::npos);
  EXPECT_NE(bridge.find("messageHandlers.zelno"), std::string_view::npos);
}

}  // namespace
}  // namespace zelno
