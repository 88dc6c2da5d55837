/*
 * Table-driven test for navigation_allowed, printing each failing case by its URL.
 */
#include "guard/navigation_guard.h"

#include <gtest/gtest.h>

namespace zelno {
namespace {

struct GuardCase {
  const char* url;
  bool allowed;
};

// Lets gtest print a case by URL instead of raw bytes.
void PrintTo(const GuardCase& c, std::ostream* os) { *os << c.url; }

class NavigationGuard : public testing::TestWithParam<GuardCase> {};

TEST_P(NavigationGuard, AllowsOnlyTheAppOrigin) {
  EXPECT_EQ(navigation_allowed(GetParam().url), GetParam().allowed) << GetParam().url;
}

// Accepted rows show that scheme and host match regardless of case and that the query and fragment
// are ignored. Rejected rows cover other backends' origins, ports, user info, look-alike hosts,
// blob URLs of foreign origins or with no slash after localhost, non-hierarchical schemes such as
// data:, javascript:, about: and mailto:, and the empty string.
INSTANTIATE_TEST_SUITE_P(
    Cases, NavigationGuard,
    testing::Values(GuardCase{"zelno://localhost/index.html", true},
                    GuardCase{"zelno://localhost/index.html?zelno-window=abc#/todos", true},
                    GuardCase{"ZELNO://LocalHost/", true}, GuardCase{"blob:zelno://localhost/1b2c", true},
                    GuardCase{"BLOB:Zelno://localhost/1b2c", true},
                    // The http and asset forms are another backend's origins, not this one's.
                    GuardCase{"http://zelno.localhost/", false}, GuardCase{"https://zelno.localhost/x", false},
                    GuardCase{"asset://localhost/file.png", false}, GuardCase{"http://asset.localhost/f", false},
                    GuardCase{"blob:http://zelno.localhost/1b2c", false},
                    GuardCase{"blob:https://zelno.localhost/1b2c", false},
                    // Another port, user info, or a look-alike host is not home.
                    GuardCase{"zelno://localhost:8080/", false}, GuardCase{"zelno://me@localhost/", false},
                    GuardCase{"zelno://localhost.example.com/", false}, GuardCase{"zelno://evil/", false},
                    GuardCase{"http://zelno.localhost:8080/", false},
                    GuardCase{"blob:zelno://localhost:8080/1b2c", false},
                    GuardCase{"blob:zelno://localhost.example.com/1b2c", false},
                    GuardCase{"blob:https://example.com/1b2c", false},
                    GuardCase{"blob:zelno://localhost", false}, GuardCase{"https://example.com/", false},
                    GuardCase{"file:///etc/passwd", false}, GuardCase{"data:text/html,<p>hi", false},
                    GuardCase{"javascript:alert(1)", false}, GuardCase{"about:blank", false},
                    GuardCase{"mailto:someone@example.com", false}, GuardCase{"", false}));

}  // namespace
}  // namespace zelno
