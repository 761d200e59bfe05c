#include "engine/undo/undo_history.hpp"

#include <algorithm>

namespace tessary::engine {

void UndoHistory::drop_marks_above_length() {
  const uint64_t length = undo_list.size();
  std::erase_if(marks, [&](uint64_t m) { return m > length; });
}

void UndoHistory::push(UndoStep step) {
  redo_list.clear();
  switch (control) {
    case UndoControl::None:
      undo_list.clear();
      return;
    case UndoControl::One:
      undo_list.clear();
      undo_list.push_back(std::move(step));
      return;
    case UndoControl::All:
      break;
  }
  drop_marks_above_length();
  if (group_open && group_start > undo_list.size()) group_start = undo_list.size();
  undo_list.push_back(std::move(step));
  if (undo_list.size() > kUndoStepLimit) {
    const uint64_t dropped = undo_list.size() - kUndoStepLimit;
    undo_list.erase(undo_list.begin(), undo_list.begin() + static_cast<std::ptrdiff_t>(dropped));
    for (uint64_t& m : marks) m = m > dropped ? m - dropped : 0;
    group_start = group_start > dropped ? group_start - dropped : 0;
  }
}

bool UndoHistory::end_group() {
  if (!group_open) return false;
  group_open = false;
  const uint64_t start = std::min<uint64_t>(group_start, undo_list.size());
  if (start < undo_list.size()) {
    undo_list[start].name = "Group";
    undo_list.erase(undo_list.begin() + static_cast<std::ptrdiff_t>(start) + 1, undo_list.end());
  }
  std::erase_if(marks, [&](uint64_t m) { return m > start; });
  return true;
}

bool UndoHistory::begin_group() {
  const bool was_open = end_group();
  group_open = true;
  group_start = undo_list.size();
  return was_open;
}

void UndoHistory::set_mark() {
  drop_marks_above_length();
  if (marks.size() >= kUndoMarkLimit)
    marks.erase(marks.begin(),
                marks.begin() + static_cast<std::ptrdiff_t>(marks.size() - kUndoMarkLimit + 1));
  marks.push_back(undo_list.size());
}

void UndoHistory::set_control(UndoControl mode) {
  control = mode;
  if (mode == UndoControl::All) return;
  group_open = false;
  group_start = 0;
  marks.clear();
  redo_list.clear();
  if (mode == UndoControl::None) {
    undo_list.clear();
  } else if (undo_list.size() > 1) {
    undo_list.erase(undo_list.begin(), undo_list.end() - 1);
  }
}

int64_t UndoHistory::undoctl_value() const {
  int64_t value = 0;
  switch (control) {
    case UndoControl::All:
      value = 1;
      break;
    case UndoControl::None:
      value = 0;
      break;
    case UndoControl::One:
      value = 3;
      break;
  }
  if (auto_on) value += 4;
  if (group_open) value += 8;
  if (combine_zoom) value += 16;
  if (combine_layer) value += 32;
  return value;
}

uint64_t UndoHistory::reachable_marks() const {
  const uint64_t length = undo_list.size();
  return static_cast<uint64_t>(
      std::count_if(marks.begin(), marks.end(), [&](uint64_t m) { return m <= length; }));
}

std::optional<uint64_t> UndoHistory::newest_reachable_mark() const {
  const uint64_t length = undo_list.size();
  for (auto it = marks.rbegin(); it != marks.rend(); ++it)
    if (*it <= length) return *it;
  return std::nullopt;
}

}  // namespace tessary::engine
