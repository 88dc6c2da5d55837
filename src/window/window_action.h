/*
 * Declares the frame actions a page can request and the resize edges they map to. The enum order,
 * the name array order and the ResizeEdge order must agree, because both conversions work by
 * position.
 */
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace zelno {

// The resize actions must stay last and in the same order as ResizeEdge, because resize_edge_of
// subtracts ResizeNorth.
enum class WindowAction {
  State,
  Minimize,
  ToggleMaximize,
  Close,
  Drag,
  ResizeNorth,
  ResizeSouth,
  ResizeEast,
  ResizeWest,
  ResizeNorthEast,
  ResizeNorthWest,
  ResizeSouthEast,
  ResizeSouthWest,
};

// The order here is the order of the Resize* actions above.
enum class ResizeEdge { North, South, East, West, NorthEast, NorthWest, SouthEast, SouthWest };

// The strings pages send, in the order of the enum.
inline constexpr std::array<std::string_view, 13> kWindowActionNames = {
    "state",        "minimize",     "toggle-maximize",   "close",
    "drag",         "resize-north", "resize-south",      "resize-east",
    "resize-west",  "resize-north-east", "resize-north-west", "resize-south-east",
    "resize-south-west",
};

std::optional<WindowAction> parse_window_action(std::string_view text);
std::string_view window_action_name(WindowAction action);
std::optional<ResizeEdge> resize_edge_of(WindowAction action);

}  // namespace zelno
