/*
 * Wraps one GTK toplevel that holds a WebKit web view and connects window-manager actions to the
 * page. The constructor connects window and view signals with this object as user data and stores
 * a pointer to it on the view under kWindowKey, so async callbacks that receive only the view can
 * find it; on_destroy and the destructor undo both. Closing first dispatches a
 * 'zelno-close-request' event to the page, unless the page crashed or is not an app page, and
 * destroy defers the real teardown to an idle callback. Maximize requests queue callbacks that run
 * on the next maximized-state change or after a timeout, whichever comes first.
 */
#include "gtk/gtk_window.h"

#include "gtk/gtk_app.h"
#include "guard/origin.h"

namespace zelno::gtk {
namespace {

// Upper bound on waiting for a maximize state event, so queued callbacks still run if the window
// manager reports no change.
constexpr guint kMaximizeSettleMs = 500;
// Key under which the view carries a pointer back to its host window, for callbacks that receive
// only the view.
constexpr const char* kWindowKey = "zelno-host-window";

// The trailing return is reached only by a value outside the enum, which falls back to the
// south-east corner.
GdkWindowEdge gdk_edge(ResizeEdge edge) {
  switch (edge) {
    case ResizeEdge::North: return GDK_WINDOW_EDGE_NORTH;
    case ResizeEdge::South: return GDK_WINDOW_EDGE_SOUTH;
    case ResizeEdge::East: return GDK_WINDOW_EDGE_EAST;
    case ResizeEdge::West: return GDK_WINDOW_EDGE_WEST;
    case ResizeEdge::NorthEast: return GDK_WINDOW_EDGE_NORTH_EAST;
    case ResizeEdge::NorthWest: return GDK_WINDOW_EDGE_NORTH_WEST;
    case ResizeEdge::SouthEast: return GDK_WINDOW_EDGE_SOUTH_EAST;
    case ResizeEdge::SouthWest: return GDK_WINDOW_EDGE_SOUTH_WEST;
  }
  return GDK_WINDOW_EDGE_SOUTH_EAST;
}

}  // namespace

// Sets up the toplevel from config and embeds the view, connecting every signal before the window
// is maximized or shown so the first state and load events reach this object.
GtkHostWindow::GtkHostWindow(GtkApp& app, const WindowConfig& config, WebKitWebView* view)
    : app_(app), label_(config.label), window_(gtk_window_new(GTK_WINDOW_TOPLEVEL)), view_(view) {
  GtkWindow* window = GTK_WINDOW(window_);
  gtk_window_set_title(window, std::string(config.title).c_str());
  gtk_window_set_default_size(window, config.width, config.height);
  GdkGeometry hints{};
  hints.min_width = config.min_width;
  hints.min_height = config.min_height;
  // GDK_HINT_MIN_SIZE makes GTK read only min_width and min_height from hints, so the zeroed
  // fields are ignored.
  gtk_window_set_geometry_hints(window, nullptr, &hints, GDK_HINT_MIN_SIZE);
  gtk_window_set_decorated(window, config.decorations);
  gtk_window_set_resizable(window, config.resizable);
  // The label also becomes the window role, which window managers can use to tell windows apart.
  gtk_window_set_role(window, label_.c_str());
  gtk_container_add(GTK_CONTAINER(window_), GTK_WIDGET(view_));

  g_signal_connect(window_, "delete-event", G_CALLBACK(on_delete), this);
  g_signal_connect(window_, "window-state-event", G_CALLBACK(on_state), this);
  g_signal_connect(window_, "destroy", G_CALLBACK(on_destroy), this);
  g_signal_connect(view_, "load-changed", G_CALLBACK(on_load_changed), this);
  g_signal_connect(view_, "load-failed", G_CALLBACK(on_load_failed), this);
  g_signal_connect(view_, "web-process-terminated", G_CALLBACK(on_crashed), this);
  g_object_set_data(G_OBJECT(view_), kWindowKey, this);

  // Maximize is requested before showing, so the window is mapped already maximized.
  if (config.maximized) gtk_window_maximize(window);
  if (config.visible) gtk_widget_show_all(window_);
  gtk_widget_grab_focus(GTK_WIDGET(view_));
}

// Removes a pending settle timer so it cannot fire on a deleted object. If on_destroy already ran,
// window_ is null and the links were cut there; otherwise the widget may outlive this object, so
// its handlers and view data must stop pointing here.
GtkHostWindow::~GtkHostWindow() {
  if (settle_timer_) g_source_remove(settle_timer_);
  if (window_) {
    g_signal_handlers_disconnect_by_data(window_, this);
    g_signal_handlers_disconnect_by_data(view_, this);
    g_object_set_data(G_OBJECT(view_), kWindowKey, nullptr);
  }
}

void GtkHostWindow::load(const std::string& url) { webkit_web_view_load_uri(view_, url.c_str()); }

// A view with no URI yields nullopt, which is_local_caller rejects.
std::optional<std::string> GtkHostWindow::current_url() const {
  const char* uri = webkit_web_view_get_uri(view_);
  if (!uri) return std::nullopt;
  return std::string(uri);
}

Result<bool> GtkHostWindow::is_maximized() const {
  return Result<bool>::ok(gtk_window_is_maximized(GTK_WINDOW(window_)) != FALSE);
}

Result<Unit> GtkHostWindow::minimize() {
  gtk_window_iconify(GTK_WINDOW(window_));
  return Result<Unit>::ok({});
}

// Each call queues its callback and restarts the timer, so two quick calls both complete at the
// first maximized-state change or 500 ms after the later call.
void GtkHostWindow::set_maximized(bool maximized, std::function<void()> done) {
  pending_maximize_.push_back(std::move(done));
  if (maximized) {
    gtk_window_maximize(GTK_WINDOW(window_));
  } else {
    gtk_window_unmaximize(GTK_WINDOW(window_));
  }
  if (settle_timer_) g_source_remove(settle_timer_);
  settle_timer_ = g_timeout_add(kMaximizeSettleMs, on_settle_timeout, this);
}

void GtkHostWindow::settle_maximize() {
  if (settle_timer_) {
    g_source_remove(settle_timer_);
    settle_timer_ = 0;
  }
  // Moves the queue out before running it, so a callback that calls set_maximized again queues
  // into a fresh list instead of the one being iterated.
  auto pending = std::move(pending_maximize_);
  pending_maximize_.clear();
  for (auto& done : pending) done();
}

gboolean GtkHostWindow::on_settle_timeout(gpointer self) {
  auto* window = static_cast<GtkHostWindow*>(self);
  // Zeroed first because returning G_SOURCE_REMOVE already removes the source, and settle_maximize
  // must not remove it again.
  window->settle_timer_ = 0;
  window->settle_maximize();
  return G_SOURCE_REMOVE;
}

// Returns the default seat's pointer and its root position only while button 1 is down; null if
// the window is not realized, there is no pointer, or the button is up.
GdkDevice* GtkHostWindow::pressed_pointer(double& root_x, double& root_y) const {
  GdkWindow* gdk_window = gtk_widget_get_window(window_);
  if (!gdk_window) return nullptr;
  GdkSeat* seat = gdk_display_get_default_seat(gdk_window_get_display(gdk_window));
  GdkDevice* pointer = seat ? gdk_seat_get_pointer(seat) : nullptr;
  if (!pointer) return nullptr;
  GdkModifierType mask{};
  gdk_window_get_device_position_double(gdk_window, pointer, nullptr, nullptr, &mask);
  // A "drag" that arrives after the button went up must not start a move that follows
  // the pointer with no button held.
  if (!(mask & GDK_BUTTON1_MASK)) return nullptr;
  gdk_device_get_position_double(pointer, nullptr, &root_x, &root_y);
  return pointer;
}

Result<Unit> GtkHostWindow::begin_move() {
  double x = 0, y = 0;
  if (GdkDevice* pointer = pressed_pointer(x, y)) {
    // Button 1 and GDK_CURRENT_TIME stand in for the button and timestamp that a real press event
    // would carry.
    gtk_window_begin_move_drag(GTK_WINDOW(window_), 1, static_cast<gint>(x), static_cast<gint>(y),
                               GDK_CURRENT_TIME);
    // The window manager takes over the drag, so the view is handed the matching release here.
    release_pointer_in_view(pointer);
  }
  return Result<Unit>::ok({});
}

Result<Unit> GtkHostWindow::begin_resize(ResizeEdge edge) {
  // A maximized window is not resized, but the call still succeeds so the page sees no error.
  if (gtk_window_is_maximized(GTK_WINDOW(window_))) return Result<Unit>::ok({});
  double x = 0, y = 0;
  if (GdkDevice* pointer = pressed_pointer(x, y)) {
    gtk_window_begin_resize_drag(GTK_WINDOW(window_), gdk_edge(edge), 1, static_cast<gint>(x),
                                 static_cast<gint>(y), GDK_CURRENT_TIME);
    release_pointer_in_view(pointer);
  }
  return Result<Unit>::ok({});
}

// Builds a synthetic release at the pointer's position relative to the view's GDK window, marks it
// as sent, and delivers it straight to the view; gdk_event_free drops the reference taken on
// target.
void GtkHostWindow::release_pointer_in_view(GdkDevice* pointer) {
  GdkWindow* target = gtk_widget_get_window(GTK_WIDGET(view_));
  if (!target) return;
  double x = 0, y = 0, root_x = 0, root_y = 0;
  gdk_window_get_device_position_double(target, pointer, &x, &y, nullptr);
  gdk_device_get_position_double(pointer, nullptr, &root_x, &root_y);
  GdkEvent* release = gdk_event_new(GDK_BUTTON_RELEASE);
  release->button.window = GDK_WINDOW(g_object_ref(target));
  release->button.send_event = TRUE;
  release->button.time = GDK_CURRENT_TIME;
  release->button.x = x;
  release->button.y = y;
  release->button.x_root = root_x;
  release->button.y_root = root_y;
  release->button.button = 1;
  release->button.state = GDK_BUTTON1_MASK;
  gdk_event_set_device(release, pointer);
  gtk_widget_event(GTK_WIDGET(view_), release);
  gdk_event_free(release);
}

// destroying_ lets only the first call schedule a teardown, for example when a crash and an
// unanswered close both call this. The idle callback holds its own widget reference so the widget
// is still valid when it runs.
void GtkHostWindow::destroy() {
  if (destroying_) return;
  destroying_ = true;
  // Later, so the answer to "close" leaves before the web view goes.
  g_idle_add(
      [](gpointer widget) -> gboolean {
        gtk_widget_destroy(GTK_WIDGET(widget));
        g_object_unref(widget);
        return G_SOURCE_REMOVE;
      },
      g_object_ref(window_));
}

// Returns TRUE in both branches, so GTK's default close is always stopped: the window either goes
// through destroy or waits for the page to answer.
gboolean GtkHostWindow::on_delete(GtkWidget*, GdkEvent*, gpointer self) {
  auto* window = static_cast<GtkHostWindow*>(self);
  // A page that crashed or never became the app cannot answer; close it outright.
  if (window->crashed_ || !window->app_loaded_) {
    window->destroy();
    return TRUE;
  }
  // The completion callback gets no user data; it finds the window through the view's data key,
  // which on_destroy clears, so a reply that lands after teardown is ignored.
  webkit_web_view_evaluate_javascript(window->view_, "window.dispatchEvent(new Event('zelno-close-request'))", -1,
                                      nullptr, nullptr, nullptr, on_close_request_sent, nullptr);
  return TRUE;
}

void GtkHostWindow::on_close_request_sent(GObject* view, GAsyncResult* result, gpointer) {
  GError* error = nullptr;
  // A result means the page received the event and will answer by itself.
  if (JSCValue* value = webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(view), result, &error)) {
    g_object_unref(value);
    return;
  }
  g_error_free(error);
  auto* window = static_cast<GtkHostWindow*>(g_object_get_data(view, kWindowKey));
  if (!window) return;
  // The page's process may have ended before the host heard of it: then nobody can answer,
  // and the window closes as soon as the crash is known.
  window->close_unanswered_ = true;
  if (window->crashed_) window->destroy();
}

gboolean GtkHostWindow::on_state(GtkWidget*, GdkEventWindowState* event, gpointer self) {
  if (event->changed_mask & GDK_WINDOW_STATE_MAXIMIZED) static_cast<GtkHostWindow*>(self)->settle_maximize();
  return FALSE;
}

void GtkHostWindow::on_destroy(GtkWidget*, gpointer self) {
  auto* window = static_cast<GtkHostWindow*>(self);
  window->settle_maximize();
  g_signal_handlers_disconnect_by_data(window->window_, window);
  g_signal_handlers_disconnect_by_data(window->view_, window);
  g_object_set_data(G_OBJECT(window->view_), kWindowKey, nullptr);
  window->window_ = nullptr;
  window->app_.forget_window(window->label_);  // deletes `window`
}

// On commit, the new page's URL decides whether it counts as an app page, and a fresh page clears
// the crash and unanswered-close flags.
void GtkHostWindow::on_load_changed(WebKitWebView* view, WebKitLoadEvent event, gpointer self) {
  auto* window = static_cast<GtkHostWindow*>(self);
  if (event == WEBKIT_LOAD_COMMITTED) {
    const char* uri = webkit_web_view_get_uri(view);
    window->app_loaded_ = uri && is_app_url(uri);
    window->crashed_ = false;
    window->close_unanswered_ = false;
  }
}

gboolean GtkHostWindow::on_load_failed(WebKitWebView*, WebKitLoadEvent event, gchar*, GError* error, gpointer self) {
  // A refused or replaced navigation leaves the current page in place.
  if (g_error_matches(error, WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_CANCELLED) ||
      g_error_matches(error, WEBKIT_POLICY_ERROR, WEBKIT_POLICY_ERROR_FRAME_LOAD_INTERRUPTED_BY_POLICY_CHANGE)) {
    return FALSE;
  }
  // A failure before commit clears app_loaded_; a failure after commit keeps the value set when
  // that page committed.
  if (event != WEBKIT_LOAD_COMMITTED) static_cast<GtkHostWindow*>(self)->app_loaded_ = false;
  return FALSE;
}

// Pairs with on_close_request_sent: whichever of the crash and the failed close request is learned
// second destroys the window.
void GtkHostWindow::on_crashed(WebKitWebView*, WebKitWebProcessTerminationReason, gpointer self) {
  auto* window = static_cast<GtkHostWindow*>(self);
  window->crashed_ = true;
  if (window->close_unanswered_) window->destroy();
}

}  // namespace zelno::gtk
