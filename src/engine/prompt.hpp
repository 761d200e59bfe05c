#pragma once
// What a command asks for next (`Prompt`) and the one input that answers it
// (`InputEvent`). Commands build a fresh prompt each time they are asked.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "doc/handle.hpp"
#include "geom/vec.hpp"

namespace tessary::engine {

// A grip being dragged: the entity and the grip's index in the shared grip numbering.
struct HotGrip {
  doc::Handle handle;
  uint64_t grip = 0;
  bool operator==(const HotGrip&) const = default;
};

struct Prompt {
  std::string message{};
  // Display order; the abbreviation written in capitals ("eXit", "2Points").
  std::vector<std::string> keywords{};
  std::optional<std::string> default_option{};
  // Where the request measures from: object snap's from-point and the origin of direct distance
  // entry.
  std::optional<geom::Vec2> base_point{};
  std::optional<HotGrip> hot_grip{};
  bool accepts_point = false;
  bool accepts_number = false;  // typed decimal numbers are then never keywords
  bool accepts_text = false;    // typed text is then never LISP
  bool accepts_selection = false;
  bool allows_deferred_pick = false;
  bool verbatim = false;  // shown exactly as written (prompts from LISP code)

  // Replaces the keyword list, never appends.
  [[nodiscard]] Prompt with_keywords(std::span<const std::string_view> list) &&;
  [[nodiscard]] Prompt with_keywords(std::initializer_list<std::string_view> list) && {
    return std::move(*this).with_keywords(
        std::span<const std::string_view>(list.begin(), list.size()));
  }
  // The prompt line as the command line shows it.
  std::string display_text() const;
  // Takes a selection, or takes a point with a message beginning with "Select".
  bool is_selection_prompt() const;
};

// The keyword as written in the prompt's list, matched by its full form or its
// abbreviation first, then by a prefix of the full form; none otherwise.
std::optional<std::string> match_keyword(const Prompt& prompt, std::string_view typed);

// A tangent or perpendicular pick made before its line's other end is known.
struct DeferredPick {
  static constexpr uint64_t kCircle = 0;
  static constexpr uint64_t kLine = 1;
  static constexpr uint64_t kFixedPoint = 2;
  static constexpr uint32_t kPerpendicular = 128;
  static constexpr uint32_t kTangent = 256;

  uint64_t kind = kCircle;
  // circle: radius, centre x, centre y; line: x1, y1, x2, y2; fixed point: x, y.
  std::array<double, 4> geometry{};
  geom::Vec2 pick;
  uint32_t mode = kTangent;
  bool operator==(const DeferredPick&) const = default;
};

namespace input {
struct Point {
  geom::Vec2 point;
  bool operator==(const Point&) const = default;
};
struct Keyword {
  std::string keyword;  // as listed in the prompt, not as typed
  bool operator==(const Keyword&) const = default;
};
struct Text {
  std::string text;  // trimmed, in the case it was typed
  bool operator==(const Text&) const = default;
};
struct Selection {
  std::vector<doc::Handle> handles;  // in the order found
  bool operator==(const Selection&) const = default;
};
struct Enter {
  bool operator==(const Enter&) const = default;
};
struct Cancel {
  bool operator==(const Cancel&) const = default;
};
}  // namespace input

using InputEvent = std::variant<input::Point, DeferredPick, input::Keyword, input::Text,
                                input::Selection, input::Enter, input::Cancel>;

}  // namespace tessary::engine
