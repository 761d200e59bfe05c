#pragma once
// One whole-command undo step: the drawing and selection from before the
// command, shared so that keeping it costs no copy.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "doc/document.hpp"
#include "doc/handle.hpp"

namespace tessary::engine {

struct UndoStep {
  std::string name;
  std::vector<doc::Handle> selection;
  std::shared_ptr<const doc::Document> drawing;
};

// UNDO Control: All keeps every step, None none, One only the latest.
enum class UndoControl : uint8_t { All = 0, None = 1, One = 2 };

// The undo list keeps at most this many steps, dropping the oldest.
inline constexpr size_t kUndoStepLimit = 2000;
// At most this many UNDO marks are held, dropping the oldest.
inline constexpr size_t kUndoMarkLimit = 1000;

}  // namespace tessary::engine
