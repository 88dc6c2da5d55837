/*
 * Serves app-scheme requests from the embedded asset store. serve_app_request parses the URI,
 * looks up an asset by path only when the host is localhost, and otherwise answers with a
 * plain-text 404. finish wraps the bytes in a stream and builds the WebKit response: it forbids
 * caching and MIME sniffing, allows the app origin for CORS, and adds the content security policy
 * to HTML pages only.
 */
#include "gtk/scheme_handler.h"

#include <libsoup/soup.h>

#include <cstring>

#include "csp.h"
#include "gtk/gobject_ptr.h"

namespace zelno::gtk {
namespace {

constexpr const char* kAppOrigin = "zelno://localhost";

// The body size is passed explicitly as the response length, and the wrappers release the stream
// and response once the request holds its own reference.
void finish(WebKitURISchemeRequest* request, GBytesPtr body, int status, const char* reason, const char* type,
            bool html) {
  const auto size = g_bytes_get_size(body.get());
  GObjectPtr<GInputStream> stream(g_memory_input_stream_new_from_bytes(body.get()));
  GObjectPtr<WebKitURISchemeResponse> response(webkit_uri_scheme_response_new(stream.get(), static_cast<gint64>(size)));
  webkit_uri_scheme_response_set_status(response.get(), status, reason);
  webkit_uri_scheme_response_set_content_type(response.get(), type);
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  soup_message_headers_append(headers, "Content-Type", type);
  soup_message_headers_append(headers, "Cache-Control", "no-store");
  soup_message_headers_append(headers, "X-Content-Type-Options", "nosniff");
  // Module scripts and stylesheets are fetched in CORS mode, even from their own origin.
  soup_message_headers_append(headers, "Access-Control-Allow-Origin", kAppOrigin);
  if (html) {
    soup_message_headers_append(headers, "Content-Security-Policy", std::string(kContentSecurityPolicy).c_str());
    soup_message_headers_append(headers, "Access-Control-Expose-Headers", "Content-Security-Policy");
  }
  webkit_uri_scheme_response_set_http_headers(response.get(), headers);  // takes ownership
  webkit_uri_scheme_request_finish_with_response(request, response.get());
}

}  // namespace

void serve_app_request(AssetStore& assets, WebKitURISchemeRequest* request) {
  const char* uri = webkit_uri_scheme_request_get_uri(request);
  GUri* parsed = g_uri_parse(uri, G_URI_FLAGS_NONE, nullptr);
  // A URI that fails to parse or names any other host gets the 404; the path keeps its leading
  // slash, as in '/index.html'.
  const bool home = parsed && g_strcmp0(g_uri_get_host(parsed), "localhost") == 0;
  const std::string path = parsed ? g_uri_get_path(parsed) : "";
  if (parsed) g_uri_unref(parsed);

  const auto asset = home ? assets.find(path) : std::nullopt;
  if (!asset) {
    // Static storage lets the 404 body be wrapped without a copy.
    static constexpr char kNotFound[] = "Not found";
    finish(request, GBytesPtr(g_bytes_new_static(kNotFound, std::strlen(kNotFound))), 404, "Not Found",
           "text/plain; charset=utf-8", false);
    return;
  }
  // The store keeps every decoded entry for the life of the process.
  GBytesPtr body(g_bytes_new_static(asset->bytes->data(), asset->bytes->size()));
  finish(request, std::move(body), 200, "OK", std::string(asset->mime).c_str(), asset->is_html);
}

}  // namespace zelno::gtk
