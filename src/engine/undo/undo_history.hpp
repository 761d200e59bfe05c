#pragma once
// The undo history of one open drawing: whole-drawing steps to undo and to
// redo, UNDO marks, the open UNDO group and the UNDO settings. Recording,
// undoing and redoing move shared drawings; nothing here copies one.

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/undo/undo_step.hpp"

namespace tessary::engine {

struct UndoHistory {
  bool group_open = false;
  uint64_t group_start = 0;     // undo-list length when the open group began
  std::vector<uint64_t> marks;  // undo-list lengths, oldest first; repeats allowed
  bool auto_on = true;          // UNDO Auto
  bool combine_zoom = true;     // "Combine zooms and pans into one undo step?"
  bool combine_layer = true;    // "Combine layer property changes into one undo step?"
  UndoControl control = UndoControl::All;
  std::vector<UndoStep> undo_list;  // oldest first
  std::vector<UndoStep> redo_list;  // the most recently undone last

  // Records a step under the control mode; always empties the redo list.
  void push(UndoStep step);
  // Joins the steps recorded since the group began into one named "Group".
  // False when no group was open.
  bool end_group();
  // Ends an open group and opens a new one at the current length; true when
  // a group had been open.
  bool begin_group();
  void set_mark();
  // None and One also close the group and drop the marks, the redo list and
  // all steps (None) or all but the newest (One).
  void set_control(UndoControl mode);
  // Drops the marks that lie above the current undo length.
  void drop_marks_above_length();

  // The value of UNDOCTL: 1 All, 0 None, 3 One, plus 4 auto, 8 group open,
  // 16 combine, 32 layer.
  int64_t undoctl_value() const;
  // The marks at or below the current undo length.
  uint64_t reachable_marks() const;
  // The newest mark at or below the current undo length.
  std::optional<uint64_t> newest_reachable_mark() const;
};

}  // namespace tessary::engine
