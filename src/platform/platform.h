#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "lib/app_config.h"
#include "lib/result.h"
#include "window/window_action.h"

namespace zelno {

// One web-view window as the host logic sees it. A backend implements this over its
// toolkit; nothing above this line knows which toolkit that is.
class HostWindow {
 public:
  virtual ~HostWindow() = default;
  virtual const std::string& label() const = 0;
  // The URL shown in the web view, if it can be read.
  virtual std::optional<std::string> current_url() const = 0;
  virtual Result<bool> is_maximized() const = 0;
  virtual Result<Unit> minimize() = 0;
  // Maximizing is asynchronous on most window systems: `done` runs once the new state
  // is visible (or after a short wait when the window manager ignores the request).
  virtual void set_maximized(bool maximized, std::function<void()> done) = 0;
  virtual Result<Unit> begin_move() = 0;
  virtual Result<Unit> begin_resize(ResizeEdge edge) = 0;
  // Destroys the window without raising a close request.
  virtual void destroy() = 0;
};

class Platform {
 public:
  virtual ~Platform() = default;
  virtual std::size_t window_count() const = 0;
  // Creates a window with the frame rules of every app window, loading `page` (a path on
  // the app origin, with its query).
  virtual Result<Unit> open_window(const WindowConfig& config, const std::string& page) = 0;
};

}  // namespace zelno
