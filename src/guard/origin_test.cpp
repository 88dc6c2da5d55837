#include "guard/origin.h"

#include <gtest/gtest.h>

namespace zelno {
namespace {

TEST(ParseOrigin, ReadsSchemeHostPortAndUserInfo) {
  // Scheme and host are mixed case and the URL carries user info, a port, a path, a query and a
  // fragment, so one URL checks every field of UrlOrigin at once.
  const auto origin = parse_origin("HTTP://User:pw@Zelno.LocalHost:8080/x?y#z");
  ASSERT_TRUE(origin);
  EXPECT_EQ(origin->scheme, "http");
  EXPECT_EQ(origin->host, "zelno.localhost");
  EXPECT_TRUE(origin->has_port);
  EXPECT_TRUE(origin->has_userinfo);
}

TEST(ParseOrigin, RejectsNonHierarchicalAndMalformed) {
  // Refused: an empty string, a bare word, schemes with no "//" (data, about, mailto), a scheme
  // that starts with a digit, and URLs that use backslashes either as the slashes or inside the
  // authority.
  for (const char* url : {"", "zelno", "data:text/html,hi", "about:blank", "mailto:a@b", "1http://x/",
                          "http:\\\\zelno.localhost\\", "http://zelno.localhost\\@evil/"}) {
    EXPECT_FALSE(parse_origin(url)) << url;
  }
}

struct AppUrlCase {
  const char* url;
  bool app;
};

// Lets gtest print each parameter as its URL, so a failing case is named in the output.
void PrintTo(const AppUrlCase& c, std::ostream* os) { *os << c.url; }

class IsAppUrl : public testing::TestWithParam<AppUrlCase> {};

TEST_P(IsAppUrl, ComparesWholeOrigins) { EXPECT_EQ(is_app_url(GetParam().url), GetParam().app) << GetParam().url; }

// The accepted cases differ only in case, path, query and fragment. Each refused case changes one
// part of the origin: the scheme, the host (a parent, suffix or subdomain), a port, user info, or
// a blob: wrapper.
INSTANTIATE_TEST_SUITE_P(Cases, IsAppUrl,
                         testing::Values(AppUrlCase{"zelno://localhost/index.html", true},
                                         AppUrlCase{"ZELNO://LOCALHOST/", true},
                                         AppUrlCase{"zelno://localhost/index.html?x=1#/notes", true},
                                         AppUrlCase{"http://zelno.localhost/index.html?x=1", false},
                                         AppUrlCase{"https://zelno.localhost/", false},
                                         AppUrlCase{"http://zelno.localhost:8080/", false},
                                         AppUrlCase{"zelno://localhost:1/", false},
                                         AppUrlCase{"http://user@zelno.localhost/", false},
                                         AppUrlCase{"zelno://other/", false},
                                         AppUrlCase{"zelno://user@localhost/", false},
                                         AppUrlCase{"http://localhost/", false},
                                         AppUrlCase{"http://zelno.localhost.evil.com/", false},
                                         AppUrlCase{"http://evil.zelno.localhost/", false},
                                         AppUrlCase{"asset://localhost/x", false},
                                         AppUrlCase{"file:///index.html", false},
                                         AppUrlCase{"blob:zelno://localhost/abc", false}));

}  // namespace
}  // namespace zelno
