/*
 * Hosts the app in WebKitGTK. start builds one web context with persistent storage, the app's
 * scheme served from the embedded assets, download handling and shared settings, then opens the
 * main window. Each window gets its own view from new_view, whose user content manager carries the
 * bridge and chrome scripts and the "zelno" message handler. managers_ maps that manager back to a
 * window label, so on_message can find the calling window and hand the command to commands_.
 * Policy callbacks keep views on allowed URLs and refuse new web views, and forget_window ends the
 * main loop once the last window is gone.
 */
#include "gtk/gtk_app.h"

#include <gtk/gtk.h>

#include <algorithm>

#include "chrome/chrome_script.h"
#include "gtk/downloads.h"
#include "gtk/scheme_handler.h"
#include "guard/navigation_guard.h"
#include "lib/app_config.h"

namespace zelno::gtk {
namespace {

// The page is appended after "://localhost/" exactly as given.
std::string app_url(const std::string& page) { return std::string(kAppScheme) + "://localhost/" + page; }

std::string data_path(const char* base) {
  // Storage goes in a folder named by kAppIdentifier under the given base, so it survives
  // restarts.
  GCharPtr path(g_build_filename(base, std::string(kAppIdentifier).c_str(), nullptr));
  return path.get();
}

// The page asks for persistent storage so the vault is never evicted; WebKitGTK keeps the
// Storage API behind a feature switch.
void enable_storage_api(WebKitSettings* settings) {
  // The full feature list is walked by identifier. Features this WebKit build lacks are simply
  // never matched, and the list is released afterwards.
  WebKitFeatureList* features = webkit_settings_get_all_features();
  for (gsize i = 0; i < webkit_feature_list_get_length(features); ++i) {
    WebKitFeature* feature = webkit_feature_list_get(features, i);
    const std::string_view id = webkit_feature_get_identifier(feature);
    if (id == "StorageAPI" || id == "StorageAPIEstimate") {
      webkit_settings_set_feature_enabled(settings, feature, TRUE);
    }
  }
  webkit_feature_list_unref(features);
}

// Only http, https and mailto count as external. A URI without a parseable scheme is never handed
// to the system.
bool is_external_link(const char* uri) {
  GCharPtr scheme(g_uri_parse_scheme(uri));
  if (!scheme) return false;
  const std::string_view name = scheme.get();
  return name == "http" || name == "https" || name == "mailto";
}

}  // namespace

GtkApp::GtkApp(Options options, std::span<const EmbeddedAsset> assets)
    : options_(options), assets_(assets), commands_(*this) {}

GtkApp::~GtkApp() {
  // Windows are released here, in the body, before any member is destroyed.
  windows_.clear();
}

Result<Unit> GtkApp::start() {
  // The vault lives in the web view's storage, so the data directory must persist.
  GObjectPtr<WebKitWebsiteDataManager> data(webkit_website_data_manager_new(
      "base-data-directory", data_path(g_get_user_data_dir()).c_str(), "base-cache-directory",
      data_path(g_get_user_cache_dir()).c_str(), nullptr));
  context_.reset(webkit_web_context_new_with_website_data_manager(data.get()));
  if (!context_) return Result<Unit>::fail("the system web view could not be created");

  const std::string scheme(kAppScheme);
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(context_.get());
  // Secure, so the page is a secure context (Web Crypto, IndexedDB, Web Locks). Not "local":
  // WebKit then refuses navigations to the page's own blob: URLs, and downloads break.
  webkit_security_manager_register_uri_scheme_as_secure(security, scheme.c_str());
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, scheme.c_str());
  // The handler receives this and no destroy notify, so the app must outlive any request the
  // context serves.
  webkit_web_context_register_uri_scheme(
      context_.get(), scheme.c_str(),
      [](WebKitURISchemeRequest* request, gpointer self) {
        serve_app_request(static_cast<GtkApp*>(self)->assets(), request);
      },
      this, nullptr);

  handle_downloads(context_.get());

  // Developer tools and console echo depend only on whether ZELNO_DEVTOOLS and ZELNO_CONSOLE are
  // set, whatever their values.
  settings_.reset(webkit_settings_new_with_settings(
      "javascript-can-open-windows-automatically", FALSE, "enable-developer-extras",
      g_getenv("ZELNO_DEVTOOLS") != nullptr, "enable-write-console-messages-to-stdout",
      g_getenv("ZELNO_CONSOLE") != nullptr, "enable-back-forward-navigation-gestures", FALSE, nullptr));
  enable_storage_api(settings_.get());

  // Only with the automation option does the context accept driver sessions and hear of them.
  if (options_.automation) {
    webkit_web_context_set_automation_allowed(context_.get(), TRUE);
    g_signal_connect(context_.get(), "automation-started", G_CALLBACK(on_automation_started), this);
  }

  WindowConfig main;
  main.label = kMainLabel;
  return open_window(main, std::string(kEntryPage));
}

void GtkApp::run() {
  // gtk_main runs only when a window exists, so a start that opened none returns at once instead
  // of waiting forever.
  if (!windows_.empty()) gtk_main();
}

WebKitWebView* GtkApp::new_view() {
  WebKitUserContentManager* manager = webkit_user_content_manager_new();
  // Both scripts are injected at document start in the top frame only, the bridge first.
  for (const std::string_view source : {webkit_bridge_script(), std::string_view(chrome_script())}) {
    WebKitUserScript* script =
        webkit_user_script_new(std::string(source).c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                               WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
    webkit_user_content_manager_add_script(manager, script);
    webkit_user_script_unref(script);
  }
  // Registered in the default script world (a null world name), with replies, so the page can
  // await each command's answer.
  webkit_user_content_manager_register_script_message_handler_with_reply(manager, "zelno", nullptr);
  g_signal_connect(manager, "script-message-with-reply-received::zelno", G_CALLBACK(on_message), this);

  auto* view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context_.get(),
                                            "user-content-manager", manager, "settings", settings_.get(),
                                            "is-controlled-by-automation", options_.automation ? TRUE : FALSE,
                                            nullptr));
  g_object_unref(manager);  // the view holds it
  g_signal_connect(view, "decide-policy", G_CALLBACK(on_decide_policy), this);
  g_signal_connect(view, "create", G_CALLBACK(on_create), this);
  return view;
}

Result<Unit> GtkApp::open_window(const WindowConfig& config, const std::string& page) {
  WebKitWebView* view = new_view();
  auto window = std::make_unique<GtkHostWindow>(*this, config, view);
  // Keyed by the view's content manager, which on_message receives instead of the view.
  managers_[webkit_web_view_get_user_content_manager(view)] = window->label();
  window->load(app_url(page));
  windows_.emplace(window->label(), std::move(window));
  return Result<Unit>::ok({});
}

void GtkApp::forget_window(const std::string& label) {
  // The manager entries go first, so a late message from the closing view finds no window.
  std::erase_if(managers_, [&](const auto& entry) { return entry.second == label; });
  windows_.erase(label);
  // The process ends with its last window.
  if (windows_.empty()) gtk_main_quit();
}

GtkHostWindow* GtkApp::window_of(WebKitUserContentManager* manager) {
  const auto label = managers_.find(manager);
  if (label == managers_.end()) return nullptr;
  const auto window = windows_.find(label->second);
  return window == windows_.end() ? nullptr : window->second.get();
}

gboolean GtkApp::on_message(WebKitUserContentManager* manager, JSCValue* value, WebKitScriptMessageReply* reply,
                            gpointer self) {
  auto* app = static_cast<GtkApp*>(self);
  GtkHostWindow* caller = app->window_of(manager);
  // A message from an unknown manager, or one that is not a string, gets an error reply at once.
  if (!caller || !jsc_value_is_string(value)) {
    GObjectPtr<JSCValue> answer(jsc_value_new_string(jsc_value_get_context(value),
                                                     reply_error("invalid command message").c_str()));
    webkit_script_message_reply_return_value(reply, answer.get());
    return TRUE;
  }
  GCharPtr text(jsc_value_to_string(value));
  GObjectPtr<JSCContext> js(JSC_CONTEXT(g_object_ref(jsc_value_get_context(value))));
  // The reply and the JS context are both kept alive because the command may answer later. The
  // callback replies once, then drops its reply reference.
  webkit_script_message_reply_ref(reply);
  // The context moves into a shared_ptr so the lambda can be copied. The reference is released
  // when the last copy goes.
  app->commands_.handle(*caller, text.get(), [reply, js = std::shared_ptr<JSCContext>(js.release(), GObjectUnref{})](
                                                 std::string json) {
    GObjectPtr<JSCValue> answer(jsc_value_new_string(js.get(), json.c_str()));
    webkit_script_message_reply_return_value(reply, answer.get());
    webkit_script_message_reply_unref(reply);
  });
  return TRUE;
}

gboolean GtkApp::on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                                  gpointer) {
  // Responses are left to WebKit's default handling. Only navigations and new-window requests are
  // decided here.
  if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return FALSE;
  WebKitNavigationAction* action =
      webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
  const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));

  if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
    // No page ever gets a second web view; a link the user clicked opens in the system's
    // own handler instead.
    if (uri && webkit_navigation_action_is_user_gesture(action) && is_external_link(uri)) {
      g_app_info_launch_default_for_uri_async(uri, nullptr, nullptr, nullptr, nullptr);
    }
    webkit_policy_decision_ignore(decision);
    return TRUE;
  }
  // A navigation, including one without a URI, goes ahead only when navigation_allowed accepts its
  // URI.
  if (uri && navigation_allowed(uri)) {
    webkit_policy_decision_use(decision);
  } else {
    webkit_policy_decision_ignore(decision);
  }
  return TRUE;
}

// Returning no widget refuses every web view a page tries to create.
GtkWidget* GtkApp::on_create(WebKitWebView*, WebKitNavigationAction*, gpointer) { return nullptr; }

void GtkApp::on_automation_started(WebKitWebContext*, WebKitAutomationSession* session, gpointer self) {
  WebKitApplicationInfo* info = webkit_application_info_new();
  webkit_application_info_set_name(info, std::string(kProductName).c_str());
  webkit_application_info_set_version(info, kVersionMajor, kVersionMinor, kVersionPatch);
  webkit_automation_session_set_application_info(session, info);
  webkit_application_info_unref(info);
  // Views for this session come only from on_automation_create_view.
  g_signal_connect(session, "create-web-view", G_CALLBACK(on_automation_create_view), self);
}

WebKitWebView* GtkApp::on_automation_create_view(WebKitAutomationSession*, gpointer self) {
  // The driver attaches to the main window; pages never get windows any other way.
  auto* app = static_cast<GtkApp*>(self);
  // If the main window is gone, nullptr tells the driver there is no view.
  const auto main = app->windows_.find(std::string(kMainLabel));
  return main == app->windows_.end() ? nullptr : main->second->view();
}

}  // namespace zelno::gtk
