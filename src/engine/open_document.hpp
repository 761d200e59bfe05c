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
#include "engine/undo/undo_step.hpp"

namespace tessary::engine {

struct ViewState {
  double centre_x = 6.0;
  double centre_y = 4.5;
  double height = 10.0;
};

// The stored view of one space ("" is model space, else a layout name).
struct SpaceView {
  std::string space;
  ViewState view;
};

struct OpenDocument {
  std::optional<size_t> undo_group_start;
  std::vector<size_t> undo_marks;
  bool undo_auto = true;
  bool undo_combine_zoom = true;
  bool undo_combine_layer = true;
  UndoControl undo_control = UndoControl::All;
  std::optional<doc::Handle> active_viewport;
  std::vector<UndoStep> undo_list;
  std::vector<UndoStep> redo_list;
  std::vector<doc::Handle> selection;           // the current selection: ordered, no repeats
  std::vector<doc::Handle> previous_selection;  // what "Previous" reuses
  std::string name;
  std::vector<std::array<double, 4>> tile_rects;
  std::vector<ViewState> tile_views;
  size_t active_tile = 0;
  std::vector<SpaceView> views;
  std::vector<ViewState> zoom_history;
  std::optional<std::string> path;
  std::optional<std::string> current_layout;  // none: model space is current
  // Drawings are allocated as mutable objects and shared as const: the only
  // holder may then edit one in place (drawing_mut).
  std::shared_ptr<const doc::Document> drawing = std::make_shared<doc::Document>();
  std::shared_ptr<const doc::Document> saved_drawing = drawing;
  uint64_t change_count = 1;
  uint64_t id = next_id();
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
  void push_undo_step(UndoStep step);

  // Process-wide, starting at 1, never reused.
  static uint64_t next_id();
};

}  // namespace tessary::engine
