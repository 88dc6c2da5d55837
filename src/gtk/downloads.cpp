#include "gtk/downloads.h"

#include <string>

#include "gtk/gobject_ptr.h"
#include "guard/navigation_guard.h"

namespace zelno::gtk {
namespace {

std::string download_folder() {
  const char* folder = g_get_user_special_dir(G_USER_DIRECTORY_DOWNLOAD);
  GCharPtr fallback(g_build_filename(g_get_home_dir(), "Downloads", nullptr));
  std::string path = folder ? folder : fallback.get();
  g_mkdir_with_parents(path.c_str(), 0700);
  return path;
}

// "name.zelno", then "name (1).zelno", "name (2).zelno"…
std::string free_path(const std::string& folder, const std::string& name) {
  const auto dot = name.rfind('.');
  const std::string stem = dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
  const std::string extension = dot == std::string::npos || dot == 0 ? "" : name.substr(dot);
  for (int n = 0;; ++n) {
    const std::string candidate = n == 0 ? name : stem + " (" + std::to_string(n) + ")" + extension;
    GCharPtr path(g_build_filename(folder.c_str(), candidate.c_str(), nullptr));
    if (!g_file_test(path.get(), G_FILE_TEST_EXISTS)) return path.get();
  }
}

gboolean on_decide_destination(WebKitDownload* download, gchar* suggested, gpointer) {
  // The suggested name comes from the page: keep only its last path component.
  GCharPtr base(g_path_get_basename(suggested && *suggested ? suggested : "download"));
  std::string name = base.get();
  if (name == "." || name == ".." || name == G_DIR_SEPARATOR_S) name = "download";
  webkit_download_set_allow_overwrite(download, FALSE);
  webkit_download_set_destination(download, free_path(download_folder(), name).c_str());
  return TRUE;
}

void on_download_started(WebKitWebContext*, WebKitDownload* download, gpointer) {
  const char* uri = webkit_uri_request_get_uri(webkit_download_get_request(download));
  if (!uri || !navigation_allowed(uri)) {
    webkit_download_cancel(download);
    return;
  }
  g_signal_connect(download, "decide-destination", G_CALLBACK(on_decide_destination), nullptr);
}

}  // namespace

void handle_downloads(WebKitWebContext* context) {
  g_signal_connect(context, "download-started", G_CALLBACK(on_download_started), nullptr);
}

}  // namespace zelno::gtk
