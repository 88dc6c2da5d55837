/*
 * Drives CommandHandler with a scripted FakeWindow and FakePlatform and compares each JSON reply
 * with ok() or error() built in the same shape. FakeWindow records each window call in calls.
 * FakePlatform counts windows and records each page it opens. Together they show which requests
 * reach the window system and in what order.
 */
#include "window/commands.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <vector>

namespace zelno {
namespace {

using json = nlohmann::json;

// A window that never touches a toolkit. maximized and broken are public so tests can set the
// state that is read back, and calls records each action in order.
class FakeWindow : public HostWindow {
 public:
  FakeWindow(std::string label, std::optional<std::string> url) : label_(std::move(label)), url_(std::move(url)) {}
  const std::string& label() const override { return label_; }
  std::optional<std::string> current_url() const override { return url_; }
  Result<bool> is_maximized() const override {
    if (broken) return Result<bool>::fail("window system failed");
    return Result<bool>::ok(maximized);
  }
  Result<Unit> minimize() override {
    calls.push_back("minimize");
    return Result<Unit>::ok({});
  }
  // Runs done at once, so the handler's reply arrives before handle returns and send can read it
  // straight away.
  void set_maximized(bool value, std::function<void()> done) override {
    calls.push_back(value ? "maximize" : "unmaximize");
    maximized = value;
    done();
  }
  Result<Unit> begin_move() override {
    calls.push_back("move");
    return Result<Unit>::ok({});
  }
  Result<Unit> begin_resize(ResizeEdge edge) override {
    // The edge is recorded as its enum number, e.g. ResizeEdge::SouthWest shows as "resize-7".
    calls.push_back("resize-" + std::to_string(static_cast<int>(edge)));
    return Result<Unit>::ok({});
  }
  void destroy() override {
    calls.push_back("destroy");
    // After destroy every state read fails, so a close reply that still says ok proves the handler
    // did not read the window back.
    broken = true;  // a destroyed window cannot be read
  }

  bool maximized = false;
  bool broken = false;
  std::vector<std::string> calls;

 private:
  std::string label_;
  std::optional<std::string> url_;
};

// count starts at 1 for the main window. Each successful open adds one, and fail makes open_window
// return an error.
class FakePlatform : public Platform {
 public:
  std::size_t window_count() const override { return count; }
  Result<Unit> open_window(const WindowConfig& config, const std::string& page) override {
    if (fail) return Result<Unit>::fail("no more windows today");
    opened.push_back(std::string(config.label) + " " + page);
    // Every new window must use the WindowConfig defaults, so these checks run on each open.
    EXPECT_FALSE(config.decorations);
    EXPECT_EQ(config.width, 1100);
    EXPECT_EQ(config.height, 760);
    ++count;
    return Result<Unit>::ok({});
  }
  std::size_t count = 1;
  bool fail = false;
  std::vector<std::string> opened;
};

class Commands : public testing::Test {
 protected:
  // The reply lambda writes to a local by reference. This works only because every fake reply is
  // delivered before handle returns.
  json send(HostWindow& window, const json& message) {
    json answer;
    handler.handle(window, message.dump(), [&](std::string text) { answer = json::parse(text); });
    return answer;
  }
  json frame(const std::string& action) { return send(main, {{"cmd", "zelno_window"}, {"args", {{"action", action}}}}); }
  json open(HostWindow& caller, const std::string& token) {
    return send(caller, {{"cmd", "zelno_new_window"}, {"args", {{"token", token}}}});
  }

  FakePlatform platform;
  CommandHandler handler{platform};
  FakeWindow main{"main", "zelno://localhost/index.html"};
  const std::string token = "123e4567-e89b-12d3-a456-426614174000";
};

// Build the exact reply objects that reply_ok_state, reply_ok_text and reply_error produce, so
// whole replies can be compared.
json ok(json value) { return {{"ok", true}, {"value", std::move(value)}}; }
json error(std::string_view message) { return {{"ok", false}, {"error", message}}; }

TEST_F(Commands, StateAnswersTheMaximizedFlag) {
  EXPECT_EQ(frame("state"), ok({{"maximized", false}}));
  main.maximized = true;
  EXPECT_EQ(frame("state"), ok({{"maximized", true}}));
}

TEST_F(Commands, ToggleMaximizeFlipsAndReportsTheNewState) {
  // Starting unmaximized, the first toggle maximizes and the second restores. Each reply reports
  // the state read after set_maximized has finished.
  EXPECT_EQ(frame("toggle-maximize"), ok({{"maximized", true}}));
  EXPECT_EQ(frame("toggle-maximize"), ok({{"maximized", false}}));
  EXPECT_EQ(main.calls, (std::vector<std::string>{"maximize", "unmaximize"}));
}

TEST_F(Commands, CloseDestroysAndAnswersWithoutReadingTheWindow) {
  EXPECT_EQ(frame("close"), ok({{"maximized", false}}));
  EXPECT_EQ(main.calls, std::vector<std::string>{"destroy"});
}

TEST_F(Commands, DragAndResizeStartSystemMoves) {
  EXPECT_EQ(frame("drag"), ok({{"maximized", false}}));
  // resize-south-west is the last resize action; the recorded "resize-7" shows it reached
  // begin_resize as ResizeEdge::SouthWest.
  EXPECT_EQ(frame("resize-south-west"), ok({{"maximized", false}}));
  EXPECT_EQ(frame("minimize"), ok({{"maximized", false}}));
  EXPECT_EQ(main.calls, (std::vector<std::string>{"move", "resize-7", "minimize"}));
}

TEST_F(Commands, WindowSystemErrorsBecomeRejections) {
  main.broken = true;
  // The failure text of is_maximized is passed on word for word as the error.
  EXPECT_EQ(frame("state"), error("window system failed"));
}

TEST_F(Commands, DecodingErrorsNameTheArgument) {
  const auto unknown = frame("explode");
  EXPECT_EQ(unknown["ok"], false);
  // rfind at position 0 is a prefix test, because the list of expected names follows this text.
  EXPECT_EQ(unknown["error"].get<std::string>().rfind("invalid args `action` for command `zelno_window`: unknown variant `explode`", 0), 0u);
  EXPECT_EQ(send(main, {{"cmd", "zelno_window"}, {"args", json::object()}}),
            error("invalid args `action` for command `zelno_window`: command zelno_window missing required key action"));
  // A number where a string is expected is refused with an invalid-type message.
  EXPECT_EQ(send(main, {{"cmd", "zelno_window"}, {"args", {{"action", 3}}}})["ok"], false);
  EXPECT_EQ(send(main, {{"cmd", "shell_open"}}), error("command shell_open not found"));
  json answer;
  handler.handle(main, "{not json", [&](std::string text) { answer = json::parse(text); });
  EXPECT_EQ(answer, error("invalid command message"));
  // No decoding error reached the window.
  EXPECT_TRUE(main.calls.empty());
}

TEST_F(Commands, FrameActionsNeedALocalCaller) {
  // Labels "note-" and "note-x", a foreign origin, the app host on http with a port, and an
  // unreadable URL are each refused, and the window records no call.
  for (auto [label, url] : std::vector<std::pair<std::string, std::optional<std::string>>>{
           {"note-", "zelno://localhost/index.html"},
           {"note-x", "zelno://localhost/index.html"},
           {"main", "https://example.com/"},
           {"main", "http://zelno.localhost:8080/"},
           {"main", std::nullopt}}) {
    FakeWindow stranger(label, url);
    EXPECT_EQ(send(stranger, {{"cmd", "zelno_window"}, {"args", {{"action", "close"}}}}),
              error("Only a local app window can control its own frame"));
    EXPECT_TRUE(stranger.calls.empty());
  }
}

TEST_F(Commands, NewWindowGetsTheNextLabelAndTheTokenPage) {
  EXPECT_EQ(open(main, token), ok("note-1"));
  FakeWindow note{"note-1", "zelno://localhost/index.html?zelno-note=x"};
  // A note window may itself open another window. Any 36 hex digits or hyphens are accepted, even
  // all hyphens.
  EXPECT_EQ(open(note, std::string(36, '-')), ok("note-2"));
  EXPECT_EQ(platform.opened, (std::vector<std::string>{"note-1 index.html?zelno-window=" + token,
                                                        "note-2 index.html?zelno-window=" + std::string(36, '-')}));
}

TEST_F(Commands, NewWindowRefusals) {
  // 35 characters is one short of a token.
  EXPECT_EQ(open(main, std::string(35, '-')), error("Invalid window capability"));
  FakeWindow away{"main", "https://example.com/"};
  EXPECT_EQ(open(away, token), error("Only a local app window can open a note window"));
  // With 8 windows open the count has reached kMaxWindows, so the request is refused before any
  // label is taken.
  platform.count = 8;
  EXPECT_EQ(open(main, token), error("Up to eight note windows can be open at once"));
  EXPECT_TRUE(platform.opened.empty());
  // A closed window frees a place; the number keeps counting up.
  platform.count = 7;
  EXPECT_EQ(open(main, token), ok("note-1"));
  platform.count = 7;
  EXPECT_EQ(open(main, token), ok("note-2"));
}

TEST_F(Commands, FailedCreationIsRejectedWithItsText) {
  platform.fail = true;
  // The platform's error text is sent unchanged as the reply.
  EXPECT_EQ(open(main, token), error("no more windows today"));
}

}  // namespace
}  // namespace zelno
