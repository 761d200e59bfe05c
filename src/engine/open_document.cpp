#include "engine/open_document.hpp"

#include <atomic>

namespace tessary::engine {

OpenDocument OpenDocument::create(std::shared_ptr<const doc::Document> drawing, std::string name,
                                  std::optional<std::string> path) {
  OpenDocument open;
  open.drawing = std::move(drawing);
  open.saved_drawing = open.drawing;
  open.name = std::move(name);
  open.path = std::move(path);
  return open;
}

doc::Document& OpenDocument::drawing_mut() {
  if (drawing.use_count() != 1) drawing = std::make_shared<doc::Document>(*drawing);
  // The only holder now, and the object was allocated mutable, so editing in
  // place is invisible to everyone else.
  return const_cast<doc::Document&>(*drawing);
}

void OpenDocument::push_undo_step(UndoStep step) {
  redo_list.clear();
  switch (undo_control) {
    case UndoControl::None:
      return;
    case UndoControl::One:
      undo_list.clear();
      break;
    case UndoControl::All:
      if (undo_list.size() >= kUndoStepLimit) undo_list.erase(undo_list.begin());
      break;
  }
  undo_list.push_back(std::move(step));
}

uint64_t OpenDocument::next_id() {
  static std::atomic<uint64_t> counter{1};
  return counter.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace tessary::engine
