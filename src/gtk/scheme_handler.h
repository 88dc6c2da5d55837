#pragma once

#include <webkit2/webkit2.h>

#include "assets/assets.h"

namespace zelno::gtk {

// Answers zelno://localhost/… from the embedded assets.
void serve_app_request(AssetStore& assets, WebKitURISchemeRequest* request);

}  // namespace zelno::gtk
