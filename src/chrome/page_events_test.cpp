/*
 * Checks that download_failed_script embeds the name and message as JSON string literals. It first
 * tries one plain case, then a parameterised set of unusual and hostile names.
 */
#include "chrome/page_events.h"

#include <gtest/gtest.h>

namespace zelno {
namespace {

TEST(DownloadFailedScript, DispatchesTheEventWithBothTextsAsJson) {
  EXPECT_EQ(download_failed_script("orlu-notes-2026-01-02.zelno", "No space left on device."),
            "window.dispatchEvent(new CustomEvent(\"zelno-download-failed\", { detail: { name: "
            "\"orlu-notes-2026-01-02.zelno\", message: \"No space left on device.\" } }))");
}

struct Escape {
  const char* text;
  const char* literal;
};

class DownloadFailedEscapes : public testing::TestWithParam<Escape> {};

TEST_P(DownloadFailedEscapes, NeverSplicesRawText) {
  const auto script = download_failed_script(GetParam().text, "");
  // Each case passes an empty message. The match therefore also requires the name's literal to be
  // followed directly by an empty message literal.
  EXPECT_NE(script.find(std::string("name: ") + GetParam().literal + ", message: \"\""), std::string::npos) << script;
}

// The cases cover quote and backslash escaping, a newline, and text that would close the call and
// run code if spliced raw. They also cover non-ASCII UTF-8 kept as is, and an invalid byte
// replaced by the UTF-8 bytes of U+FFFD.
INSTANTIATE_TEST_SUITE_P(Cases, DownloadFailedEscapes,
                         testing::Values(Escape{"a\"b", R"("a\"b")"}, Escape{"a\\b", R"("a\\b")"},
                                         Escape{"line\nbreak", R"("line\nbreak")"},
                                         Escape{"\"}})); alert(1); ((\"", R"("\"}})); alert(1); ((\"")"},
                                         Escape{"naïve čšž.zelno", "\"naïve čšž.zelno\""},
                                         // Not UTF-8: replaced, not thrown.
                                         Escape{"bad\xff.zelno", "\"bad\xef\xbf\xbd.zelno\""}));

}  // namespace
}  // namespace zelno
