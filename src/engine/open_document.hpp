#pragma once
// One drawing the session has open: the shared drawing with everything that
// belongs to it while open but is not stored in its file.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "doc/document.hpp"
#include "doc/handle.hpp"
#include "engine/undo/undo_history.hpp"
#include "geom/vec.hpp"

namespace tessary::engine {

// What the canvas shows of a space: its centre and height in drawing units.
struct ViewSpec {
  geom::Vec2 centre{6.0, 4.5};
  double height = 10.0;
  bool operator==(const ViewSpec&) const = default;
};

// The stored view of one space: none is model space, else a layout name.
struct SpaceView {
  std::optional<std::string> space;
  ViewSpec view;
};

// The floating viewport through which model space is edited, as read from
// its entity: its rectangle on paper and the model window it shows.
struct ActiveViewport {
  doc::Handle handle;
  std::optional<doc::Handle> clip;
  std::vector<std::string> frozen_layers;
  geom::Vec2 centre;
  double width = 0;
  double height = 0;
  geom::Vec2 view_centre;
  double view_height = 0;
  uint32_t id = 0;
  bool locked = false;
  bool on = true;
};

struct OpenDocument {
  // The undo and redo lists with the UNDO marks, group and settings.
  UndoHistory undo;
  std::optional<doc::Handle> active_viewport;
  std::vector<doc::Handle> selection;           // the current selection: ordered, no repeats
  std::vector<doc::Handle> previous_selection;  // what "Previous" reuses
  std::string name;
  std::vector<std::array<double, 4>> tile_rects;
  std::vector<ViewSpec> tile_views;
  size_t active_tile = 0;
  std::vector<SpaceView> views;
  std::vector<ViewSpec> zoom_history;
  std::optional<std::string> path;
  std::optional<std::string> current_layout;  // none: model space is current
  // Drawings are allocated as mutable objects and shared as const: the only
  // holder may then edit one in place (drawing_mut).
  std::shared_ptr<const doc::Document> drawing = std::make_shared<doc::Document>();
  std::shared_ptr<const doc::Document> saved_drawing = drawing;
  uint64_t change_count = 1;
  uint64_t id = next_id();
  // What the file's reader mended while reading it; shown, never saved.
  std::vector<std::string> reader_warnings;
  bool binary_dxf = false;

  // An open drawing of this drawing, unmodified (saved_drawing is the same
  // shared object).
  static OpenDocument create(std::shared_ptr<const doc::Document> drawing, std::string name,
                             std::optional<std::string> path = std::nullopt);

  bool is_modified() const { return drawing != saved_drawing; }

  // The drawing for editing: edited in place while this is its only holder,
  // otherwise replaced by a copy first so other holders keep what they hold.
  doc::Document& drawing_mut();

  // Records one step; the redo list is dropped. UNDO Control None keeps no
  // steps and One only the latest.
  void push_undo_step(UndoStep step) { undo.push(std::move(step)); }
  bool end_undo_group() { return undo.end_group(); }
  void set_undo_control(UndoControl mode) { undo.set_control(mode); }
  void set_undo_mark() { undo.set_mark(); }

  // After undo or redo put another drawing in place: a current layout the
  // drawing no longer has by name is followed to the layout that is the
  // same one under a new name (its stored views going with it), else model
  // space becomes current. `previous` is the layout list before the swap.
  void follow_current_layout(const std::vector<doc::DrawingLayout>& previous);

  // Stores the view of the current space (model space or the current layout).
  void store_space_view(ViewSpec view);
  // The stored view of the current space; (6, 4.5) and 10 without one.
  ViewSpec stored_space_view() const;

  // Process-wide, starting at 1, never reused.
  static uint64_t next_id();
};

}  // namespace tessary::engine
