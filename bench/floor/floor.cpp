// The floor of any app in this web view: one undecorated window like the host's main window,
// showing an empty page served from a custom scheme. It prints monotonic timestamps (µs, the
// clock Node's process.hrtime reads) when the page has loaded and when the frame after it is
// painted, so a benchmark can set them beside what it observes on the screen.
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <cstdio>
#include <memory>
#include <string>

namespace {

constexpr const char* kScheme = "floor";
constexpr const char* kTitle = "Orlu Floor";
// Empty, but coloured: the first frame of the page must tell itself apart from a blank window.
constexpr char kPage[] =
    "<!doctype html><html><head><meta charset=\"utf-8\"><title>Orlu Floor</title>"
    "<style>html,body{margin:0;height:100%;background:#204a87}</style></head><body></body></html>";
constexpr int kWidth = 1100;
constexpr int kHeight = 760;

struct GObjectUnref {
  void operator()(gpointer object) const { g_object_unref(object); }
};
template <typename T>
using GObjectPtr = std::unique_ptr<T, GObjectUnref>;

struct GFree {
  void operator()(gpointer memory) const { g_free(memory); }
};
using GCharPtr = std::unique_ptr<gchar, GFree>;

void mark(const char* what) {
  std::printf("%s %" G_GINT64_FORMAT "\n", what, g_get_monotonic_time());
  std::fflush(stdout);
}

void serve(WebKitURISchemeRequest* request, gpointer) {
  GObjectPtr<GInputStream> body(g_memory_input_stream_new_from_data(kPage, sizeof kPage - 1, nullptr));
  webkit_uri_scheme_request_finish(request, body.get(), sizeof kPage - 1, "text/html");
}

void on_after_paint(GdkFrameClock* clock, gpointer) {
  mark("after-paint");
  g_signal_handlers_disconnect_by_func(clock, reinterpret_cast<gpointer>(on_after_paint), nullptr);
}

void on_load_changed(WebKitWebView* view, WebKitLoadEvent event, gpointer) {
  if (event != WEBKIT_LOAD_FINISHED) return;
  mark("load-finished");
  GdkFrameClock* clock = gtk_widget_get_frame_clock(GTK_WIDGET(view));
  if (!clock) return;
  g_signal_connect(clock, "after-paint", G_CALLBACK(on_after_paint), nullptr);
  gtk_widget_queue_draw(GTK_WIDGET(view));
}

std::string data_path(const char* base) {
  GCharPtr path(g_build_filename(base, "orlu-floor", nullptr));
  return path.get();
}

}  // namespace

int main(int argc, char** argv) {
  if (!gtk_init_check(&argc, &argv)) {
    std::fprintf(stderr, "floor: cannot open a display\n");
    return 1;
  }
  // The same set-up as the host: a persistent data manager and a secure custom scheme.
  GObjectPtr<WebKitWebsiteDataManager> data(webkit_website_data_manager_new(
      "base-data-directory", data_path(g_get_user_data_dir()).c_str(), "base-cache-directory",
      data_path(g_get_user_cache_dir()).c_str(), nullptr));
  GObjectPtr<WebKitWebContext> context(webkit_web_context_new_with_website_data_manager(data.get()));
  webkit_security_manager_register_uri_scheme_as_secure(webkit_web_context_get_security_manager(context.get()),
                                                        kScheme);
  webkit_web_context_register_uri_scheme(context.get(), kScheme, serve, nullptr, nullptr);

  auto* view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context.get(), nullptr));
  g_signal_connect(view, "load-changed", G_CALLBACK(on_load_changed), nullptr);

  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(window), kTitle);
  gtk_window_set_default_size(GTK_WINDOW(window), kWidth, kHeight);
  gtk_window_set_decorated(GTK_WINDOW(window), FALSE);
  gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(view));
  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
  gtk_widget_show_all(window);
  gtk_widget_grab_focus(GTK_WIDGET(view));

  GCharPtr url(g_strdup_printf("%s://localhost/", kScheme));
  webkit_web_view_load_uri(view, url.get());
  mark("started");
  gtk_main();
  return 0;
}
