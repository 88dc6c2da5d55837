/*
 * Tests the token check at its length and character edges, that labels increase, and the page URL
 * format.
 */
#include "window/note_windows.h"

#include <gtest/gtest.h>

#include <string>

namespace zelno {
namespace {

TEST(WindowToken, NeedsThirtySixHexDigitsOrHyphens) {
  EXPECT_TRUE(is_window_token("123e4567-e89b-12d3-a456-426614174000"));
  EXPECT_TRUE(is_window_token("123E4567-E89B-12D3-A456-426614174000"));
  // Thirty-six hyphens pass because only length and character set are checked.
  EXPECT_TRUE(is_window_token(std::string(36, '-')));  // hyphen positions are not checked
  EXPECT_FALSE(is_window_token(std::string(35, '-')));
  EXPECT_FALSE(is_window_token(std::string(37, 'a')));
  EXPECT_FALSE(is_window_token("123e4567-e89b-12d3-a456-42661417400g"));
  // A trailing space in place of a digit fails even though the length is 36.
  EXPECT_FALSE(is_window_token("123e4567-e89b-12d3-a456-42661417400 "));
  EXPECT_FALSE(is_window_token(""));
}

TEST(NoteWindowCounter, CountsUpAndNeverReuses) {
  NoteWindowCounter counter;
  EXPECT_EQ(counter.next_label(), "note-1");
  EXPECT_EQ(counter.next_label(), "note-2");
  EXPECT_EQ(counter.next_label(), "note-3");
}

TEST(NoteWindowPage, CarriesTheToken) {
  // Any string is accepted here; the form check is done separately by is_window_token.
  EXPECT_EQ(note_window_page("abc"), "index.html?zelno-window=abc");
}

}  // namespace
}  // namespace zelno
