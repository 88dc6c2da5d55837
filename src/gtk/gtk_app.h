/*
 * Declares the GTK and WebKitGTK backend, which holds one web context and one settings object for
 * its web views, the asset store behind the app scheme, a command handler, and the open windows
 * keyed by label. Static callbacks get the app back through their user-data pointer. Script
 * messages arrive with only a user-content manager, so a second map ties each manager to a window
 * label, and window_of turns a manager into its window.
 */
#pragma once

#include <webkit2/webkit2.h>

#include <map>
#include <memory>
#include <string>

#include "assets/assets.h"
#include "gtk/gobject_ptr.h"
#include "gtk/gtk_window.h"
#include "platform/platform.h"
#include "window/commands.h"

namespace zelno::gtk {

struct Options {
  bool automation = false;  // let WebKitWebDriver drive the windows (tests only)
};

// The GTK + WebKitGTK backend: one web context, the app scheme, the windows.
class GtkApp final : public Platform {
 public:
  GtkApp(Options options, std::span<const EmbeddedAsset> assets);
  ~GtkApp() override;

  Result<Unit> start();
  void run();

  // Counts the entries in windows_, so a window is counted until forget_window is called for its
  // label.
  std::size_t window_count() const override { return windows_.size(); }
  Result<Unit> open_window(const WindowConfig& config, const std::string& page) override;

  // Called by a window as GTK destroys it.
  void forget_window(const std::string& label);
  AssetStore& assets() { return assets_; }

 private:
  static gboolean on_message(WebKitUserContentManager*, JSCValue* value, WebKitScriptMessageReply* reply,
                             gpointer self);
  static gboolean on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                                   gpointer self);
  static GtkWidget* on_create(WebKitWebView*, WebKitNavigationAction*, gpointer);
  static void on_automation_started(WebKitWebContext*, WebKitAutomationSession* session, gpointer self);
  static WebKitWebView* on_automation_create_view(WebKitAutomationSession*, gpointer self);

  WebKitWebView* new_view();
  GtkHostWindow* window_of(WebKitUserContentManager* manager);

  Options options_;
  AssetStore assets_;
  CommandHandler commands_;
  GObjectPtr<WebKitWebContext> context_;
  GObjectPtr<WebKitSettings> settings_;
  std::map<std::string, std::unique_ptr<GtkHostWindow>> windows_;
  // Lets on_message, which receives only the manager, find the label of the window whose page sent
  // the message.
  std::map<WebKitUserContentManager*, std::string> managers_;
};

}  // namespace zelno::gtk
