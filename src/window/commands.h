#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/platform.h"
#include "window/note_windows.h"

namespace zelno {

inline constexpr std::string_view kFrameCallerRejected = "Only a local app window can control its own frame";
inline constexpr std::string_view kNoteCallerRejected = "Only a local app window can open a note window";
inline constexpr std::string_view kInvalidToken = "Invalid window capability";
inline constexpr std::string_view kTooManyWindows = "Up to eight note windows can be open at once";

// The answer to one bridge message: {"ok":true,"value":…} or {"ok":false,"error":"…"}.
using Reply = std::function<void(std::string json)>;

// Handles the two commands a page may send: zelno_window and zelno_new_window.
class CommandHandler {
 public:
  explicit CommandHandler(Platform& platform) : platform_(platform) {}

  // `message` is the JSON text {"cmd": name, "args": {…}} posted by the page's bridge.
  void handle(HostWindow& caller, std::string_view message, Reply reply);

 private:
  void window_command(HostWindow& caller, WindowAction action, Reply reply);
  void new_window_command(HostWindow& caller, const std::string& token, Reply reply);

  Platform& platform_;
  NoteWindowCounter counter_;
};

std::string reply_ok_state(bool maximized);
std::string reply_ok_text(std::string_view value);
std::string reply_error(std::string_view message);

}  // namespace zelno
