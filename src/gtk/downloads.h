#pragma once

#include <webkit2/webkit2.h>

namespace zelno::gtk {

// Saves what the app offers as a download (backups, attachments) into the user's download
// folder, never over an existing file.
void handle_downloads(WebKitWebContext* context);

}  // namespace zelno::gtk
