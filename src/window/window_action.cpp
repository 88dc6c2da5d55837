/*
 * Converts between action names and WindowAction by position in kWindowActionNames, and picks the
 * resize edge out of a resize action.
 */
#include "window/window_action.h"

namespace zelno {

std::optional<WindowAction> parse_window_action(std::string_view text) {
  for (std::size_t i = 0; i < kWindowActionNames.size(); ++i) {
    // The index becomes the enum value, which is correct only while the array and the enum list
    // the same names in the same order.
    if (kWindowActionNames[i] == text) return static_cast<WindowAction>(i);
  }
  return std::nullopt;
}

std::string_view window_action_name(WindowAction action) {
  // There is no bounds check, so action must be one of the declared enumerators.
  return kWindowActionNames[static_cast<std::size_t>(action)];
}

std::optional<ResizeEdge> resize_edge_of(WindowAction action) {
  // Resize actions follow ResizeNorth in ResizeEdge order. For example, ResizeSouthWest (12) minus
  // ResizeNorth (5) gives 7, which is ResizeEdge::SouthWest, while Drag gives -1 and so nullopt.
  const auto index = static_cast<int>(action) - static_cast<int>(WindowAction::ResizeNorth);
  if (index < 0 || index > static_cast<int>(ResizeEdge::SouthWest)) return std::nullopt;
  return static_cast<ResizeEdge>(index);
}

}  // namespace zelno
