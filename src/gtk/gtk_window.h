#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace zelno::gtk {

class GtkApp;

// A frameless GTK window holding one web view.
class GtkHostWindow final : public HostWindow {
 public:
  GtkHostWindow(GtkApp& app, const WindowConfig& config, WebKitWebView* view);
  ~GtkHostWindow() override;
  GtkHostWindow(const GtkHostWindow&) = delete;
  GtkHostWindow& operator=(const GtkHostWindow&) = delete;

  const std::string& label() const override { return label_; }
  std::optional<std::string> current_url() const override;
  Result<bool> is_maximized() const override;
  Result<Unit> minimize() override;
  void set_maximized(bool maximized, std::function<void()> done) override;
  Result<Unit> begin_move() override;
  Result<Unit> begin_resize(ResizeEdge edge) override;
  void destroy() override;

  void load(const std::string& url);
  WebKitWebView* view() const { return view_; }

 private:
  static gboolean on_delete(GtkWidget*, GdkEvent*, gpointer self);
  static gboolean on_state(GtkWidget*, GdkEventWindowState* event, gpointer self);
  static void on_destroy(GtkWidget*, gpointer self);
  static void on_load_changed(WebKitWebView*, WebKitLoadEvent event, gpointer self);
  static gboolean on_load_failed(WebKitWebView*, WebKitLoadEvent, gchar* uri, GError* error, gpointer self);
  static void on_crashed(WebKitWebView*, WebKitWebProcessTerminationReason, gpointer self);
  static gboolean on_settle_timeout(gpointer self);
  static void on_close_request_sent(GObject* view, GAsyncResult* result, gpointer);

  // Presses that reach a system move or resize leave the web view waiting for a release
  // that the window manager swallows; this hands it one.
  void release_pointer_in_view(GdkDevice* pointer);
  GdkDevice* pressed_pointer(double& root_x, double& root_y) const;
  void settle_maximize();

  GtkApp& app_;
  std::string label_;
  GtkWidget* window_;     // owned by GTK's toplevel list until destroyed
  WebKitWebView* view_;   // owned by window_
  bool app_loaded_ = false;
  bool crashed_ = false;
  bool close_unanswered_ = false;  // a close request that never reached the page
  bool destroying_ = false;
  std::vector<std::function<void()>> pending_maximize_;
  guint settle_timer_ = 0;
};

}  // namespace zelno::gtk
