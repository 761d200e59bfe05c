// Moving one whole-drawing step between the undo and redo lists of the
// active drawing.

#include "engine/session.hpp"

namespace tessary::engine {
namespace {

// Takes the newest step of `from`, puts the current state on `to` under the
// same name and installs the step's drawing.
std::optional<std::string> swap_step(OpenDocument& doc, std::vector<UndoStep>& from,
                                     std::vector<UndoStep>& to) {
  if (from.empty()) return std::nullopt;
  UndoStep step = std::move(from.back());
  from.pop_back();
  std::shared_ptr<const doc::Document> current = std::move(doc.drawing);
  to.push_back(UndoStep{step.name, std::move(doc.selection), current});
  doc.drawing = std::move(step.drawing);
  doc.follow_current_layout(current->layouts);
  doc.selection.clear();
  ++doc.change_count;
  return std::move(step.name);
}

}  // namespace

std::expected<std::optional<std::string>, CommandError> Session::undo_one_step() {
  OpenDocument* doc = active();
  if (!doc) return std::unexpected(CommandError::no_active_document());
  return swap_step(*doc, doc->undo.undo_list, doc->undo.redo_list);
}

std::expected<std::optional<std::string>, CommandError> Session::redo_one_step() {
  OpenDocument* doc = active();
  if (!doc) return std::unexpected(CommandError::no_active_document());
  return swap_step(*doc, doc->undo.redo_list, doc->undo.undo_list);
}

}  // namespace tessary::engine
