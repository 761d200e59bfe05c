// Starting a command from one typed word: catalogue rows with their
// prefixes and transparent starts, rows run through their JSON handler, and
// typed system-variable names.

#include <nlohmann/json.hpp>

#include "engine/catalogue.hpp"
#include "engine/internal_failure.hpp"
#include "engine/session.hpp"
#include "engine/text_util.hpp"

namespace tessary::engine {
namespace {

// Prints the result of a row run through its JSON handler as the command
// line shows it: a text, or an object's "message" line by line.
void show_api_result(Session& session, const nlohmann::json& result) {
  std::string text;
  if (result.is_string()) {
    session.print(result.get_ref<const std::string&>());
    return;
  }
  if (!result.is_object()) return;
  auto message = result.find("message");
  if (message == result.end() || !message->is_string()) return;
  const auto& whole = message->get_ref<const std::string&>();
  size_t start = 0;
  while (start <= whole.size()) {
    size_t end = whole.find('\n', start);
    std::string_view line(whole.data() + start,
                          (end == std::string::npos ? whole.size() : end) - start);
    if (end != std::string::npos && line.ends_with('\r')) line.remove_suffix(1);
    session.print(line);
    if (end == std::string::npos) break;
    start = end + 1;
  }
}

}  // namespace

std::expected<void, CommandError> Session::start_command(std::string_view text) {
  last_polar_input.reset();
  std::string_view word = trim_blanks(text);
  const bool apostrophe = word.starts_with('\'');
  if (apostrophe) word.remove_prefix(1);

  auto strip = [](std::string_view w, std::string_view prefixes) {
    while (!w.empty() && prefixes.find(w.front()) != std::string_view::npos) w.remove_prefix(1);
    return ascii_lower(w);
  };
  const std::string n1 = strip(word, "_.");
  const std::string n2 = strip(word, "-_.");

  const CommandSpec* row = find_command_spec(commands, resolve_command_name(commands, n1));
  if (!row) row = find_command_spec(commands, resolve_command_name(commands, n2));

  if (!row) {
    if (!apostrophe && !lisp_running) {
      if (const OpenDocument* doc = active()) {
        if (auto env = lisp_environments.find(doc->id); env != lisp_environments.end()) {
          const std::string name = ascii_upper(n2);
          lisp::LispValue function = env->second->global_value("C:" + name);
          if (function.kind() == lisp::LispKind::Subr || function.kind() == lisp::LispKind::Usubr) {
            if (active_command) cancel();
            last_command = n2;
            print("Command: " + name);
            lisp::LispMachine call;
            call.reg = lisp::RegApply{std::move(function), {}};
            auto ran = run_lisp(std::move(call), false, false, {}, name);
            if (!ran) return std::unexpected(ran.error());
            return {};
          }
        }
      }
    }
    if (word.starts_with('-') || word.starts_with('.') || word.starts_with('_'))
      return std::unexpected(CommandError::unknown(word));
    // Typed system-variable names join here when the system-variable table
    // reaches the session.
    return std::unexpected(CommandError::unknown(word));
  }

  const std::string id(row->id);
  bool transparent = false;
  if (apostrophe && row->transparent && active_command) {
    if (!row->constructor) {
      print(std::string(">>") + std::string(row->title));
      auto result = run_api_command(id, nullptr);
      if (!result) return std::unexpected(result.error());
      return {};
    }
    if (suspended_command) {
      print("A transparent command is already in progress.");
      return {};
    }
    transparent = true;
  }

  if (!transparent && (id == "u" || id == "undo")) {
    if (auto prompt = current_prompt()) {
      for (const auto& keyword : prompt->keywords) {
        if (keyword == "Undo") {
          print("Command: " + ascii_upper(id));
          return handle_input(input::Keyword{"Undo"});
        }
      }
    }
  }

  if (!transparent && active_command) cancel();

  if (row->available) {
    if (auto ok = row->available(*this); !ok)
      return std::unexpected(CommandError::not_available(id, ok.error()));
  }

  if (transparent) {
    print(">>" + ascii_upper(id));
  } else {
    last_command = id;
    print("Command: " + ascii_upper(id));
  }

  if (!row->constructor) {
    auto result = run_api_command(id, nullptr);
    if (!result) return std::unexpected(result.error());
    show_api_result(*this, *result);
    return {};
  }

  std::unique_ptr<Command> command;
  try {
    auto made = row->constructor(*this);
    if (!made) return std::unexpected(made.error());
    command = std::move(*made);
  } catch (const std::bad_alloc&) {
    throw;
  } catch (...) {
    return std::unexpected(
        CommandError::internal(id, failure_payload_message(std::current_exception())));
  }

  OpenDocument* doc = active();
  if (!doc) return std::unexpected(CommandError::no_active_document());

  ActiveCommand started{id, doc->selection, std::make_unique<GuardedCommand>(std::move(command)),
                        doc->drawing};
  if (transparent) suspended_command = std::move(active_command);
  active_command = std::move(started);
  window_corner_state = 2;
  selection_input.reset();
  return feed_active_command(std::nullopt);
}

}  // namespace tessary::engine
