#pragma once
// Which part of an object a constraint binds, and the short names users type
// for it ("start", "v3", "seg12").

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "doc/handle.hpp"

namespace tessary::doc {

struct Sub {
  enum class Kind : uint8_t { Whole = 0, Start, End, Mid, Center, Vertex, Segment };

  Kind kind = Kind::Whole;
  // The vertex or segment number, exactly as written; 0 for the other kinds.
  uint32_t index = 0;

  static Sub whole() { return Sub{Kind::Whole, 0}; }
  static Sub start() { return Sub{Kind::Start, 0}; }
  static Sub end() { return Sub{Kind::End, 0}; }
  static Sub mid() { return Sub{Kind::Mid, 0}; }
  static Sub center() { return Sub{Kind::Center, 0}; }
  static Sub vertex(uint32_t i) { return Sub{Kind::Vertex, i}; }
  static Sub segment(uint32_t i) { return Sub{Kind::Segment, i}; }

  // "whole", "start", "end", "mid", "center", "v<i>" or "seg<i>".
  std::string to_text() const;
  // A typed point name (trimmed, ASCII case ignored); exact names win over
  // the "v"/"s"/"seg" prefixes, so "s" is the start and "s3" a segment.
  static std::optional<Sub> parse(std::string_view text);

  bool operator==(const Sub&) const = default;
};

// One piece of geometry a constraint refers to.
struct GeomRef {
  Handle handle;
  Sub sub;

  bool operator==(const GeomRef&) const = default;
};

}  // namespace tessary::doc
