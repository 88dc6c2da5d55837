#include "guard/navigation_guard.h"

#include <gtest/gtest.h>

namespace zelno {
namespace {

struct GuardCase {
  const char* url;
  bool allowed;
};

void PrintTo(const GuardCase& c, std::ostream* os) { *os << c.url; }

class NavigationGuard : public testing::TestWithParam<GuardCase> {};

TEST_P(NavigationGuard, AllowsOnlyLocalOrigins) {
  EXPECT_EQ(navigation_allowed(GetParam().url), GetParam().allowed) << GetParam().url;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NavigationGuard,
    testing::Values(GuardCase{"zelno://localhost/index.html", true},
                    GuardCase{"zelno://localhost/index.html?zelno-window=abc#/todos", true},
                    GuardCase{"http://zelno.localhost/", true}, GuardCase{"https://zelno.localhost/x", true},
                    GuardCase{"asset://localhost/file.png", true}, GuardCase{"http://asset.localhost/f", true},
                    GuardCase{"blob:zelno://localhost/1b2c", true},
                    GuardCase{"blob:http://zelno.localhost/1b2c", true},
                    GuardCase{"blob:https://zelno.localhost/1b2c", true},
                    // A local server on another port, user info, or a look-alike host is not home.
                    GuardCase{"http://zelno.localhost:8080/", false},
                    GuardCase{"http://me@zelno.localhost/", false},
                    GuardCase{"http://zelno.localhost.example.com/", false},
                    GuardCase{"blob:http://zelno.localhost:8080/1b2c", false},
                    GuardCase{"blob:https://example.com/1b2c", false},
                    GuardCase{"blob:zelno://localhost", false}, GuardCase{"https://example.com/", false},
                    GuardCase{"file:///etc/passwd", false}, GuardCase{"data:text/html,<p>hi", false},
                    GuardCase{"javascript:alert(1)", false}, GuardCase{"about:blank", false},
                    GuardCase{"mailto:someone@example.com", false}, GuardCase{"", false}));

}  // namespace
}  // namespace zelno
