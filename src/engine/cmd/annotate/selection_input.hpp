#pragma once
// A selection gesture typed at a selection prompt: a window, crossing
// window, box, fence, window or crossing polygon given point by point, or a
// group given by name, turned into entity handles when it is complete.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "doc/document.hpp"
#include "doc/handle.hpp"
#include "engine/prompt.hpp"
#include "geom/vec.hpp"

namespace tessary::engine {

enum class SelectionMode : uint8_t {
  Window,
  Crossing,
  Fence,
  WindowPolygon,
  CrossingPolygon,
  Box,
  Group
};

struct SelectionInput {
  static constexpr size_t kMaxPoints = 10000;

  std::vector<geom::Vec2> points;  // finite, in the order given
  SelectionMode mode = SelectionMode::Window;

  // "w", "window", "c", "crossing", "f", "fence", "wp", "wpolygon", "cp",
  // "cpolygon", "box", "g", "group" (trimmed, any case, whole words only).
  static std::optional<SelectionInput> parse_keyword(std::string_view text);
  // Keeps a finite point while fewer than 10000 are held; true when two
  // corners complete a window, crossing or box.
  bool take_point(geom::Vec2 p);
  // Drops the last point, if any.
  void undo_point();
  Prompt prompt() const;
  // The handles of the space that receives input (`layout`: none for model
  // space); none with too few points or for a group.
  std::optional<std::vector<doc::Handle>> resolve(const doc::Document& drawing,
                                                  const std::optional<std::string>& layout) const;
};

}  // namespace tessary::engine
