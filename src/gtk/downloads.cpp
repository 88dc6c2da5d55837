#include "gtk/downloads.h"

#include <fcntl.h>
#include <glib/gstdio.h>
#include <sys/statvfs.h>

#include <cerrno>
#include <string>

#include "chrome/page_events.h"
#include "gtk/gobject_ptr.h"
#include "guard/navigation_guard.h"

namespace zelno::gtk {
namespace {

// Per-download facts, kept on the download object.
constexpr const char* kViewKey = "zelno-download-view";        // GWeakRef to the offering page's view
constexpr const char* kNameKey = "zelno-download-name";        // the file name the page offered
constexpr const char* kDestinationKey = "zelno-download-path";  // where it is being saved
constexpr const char* kReasonKey = "zelno-download-reason";    // why we cancelled it ourselves

void set_text(WebKitDownload* download, const char* key, const std::string& text) {
  g_object_set_data_full(G_OBJECT(download), key, g_strdup(text.c_str()), g_free);
}

const char* text_of(WebKitDownload* download, const char* key) {
  return static_cast<const char*>(g_object_get_data(G_OBJECT(download), key));
}

std::string download_folder() {
  const char* folder = g_get_user_special_dir(G_USER_DIRECTORY_DOWNLOAD);
  GCharPtr fallback(g_build_filename(g_get_home_dir(), "Downloads", nullptr));
  std::string path = folder ? folder : fallback.get();
  g_mkdir_with_parents(path.c_str(), 0700);
  return path;
}

// The first free name of "name.zelno", "name (1).zelno", "name (2).zelno"…, or the system's
// reason when the folder takes no new file at all. Creating the file, not just looking for
// it, is what finds that reason: WebKit reports such a failure only as "cancelled". The probe
// is removed again so that nothing empty shows under the name before WebKit writes it.
std::string free_path(const std::string& folder, const std::string& name, std::string& reason) {
  const auto dot = name.rfind('.');
  const std::string stem = dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
  const std::string extension = dot == std::string::npos || dot == 0 ? "" : name.substr(dot);
  for (int n = 0;; ++n) {
    const std::string candidate = n == 0 ? name : stem + " (" + std::to_string(n) + ")" + extension;
    GCharPtr path(g_build_filename(folder.c_str(), candidate.c_str(), nullptr));
    const int fd = g_open(path.get(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
      g_close(fd, nullptr);
      g_unlink(path.get());
      return path.get();
    }
    if (errno != EEXIST) {
      reason = "Writing to " + folder + " failed: " + g_strerror(errno) + ".";
      return {};
    }
  }
}

gboolean on_decide_destination(WebKitDownload* download, gchar* suggested, gpointer) {
  // The suggested name comes from the page: keep only its last path component.
  GCharPtr base(g_path_get_basename(suggested && *suggested ? suggested : "download"));
  std::string name = base.get();
  if (name == "." || name == ".." || name == G_DIR_SEPARATOR_S) name = "download";
  set_text(download, kNameKey, name);

  std::string reason;
  const std::string path = free_path(download_folder(), name, reason);
  if (path.empty()) {
    set_text(download, kReasonKey, reason);
    webkit_download_cancel(download);
    return TRUE;
  }
  set_text(download, kDestinationKey, path);
  webkit_download_set_allow_overwrite(download, FALSE);
  webkit_download_set_destination(download, path.c_str());
  return TRUE;
}

// WebKit reports a file it could not write as merely "cancelled"; a folder without room for
// the whole file is the likely cause, and the one worth telling.
bool no_room_for(WebKitDownload* download, const char* folder) {
  WebKitURIResponse* response = webkit_download_get_response(download);
  const guint64 size = response ? webkit_uri_response_get_content_length(response) : 0;
  struct statvfs fs {};
  if (size == 0 || statvfs(folder, &fs) != 0) return false;
  return static_cast<guint64>(fs.f_bavail) * fs.f_frsize < size;
}

std::string failure_reason(WebKitDownload* download, const GError* error) {
  if (const char* ours = text_of(download, kReasonKey)) return ours;
  const char* destination = text_of(download, kDestinationKey);
  GCharPtr folder(destination ? g_path_get_dirname(destination) : nullptr);
  if (folder && no_room_for(download, folder.get())) {
    return std::string("Writing to ") + folder.get() + " failed: " + g_strerror(ENOSPC) + ".";
  }
  if (folder && g_error_matches(error, WEBKIT_DOWNLOAD_ERROR, WEBKIT_DOWNLOAD_ERROR_DESTINATION)) {
    return std::string("Writing to ") + folder.get() + " failed: " + error->message + ".";
  }
  if (g_error_matches(error, WEBKIT_DOWNLOAD_ERROR, WEBKIT_DOWNLOAD_ERROR_CANCELLED_BY_USER) ||
      g_error_matches(error, WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_CANCELLED)) {
    return "The download was cancelled.";
  }
  return error && error->message && *error->message ? error->message : "The download failed.";
}

// A failed save must reach the page that offered the file, or the user believes it is saved.
void on_failed(WebKitDownload* download, GError* error, gpointer) {
  auto* ref = static_cast<GWeakRef*>(g_object_get_data(G_OBJECT(download), kViewKey));
  GObjectPtr<WebKitWebView> view(ref ? WEBKIT_WEB_VIEW(g_weak_ref_get(ref)) : nullptr);
  if (!view) return;
  const char* name = text_of(download, kNameKey);
  const auto script = download_failed_script(name ? name : "", failure_reason(download, error));
  webkit_web_view_evaluate_javascript(view.get(), script.c_str(), -1, nullptr, nullptr, nullptr, nullptr, nullptr);
}

void on_download_started(WebKitWebContext*, WebKitDownload* download, gpointer) {
  const char* uri = webkit_uri_request_get_uri(webkit_download_get_request(download));
  if (!uri || !navigation_allowed(uri)) {
    webkit_download_cancel(download);
    return;
  }
  auto* view = new GWeakRef;
  g_weak_ref_init(view, webkit_download_get_web_view(download));
  g_object_set_data_full(G_OBJECT(download), kViewKey, view, [](gpointer ref) {
    g_weak_ref_clear(static_cast<GWeakRef*>(ref));
    delete static_cast<GWeakRef*>(ref);
  });
  g_signal_connect(download, "decide-destination", G_CALLBACK(on_decide_destination), nullptr);
  g_signal_connect(download, "failed", G_CALLBACK(on_failed), nullptr);
}

}  // namespace

void handle_downloads(WebKitWebContext* context) {
  g_signal_connect(context, "download-started", G_CALLBACK(on_download_started), nullptr);
}

}  // namespace zelno::gtk
