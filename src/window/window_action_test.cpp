/*
 * Tests that every name decodes to its own index and back, that near-misses are refused, and that
 * only resize actions give an edge.
 */
#include "window/window_action.h"

#include <gtest/gtest.h>

namespace zelno {
namespace {

TEST(WindowAction, DecodesEveryNameInOrder) {
  for (std::size_t i = 0; i < kWindowActionNames.size(); ++i) {
    const auto action = parse_window_action(kWindowActionNames[i]);
    ASSERT_TRUE(action) << kWindowActionNames[i];
    // Checks position as well as success, so a reordered array or enum fails here.
    EXPECT_EQ(static_cast<std::size_t>(*action), i);
    EXPECT_EQ(window_action_name(*action), kWindowActionNames[i]);
  }
}

TEST(WindowAction, RefusesAnythingElse) {
  // Matching is exact and case-sensitive: changed case, a missing hyphen, a trailing space or an
  // underscore each fail.
  for (const char* text : {"", "State", "maximize", "resize", "resize-northeast", "close ", "toggle_maximize"}) {
    EXPECT_FALSE(parse_window_action(text)) << text;
  }
}

TEST(WindowAction, MapsResizeActionsToEdges) {
  // First, middle and last resize actions show the offset mapping holds across the whole range.
  EXPECT_EQ(resize_edge_of(WindowAction::ResizeNorth), ResizeEdge::North);
  EXPECT_EQ(resize_edge_of(WindowAction::ResizeWest), ResizeEdge::West);
  EXPECT_EQ(resize_edge_of(WindowAction::ResizeSouthWest), ResizeEdge::SouthWest);
  // Drag sits just before ResizeNorth, so it checks the lower bound of the offset mapping.
  EXPECT_FALSE(resize_edge_of(WindowAction::Drag));
  EXPECT_FALSE(resize_edge_of(WindowAction::State));
}

}  // namespace
}  // namespace zelno
