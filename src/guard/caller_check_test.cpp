/*
 * Tests the caller checks: labels must match exactly, and a caller needs both a window label and a
 * page on the app origin.
 */
#include "guard/caller_check.h"

#include <gtest/gtest.h>

namespace zelno {
namespace {

TEST(WindowLabel, AcceptsMainAndNumberedNoteWindows) {
  for (const char* label : {"main", "note-1", "note-42", "note-0007"}) EXPECT_TRUE(is_window_label(label)) << label;
  // Rejected labels cover case, surrounding spaces, an empty or non-digit suffix, a non-ASCII
  // digit, a doubled dash and a near-miss prefix.
  for (const char* label : {"", "Main", "main ", "note-", "note-a", "note-1a", "note--1", "note-1 ", "note-١",
                            "notes-1", "other"}) {
    EXPECT_FALSE(is_window_label(label)) << label;
  }
}

struct CallerCase {
  const char* label;
  std::optional<std::string> url;
  bool accepted;
};

// Lets gtest print a failing case as its label and URL instead of raw bytes.
void PrintTo(const CallerCase& c, std::ostream* os) { *os << c.label << " " << c.url.value_or("(no url)"); }

class LocalCaller : public testing::TestWithParam<CallerCase> {};

TEST_P(LocalCaller, NeedsOurLabelAndAnAppPage) {
  EXPECT_EQ(is_local_caller(GetParam().label, GetParam().url), GetParam().accepted);
}

// The http, asset and blob rows fail even with a valid label, because only the app scheme on
// localhost with no port passes is_app_url.
INSTANTIATE_TEST_SUITE_P(Cases, LocalCaller,
                         testing::Values(CallerCase{"main", "zelno://localhost/index.html", true},
                                         CallerCase{"note-3", "zelno://localhost/index.html#/todos", true},
                                         CallerCase{"note-3", "http://zelno.localhost/index.html", false},
                                         CallerCase{"note-", "zelno://localhost/index.html", false},
                                         CallerCase{"main", std::nullopt, false},
                                         CallerCase{"main", "https://example.com/", false},
                                         CallerCase{"main", "http://zelno.localhost:8080/", false},
                                         CallerCase{"main", "asset://localhost/x", false},
                                         // The app's blobs may be shown, but may not command.
                                         CallerCase{"main", "blob:zelno://localhost/x", false}));

}  // namespace
}  // namespace zelno
