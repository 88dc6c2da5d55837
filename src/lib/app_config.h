/*
 * Build-wide constants: product name, app identifier, entry page, app scheme, main window label,
 * window limit and the defaults every new window is created with.
 */
#pragma once

#include <string_view>

#include "app_version.h"

namespace zelno {

inline constexpr std::string_view kProductName = "Orlu Notes";
inline constexpr std::string_view kAppIdentifier = "com.zelno.notes";
inline constexpr std::string_view kEntryPage = "index.html";

// The app origin is zelno://localhost.
inline constexpr std::string_view kAppScheme = "zelno";

inline constexpr std::string_view kMainLabel = "main";
// new_window_command compares this against Platform::window_count, which counts every open window
// and not only note windows.
inline constexpr int kMaxWindows = 8;

struct WindowConfig {
  std::string_view label;
  std::string_view title = kProductName;
  int width = 1100;
  int height = 760;
  int min_width = 340;
  int min_height = 520;
  // Windows are frameless by default, and the page drives moving, resizing and the other frame
  // actions through the zelno_window command.
  bool decorations = false;
  bool resizable = true;
  bool maximized = false;
  bool visible = true;
};

}  // namespace zelno
