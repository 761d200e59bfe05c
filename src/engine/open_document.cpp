#include "engine/open_document.hpp"

#include <algorithm>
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

void OpenDocument::follow_current_layout(const std::vector<doc::DrawingLayout>& previous) {
  if (!current_layout) return;
  auto named = [](const std::vector<doc::DrawingLayout>& list, std::string_view name) {
    return std::find_if(list.begin(), list.end(),
                        [&](const doc::DrawingLayout& l) { return l.name == name; });
  };
  if (named(drawing->layouts, *current_layout) != drawing->layouts.end()) return;
  if (auto old = named(previous, *current_layout); old != previous.end()) {
    // A renamed layout keeps its tab order and takes a name the old list did not have.
    for (const doc::DrawingLayout& l : drawing->layouts) {
      if (l.tab_order != old->tab_order || named(previous, l.name) != previous.end()) continue;
      for (SpaceView& v : views)
        if (v.space == current_layout) v.space = l.name;
      current_layout = l.name;
      return;
    }
  }
  current_layout.reset();
  active_viewport.reset();
}

void OpenDocument::store_space_view(ViewSpec view) {
  for (SpaceView& v : views) {
    if (v.space == current_layout) {
      v.view = view;
      return;
    }
  }
  views.push_back(SpaceView{current_layout, view});
}

ViewSpec OpenDocument::stored_space_view() const {
  for (const SpaceView& v : views)
    if (v.space == current_layout) return v.view;
  return ViewSpec{};
}

uint64_t OpenDocument::next_id() {
  static std::atomic<uint64_t> counter{1};
  return counter.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace tessary::engine
