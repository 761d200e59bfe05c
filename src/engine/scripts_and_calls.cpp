// Work that does not come from the user typing at a prompt: scripts played
// as typed lines, and catalogue commands run from JSON arguments as one
// isolated, undoable call.

#include <nlohmann/json.hpp>

#include "engine/catalogue.hpp"
#include "engine/internal_failure.hpp"
#include "engine/session.hpp"

namespace tessary::engine {
namespace {

// Clears the script flag on every way out of a script.
struct ScriptFlag {
  bool& flag;
  explicit ScriptFlag(bool& f) : flag(f) { flag = true; }
  ~ScriptFlag() { flag = false; }
};

}  // namespace

std::expected<void, CommandError> Session::run_script(std::string_view text) {
  if (script_running)
    return std::unexpected(CommandError::invalid_params(
        "script", "a script is already running; nested scripts are not supported"));
  ScriptFlag running(script_running);
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    std::string_view line =
        text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    start = end == std::string_view::npos ? text.size() : end + 1;
    if (line.ends_with('\r')) line.remove_suffix(1);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
    std::string_view content = line;
    while (!content.empty() && (content.front() == ' ' || content.front() == '\t'))
      content.remove_prefix(1);
    if (content.starts_with(';')) continue;
    if (auto done = submit_line(line, true); !done) return done;
  }
  return {};
}

std::expected<nlohmann::json, CommandError> Session::run_api_command(std::string_view id,
                                                                     const nlohmann::json& args) {
  const CommandSpec* row = find_command_spec(commands, id);
  if (!row) return std::unexpected(CommandError::unknown(id));
  if (row->available) {
    if (auto ok = row->available(*this); !ok)
      return std::unexpected(CommandError::not_available(row->id, ok.error()));
  }

  struct Snapshot {
    std::shared_ptr<const doc::Document> drawing;
    std::vector<doc::Handle> selection;
    uint64_t document_id;
  };
  std::optional<Snapshot> snapshot;
  if (const OpenDocument* doc = active())
    snapshot = Snapshot{doc->drawing, doc->selection, doc->id};

  std::expected<nlohmann::json, CommandError> result;
  try {
    result = row->api(*this, args);
  } catch (const std::bad_alloc&) {
    throw;
  } catch (...) {
    const std::string message = failure_payload_message(std::current_exception());
    if (snapshot) {
      if (OpenDocument* doc = document_by_id(snapshot->document_id)) {
        doc->drawing = snapshot->drawing;
        doc->selection = snapshot->selection;
      }
    }
    return std::unexpected(CommandError::internal(id, message));
  }

  if (result && snapshot && row->edits_drawing) {
    if (auto committed =
            commit_document(snapshot->document_id, snapshot->drawing, snapshot->selection, row->id);
        !committed)
      result = std::unexpected(committed.error());
  }

  // A handler that edited and then reported failure keeps its edits, and
  // they stay undoable as one step like any other change.
  if (snapshot && row->edits_drawing) {
    if (OpenDocument* doc = document_by_id(snapshot->document_id);
        doc && doc->drawing != snapshot->drawing) {
      if (!lisp_running)
        doc->push_undo_step(
            UndoStep{std::string(row->title), snapshot->selection, snapshot->drawing});
      ++doc->change_count;
    }
  }
  return result;
}

}  // namespace tessary::engine
