/*
 * Decodes bridge messages into window actions or new-window requests and answers every message
 * through its Reply callback, as one JSON text built by the reply_* helpers. handle rejects
 * malformed JSON and unknown commands. It also checks the one required string argument before
 * passing control to window_command or new_window_command. Both of those first require a local
 * caller, then act through HostWindow or Platform. Most frame actions end by reading the maximized
 * state back, so the page always learns the window's current state.
 */
#include "window/commands.h"

#include <nlohmann/json.hpp>

#include "guard/caller_check.h"

namespace zelno {
namespace {

using json = nlohmann::json;

// Produces text like "invalid args `action` for command `zelno_window`: …", which the tests match
// by prefix.
std::string invalid_args(std::string_view command, std::string_view key, std::string_view why) {
  return "invalid args `" + std::string(key) + "` for command `" + std::string(command) + "`: " + std::string(why);
}

// Joins the names in enum order, e.g. "`state`, `minimize`, …", for the unknown-variant message.
std::string expected_actions() {
  std::string out;
  for (const auto name : kWindowActionNames) {
    if (!out.empty()) out += ", ";
    out += "`" + std::string(name) + "`";
  }
  return out;
}

// Reads one string argument the way the bridge decodes arguments: present, and a string.
Result<std::string> string_arg(const json& args, std::string_view command, std::string_view key) {
  const auto found = args.find(key);
  // A null value counts as missing, so {"action": null} gets the missing-key message and not a
  // type message.
  if (found == args.end() || found->is_null()) {
    return Result<std::string>::fail(invalid_args(
        command, key, "command " + std::string(command) + " missing required key " + std::string(key)));
  }
  if (!found->is_string()) {
    return Result<std::string>::fail(
        invalid_args(command, key, "invalid type: " + std::string(found->type_name()) + ", expected a string"));
  }
  return Result<std::string>::ok(found->get<std::string>());
}

}  // namespace

std::string reply_ok_state(bool maximized) {
  return json{{"ok", true}, {"value", {{"maximized", maximized}}}}.dump();
}

std::string reply_ok_text(std::string_view value) { return json{{"ok", true}, {"value", value}}.dump(); }

std::string reply_error(std::string_view message) { return json{{"ok", false}, {"error", message}}.dump(); }

void CommandHandler::handle(HostWindow& caller, std::string_view message, Reply reply) {
  // With exceptions off, bad JSON gives a discarded value and not a throw. is_object() is false
  // for it, so it falls into the "invalid command message" reply.
  const json request = json::parse(message, nullptr, false);
  if (!request.is_object() || !request.contains("cmd") || !request["cmd"].is_string()) {
    return reply(reply_error("invalid command message"));
  }
  const auto command = request["cmd"].get<std::string>();
  // When args is missing or not an object, an empty object is used instead, so the caller gets the
  // named missing-key error from string_arg.
  const json args = request.contains("args") && request["args"].is_object() ? request["args"] : json::object();

  if (command == "zelno_window") {
    const auto text = string_arg(args, command, "action");
    if (!text) return reply(reply_error(text.error()));
    const auto action = parse_window_action(text.value());
    if (!action) {
      return reply(reply_error(invalid_args(
          command, "action", "unknown variant `" + text.value() + "`, expected one of " + expected_actions())));
    }
    return window_command(caller, *action, std::move(reply));
  }
  if (command == "zelno_new_window") {
    const auto token = string_arg(args, command, "token");
    if (!token) return reply(reply_error(token.error()));
    return new_window_command(caller, token.value(), std::move(reply));
  }
  reply(reply_error("command " + command + " not found"));
}

void CommandHandler::window_command(HostWindow& caller, WindowAction action, Reply reply) {
  // The caller check runs before any window call, so a refused caller leaves the window untouched.
  if (!is_local_caller(caller.label(), caller.current_url())) return reply(reply_error(kFrameCallerRejected));

  // caller is captured by reference, so the window must still exist when this runs. For
  // ToggleMaximize that is later, from set_maximized's done callback.
  auto answer_state = [&caller, reply]() {
    const auto maximized = caller.is_maximized();
    reply(maximized ? reply_ok_state(maximized.value()) : reply_error(maximized.error()));
  };

  switch (action) {
    case WindowAction::State:
      return answer_state();
    case WindowAction::Minimize: {
      const auto done = caller.minimize();
      return done ? answer_state() : reply(reply_error(done.error()));
    }
    case WindowAction::ToggleMaximize: {
      const auto maximized = caller.is_maximized();
      if (!maximized) return reply(reply_error(maximized.error()));
      // The reply is sent only when the platform calls done, after the new state is visible, so
      // the answer reports the state after the toggle.
      return caller.set_maximized(!maximized.value(), answer_state);
    }
    case WindowAction::Close:
      // The window is gone after this; its state is not read back.
      reply(reply_ok_state(false));
      return caller.destroy();
    case WindowAction::Drag: {
      const auto done = caller.begin_move();
      return done ? answer_state() : reply(reply_error(done.error()));
    }
    default: {
      // Only the resize actions remain here. resize_edge_of maps them to an edge, and any other
      // value is answered "unknown window action".
      const auto edge = resize_edge_of(action);
      const auto done = edge ? caller.begin_resize(*edge) : Result<Unit>::fail("unknown window action");
      return done ? answer_state() : reply(reply_error(done.error()));
    }
  }
}

void CommandHandler::new_window_command(HostWindow& caller, const std::string& token, Reply reply) {
  if (!is_local_caller(caller.label(), caller.current_url())) return reply(reply_error(kNoteCallerRejected));
  // The token is checked before it is put into the page URL, so only hex digits and hyphens can
  // reach the query.
  if (!is_window_token(token)) return reply(reply_error(kInvalidToken));
  // Counting and creating happen in this one call on the event loop, so two requests at
  // once cannot both pass the limit.
  if (platform_.window_count() >= static_cast<std::size_t>(kMaxWindows)) {
    return reply(reply_error(kTooManyWindows));
  }
  // A label is only taken after every check has passed, so refused requests use up no number.
  const auto label = counter_.next_label();
  WindowConfig config;
  config.label = label;
  const auto opened = platform_.open_window(config, note_window_page(token));
  reply(opened ? reply_ok_text(label) : reply_error(opened.error()));
}

}  // namespace zelno
