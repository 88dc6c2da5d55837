/*
 * Tests AssetStore and mime_type_of against a small table built in the fixture, then checks the
 * real compiled-in assets and the content security policy text. The fixture Brotli-compresses two
 * texts at test time and adds a third entry whose bytes the tests expect to fail decoding. Each
 * test gets a fresh fixture, so cache state never carries between tests.
 */
#include "assets/assets.h"

#include <brotli/encode.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "csp.h"

namespace zelno {
namespace {

std::vector<unsigned char> compress(const std::string& text) {
  // BrotliEncoderMaxCompressedSize bounds the output, with 16 bytes of margin on top. The vector
  // is then cut to the size the encoder reports.
  std::vector<unsigned char> out(BrotliEncoderMaxCompressedSize(text.size()) + 16);
  std::size_t size = out.size();
  // Quality 5 with the default window. The data only needs to round-trip through
  // BrotliDecoderDecompress in load.
  BrotliEncoderCompress(5, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC, text.size(),
                        reinterpret_cast<const std::uint8_t*>(text.data()), &size, out.data());
  out.resize(size);
  return out;
}

class Assets : public testing::Test {
 protected:
  const std::string html = "<!doctype html><title>Orlu Notes</title>";
  // Non-ASCII text makes original_size a byte count, not a character count.
  const std::string js = "console.log('čšž')";
  const std::vector<unsigned char> html_br = compress(html);
  const std::vector<unsigned char> js_br = compress(js);
  // Four bytes that CorruptEntryIsNotServed expects to fail decoding, paired with a claimed
  // original size of 10.
  const unsigned char junk[4] = {1, 2, 3, 4};
  // Members initialise in declaration order, so html_br and js_br exist before table points into
  // them, and table exists before store is built from it.
  const std::vector<EmbeddedAsset> table = {
      {"/index.html", html_br.data(), html_br.size(), html.size()},
      {"/assets/index-abc.js", js_br.data(), js_br.size(), js.size()},
      {"/broken.css", junk, sizeof junk, 10},
  };
  AssetStore store{table};
};

TEST_F(Assets, ServesDecompressedEntriesWithTheirType) {
  const auto page = store.find("/index.html");
  ASSERT_TRUE(page);
  EXPECT_EQ(*page->bytes, html);
  EXPECT_EQ(page->mime, "text/html; charset=utf-8");
  EXPECT_TRUE(page->is_html);
  const auto script = store.find("/assets/index-abc.js");
  ASSERT_TRUE(script);
  EXPECT_EQ(*script->bytes, js);
  EXPECT_EQ(script->mime, "text/javascript; charset=utf-8");
  EXPECT_FALSE(script->is_html);
}

TEST_F(Assets, DecompressesOnce) {
  // Equal shared pointers show the second call was served from cache_ rather than decoded again.
  EXPECT_EQ(store.find("/assets/index-abc.js")->bytes, store.find("/assets/index-abc.js")->bytes);
}

TEST_F(Assets, RootAndAppRoutesGetTheEntryPage) {
  // "" and "/" are mapped to the entry page directly. The other two have no extension and fall
  // back to it.
  for (const char* path : {"", "/", "/notes", "/todos/today"}) {
    const auto found = store.find(path);
    ASSERT_TRUE(found) << path;
    EXPECT_EQ(found->path, "/index.html") << path;
  }
}

TEST_F(Assets, MissingFilesAreNotFound) {
  // "/index.html/x.css" has an extension, so it gets no fallback even though its prefix names a
  // real entry.
  for (const char* path : {"/missing.js", "/assets/index-abd.js", "/index.html/x.css", "/fonts/a.woff2"}) {
    EXPECT_FALSE(store.find(path)) << path;
  }
}

// load returns nothing when decoding fails, so the corrupt entry is absent rather than served
// empty.
TEST_F(Assets, CorruptEntryIsNotServed) { EXPECT_FALSE(store.find("/broken.css")); }

TEST(MimeTypes, KnowsTheFrontEndsFiles) {
  EXPECT_EQ(mime_type_of("/fonts/inter-latin-400-normal.woff2"), "font/woff2");
  EXPECT_EQ(mime_type_of("/a/b.svg"), "image/svg+xml");
  EXPECT_EQ(mime_type_of("/a.css"), "text/css; charset=utf-8");
  EXPECT_EQ(mime_type_of("/noextension"), "application/octet-stream");
}

TEST(EmbeddedAssets, HoldTheBuiltFrontEndUnderThePagePolicy) {
  AssetStore store{embedded_assets()};
  const auto page = store.find("/index.html");
  ASSERT_TRUE(page);
  // The built entry page must carry the policy as a meta tag holding exactly the
  // kContentSecurityPolicy text.
  EXPECT_NE(page->bytes->find("http-equiv=\"Content-Security-Policy\" content=\"" + std::string(kContentSecurityPolicy) + "\""),
            std::string::npos);
  EXPECT_TRUE(store.find("/fonts/inter-latin-400-normal.woff2"));
  EXPECT_TRUE(store.find("/fonts/montserrat-latin-ext-800-normal.woff2"));
}

TEST(EmbeddedAssets, EveryFileHasAKnownType) {
  for (const auto& asset : embedded_assets()) {
    // A shipped file whose extension is missing from the generated table would get the fallback
    // type and fail here.
    EXPECT_NE(mime_type_of(asset.path), "application/octet-stream") << asset.path;
  }
}

TEST(ContentSecurityPolicy, AllowsNoNetworkOrigin) {
  const std::string csp(kContentSecurityPolicy);
  for (const char* directive :
       {"default-src 'none';", "script-src 'self';", "style-src 'self';", "img-src 'self' data:;", "font-src 'self';",
        "connect-src 'self';", "object-src 'none';", "base-uri 'none';", "form-action 'none';", "frame-src 'none'"}) {
    EXPECT_NE(csp.find(directive), std::string::npos) << directive;
  }
  // The bridge is WebKit's message handler, so nothing else may be fetched.
  EXPECT_EQ(csp.find("ipc"), std::string::npos);
  // No scheme name, wildcard or unsafe-* keyword may appear anywhere in the policy text.
  EXPECT_EQ(csp.find("http"), std::string::npos);
  EXPECT_EQ(csp.find("*"), std::string::npos);
  EXPECT_EQ(csp.find("unsafe"), std::string::npos);
}

}  // namespace
}  // namespace zelno
