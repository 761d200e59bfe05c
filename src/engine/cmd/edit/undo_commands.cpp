#include "engine/cmd/edit/undo_commands.hpp"

#include <limits>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <nlohmann/json.hpp>

#include "color/white_space.hpp"
#include "engine/json_args.hpp"
#include "engine/session.hpp"
#include "engine/text_util.hpp"

namespace tessary::engine {
namespace {

constexpr uint64_t kMaxCount = 1000;

std::string lowered_trimmed(std::string_view text) {
  return ascii_lower(color::trim_white_space(text));
}

CommandError undo_invalid(std::string_view message) {
  return CommandError::invalid_params("undo", message);
}

std::expected<UndoMode, CommandError> read_mode(const nlohmann::json& args) {
  if (!args.is_object()) return UndoMode::Count;
  auto it = args.find("mode");
  if (it == args.end() || it->is_null()) return UndoMode::Count;
  if (it->is_string()) {
    const std::string mode = lowered_trimmed(it->get_ref<const std::string&>());
    if (mode == "count") return UndoMode::Count;
    if (mode == "mark") return UndoMode::Mark;
    if (mode == "back") return UndoMode::Back;
    if (mode == "begin" || mode == "group") return UndoMode::Begin;
    if (mode == "end") return UndoMode::End;
    if (mode == "auto") return UndoMode::Auto;
    if (mode == "control") return UndoMode::Control;
  }
  return std::unexpected(undo_invalid("mode: count, mark, back, begin, end, auto or control"));
}

UndoHistory& history_of(Session& session) { return session.active()->undo; }

// Undoes while `more` allows and steps remain; the names newest first.
std::vector<std::string> undo_while(Session& session, auto more) {
  std::vector<std::string> names;
  while (more(names.size())) {
    auto undone = session.undo_one_step();
    if (!undone || !*undone) break;
    names.push_back(std::move(**undone));
  }
  return names;
}

nlohmann::json names_json(const std::vector<std::string>& names) {
  nlohmann::json list = nlohmann::json::array();
  for (const std::string& n : names) list.push_back(n);
  return list;
}

std::expected<nlohmann::json, CommandError> undo_count(Session& session,
                                                       const nlohmann::json& args) {
  if (history_of(session).control == UndoControl::None)
    return std::unexpected(CommandError::message(
        "Undo is turned off (UNDO Control None); UNDO Control All turns it on."));
  const uint64_t count = undo_count_arg(args);
  history_of(session).end_group();
  auto names = undo_while(session, [&](size_t done) { return done < count; });
  if (names.empty()) return nlohmann::json{{"message", "Everything has been undone"}};
  nlohmann::json result = nlohmann::json::object();
  result["message"] = fmt::format("{}", fmt::join(names, ", "));
  result["undone"] = names_json(names);
  return result;
}

std::expected<nlohmann::json, CommandError> undo_back(Session& session,
                                                      const nlohmann::json& args) {
  const std::optional<bool> confirm = arg_switch(args, "confirm");
  UndoHistory& history = history_of(session);
  history.end_group();
  history.drop_marks_above_length();
  uint64_t target = 0;
  if (!history.marks.empty()) {
    target = history.marks.back();
    history.marks.pop_back();
  } else if (confirm == false) {
    return undo_status_result(session, "Nothing undone");
  }
  auto names = undo_while(session, [&](size_t) {
    return session.active() && session.active()->undo.undo_list.size() > target;
  });
  std::string message =
      names.empty() ? std::string(target > 0 ? "Back at the mark" : "Everything has been undone")
                    : fmt::format("{}", fmt::join(names, ", "));
  auto result = undo_status_result_owned(session, std::move(message));
  if (result) (*result)["undone"] = names_json(names);
  return result;
}

std::expected<nlohmann::json, CommandError> undo_control(Session& session,
                                                         const nlohmann::json& args) {
  std::string option = "all";
  if (auto text = arg_str(args, "control")) option = lowered_trimmed(*text);
  OpenDocument& doc = *session.active();
  if (option == "all") {
    doc.set_undo_control(UndoControl::All);
    return undo_status_result(session, "UNDO Control All");
  }
  if (option == "none") {
    doc.set_undo_control(UndoControl::None);
    return undo_status_result(session, "UNDO Control None: undo is off");
  }
  if (option == "one") {
    doc.set_undo_control(UndoControl::One);
    return undo_status_result(session, "UNDO Control One: only the last step can be undone");
  }
  if (option == "combine") {
    doc.undo.combine_zoom = arg_switch(args, "on").value_or(true);
    return undo_status_result(session, "UNDO Control Combine set");
  }
  if (option == "layer") {
    doc.undo.combine_layer = arg_switch(args, "on").value_or(true);
    return undo_status_result(session, "UNDO Control Layer set");
  }
  return std::unexpected(undo_invalid("control: all, none, one, combine or layer"));
}

}  // namespace

std::string_view undo_mode_name(UndoMode mode) {
  switch (mode) {
    case UndoMode::Count:
      return "Count";
    case UndoMode::Mark:
      return "Mark";
    case UndoMode::Back:
      return "Back";
    case UndoMode::Begin:
      return "Begin";
    case UndoMode::End:
      return "End";
    case UndoMode::Auto:
      return "Auto";
    case UndoMode::Control:
      return "Control";
  }
  return "Count";
}

int64_t undoctl_value(const UndoHistory& history) { return history.undoctl_value(); }

std::optional<bool> arg_switch(const nlohmann::json& args, std::string_view name) {
  if (!args.is_object()) return std::nullopt;
  auto it = args.find(name);
  if (it == args.end()) return std::nullopt;
  if (it->is_boolean()) return it->get<bool>();
  if (it->is_number_unsigned()) {
    const uint64_t v = it->get<uint64_t>();
    if (v > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return std::nullopt;
    return v != 0;
  }
  if (it->is_number_integer()) return it->get<int64_t>() != 0;
  if (it->is_string()) {
    const std::string text = lowered_trimmed(it->get_ref<const std::string&>());
    if (text == "1" || text == "y" || text == "on" || text == "yes" || text == "true") return true;
    if (text == "0" || text == "n" || text == "no" || text == "off" || text == "false")
      return false;
  }
  return std::nullopt;
}

uint64_t undo_count_arg(const nlohmann::json& args) {
  if (!args.is_object()) return 1;
  auto it = args.find("count");
  if (it == args.end()) return 1;
  uint64_t count = 1;
  if (it->is_number_unsigned())
    count = it->get<uint64_t>();
  else if (it->is_number_integer() && it->get<int64_t>() >= 0)
    count = static_cast<uint64_t>(it->get<int64_t>());
  if (count == 0) return 1;
  return count > kMaxCount ? kMaxCount : count;
}

std::expected<nlohmann::json, CommandError> undo_status_result(const Session& session,
                                                               std::string_view message) {
  return undo_status_result_owned(session, std::string(message));
}

std::expected<nlohmann::json, CommandError> undo_status_result_owned(const Session& session,
                                                                     std::string message) {
  const OpenDocument* doc = session.active();
  if (!doc) return std::unexpected(CommandError::no_active_document());
  nlohmann::json result = nlohmann::json::object();
  result["message"] = std::move(message);
  result["undoctl"] = doc->undo.undoctl_value();
  result["marks"] = doc->undo.reachable_marks();
  return result;
}

std::expected<nlohmann::json, CommandError> undo_tool(Session& session,
                                                      const nlohmann::json& args) {
  if (session.active_command) session.cancel();
  auto mode = read_mode(args);
  if (!mode) return std::unexpected(mode.error());
  OpenDocument* doc = session.active();
  if (!doc) return std::unexpected(CommandError::no_active_document());
  const bool needs_all = *mode == UndoMode::Mark || *mode == UndoMode::Back ||
                         *mode == UndoMode::Begin || *mode == UndoMode::End;
  if (needs_all && doc->undo.control != UndoControl::All)
    return std::unexpected(CommandError::message(
        fmt::format("UNDO {} needs UNDO Control All.", undo_mode_name(*mode))));

  switch (*mode) {
    case UndoMode::Count:
      return undo_count(session, args);
    case UndoMode::Mark:
      doc->set_undo_mark();
      return undo_status_result(session, "Mark set");
    case UndoMode::Back:
      return undo_back(session, args);
    case UndoMode::Begin:
      return undo_status_result(
          session, doc->undo.begin_group() ? "Group ended; new group begun" : "Group begun");
    case UndoMode::End:
      return undo_status_result(session, doc->end_undo_group() ? "Group ended" : "No group to end");
    case UndoMode::Auto: {
      const std::optional<bool> on = arg_switch(args, "on");
      if (!on) return std::unexpected(undo_invalid("`on` (true/false) is required for mode auto"));
      doc->undo.auto_on = *on;
      return undo_status_result(session, *on ? "UNDO Auto on" : "UNDO Auto off");
    }
    case UndoMode::Control:
      return undo_control(session, args);
  }
  return std::unexpected(undo_invalid("mode: count, mark, back, begin, end, auto or control"));
}

std::expected<nlohmann::json, CommandError> u_tool(Session& session, const nlohmann::json&) {
  return undo_tool(session, nlohmann::json::object());
}

std::expected<nlohmann::json, CommandError> redo_tool(Session& session,
                                                      const nlohmann::json& args) {
  return redo_steps(session, undo_count_arg(args));
}

std::expected<nlohmann::json, CommandError> mredo_tool(Session& session,
                                                       const nlohmann::json& args) {
  if (args.is_object()) {
    if (auto all = args.find("all"); all != args.end() && all->is_boolean() && all->get<bool>()) {
      const OpenDocument* doc = session.active();
      if (!doc) return std::unexpected(CommandError::no_active_document());
      return redo_steps(session, std::max<uint64_t>(doc->undo.redo_list.size(), 1));
    }
  }
  return redo_steps(session, undo_count_arg(args));
}

std::expected<nlohmann::json, CommandError> redo_steps(Session& session, uint64_t steps) {
  if (session.active_command) session.cancel();
  std::vector<std::string> names;
  while (names.size() < steps) {
    auto redone = session.redo_one_step();
    if (!redone) return std::unexpected(redone.error());
    if (!*redone) break;
    names.push_back(std::move(**redone));
  }
  nlohmann::json result = nlohmann::json::object();
  result["redone"] = names_json(names);
  result["message"] =
      names.empty() ? std::string("Nothing to redo") : fmt::format("{}", fmt::join(names, ", "));
  return result;
}

}  // namespace tessary::engine
