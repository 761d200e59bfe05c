#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "doc/dim_overrides.hpp"
#include "doc/handle.hpp"
#include "geom/vec.hpp"

namespace tessary::doc {

// The kind of a dimension, numbered 0 to 7 in this order.
struct DimKind {
  struct Linear {
    double rotation = 0.0;  // angle of the dimension line, radians
    bool operator==(const Linear&) const = default;
  };
  struct Aligned {
    bool operator==(const Aligned&) const = default;
  };
  struct Angular {  // between two lines
    bool operator==(const Angular&) const = default;
  };
  struct Angular3P {  // vertex and two points
    bool operator==(const Angular3P&) const = default;
  };
  struct Diameter {
    bool operator==(const Diameter&) const = default;
  };
  struct Radius {
    bool operator==(const Radius&) const = default;
  };
  struct Ordinate {
    bool x_type = false;  // true measures along X
    bool operator==(const Ordinate&) const = default;
  };
  struct ArcLength {
    bool operator==(const ArcLength&) const = default;
  };

  std::variant<Linear, Aligned, Angular, Angular3P, Diameter, Radius, Ordinate, ArcLength> value{
      Linear{}};

  bool operator==(const DimKind&) const = default;
};

// How an associative definition point follows an entity, numbered 0 to 6.
struct DimSnap {
  struct Start {
    bool operator==(const Start&) const = default;
  };
  struct End {
    bool operator==(const End&) const = default;
  };
  struct Mid {
    bool operator==(const Mid&) const = default;
  };
  struct Center {
    bool operator==(const Center&) const = default;
  };
  struct OnCircle {
    double angle = 0.0;  // radians
    bool operator==(const OnCircle&) const = default;
  };
  struct Intersection {
    Handle other;
    bool operator==(const Intersection&) const = default;
  };
  struct Vertex {
    uint32_t index = 0;
    bool operator==(const Vertex&) const = default;
  };

  std::variant<Start, End, Mid, Center, OnCircle, Intersection, Vertex> value{Start{}};

  bool operator==(const DimSnap&) const = default;
};

struct DimAssoc {
  std::string point;  // the definition point that follows the entity
  Handle handle;
  DimSnap snap;
  bool operator==(const DimAssoc&) const = default;
};

struct DimJogged {
  geom::Point3 center;  // the overriding centre
  geom::Point3 jog;
  bool operator==(const DimJogged&) const = default;
};

struct DimBreak {
  geom::Point3 at;
  double size = 0.0;
  bool auto_ = false;  // the "auto" key: the break follows crossing objects
  bool operator==(const DimBreak&) const = default;
};

struct DimInspect {
  uint8_t shape = 0;  // 0 round, 1 angular, 2 none
  std::string label;
  std::string rate;
  bool operator==(const DimInspect&) const = default;
};

struct DimMarks {
  std::optional<double> oblique;  // obliquing angle of the extension lines
  std::optional<geom::Point3> jogLine;
  std::optional<DimJogged> jogged;
  std::vector<DimBreak> breaks;
  std::optional<DimInspect> inspect;
  bool operator==(const DimMarks&) const = default;
};

// A dimension. Which of p13…p16 it uses depends on its kind: linear and
// aligned p13 and p14; angular p13 to p15 (p16 for two lines); ordinate p13
// and p14; radius and diameter p15.
struct Dimension {
  DimKind kind;
  geom::Point3 defpt;
  geom::Point3 textMid;
  geom::Point3 p13;
  geom::Point3 p14;
  geom::Point3 p15;
  geom::Point3 p16;
  std::string text;  // "" or "<>" shows the measured value
  std::string style = "Standard";
  double measurement = 0.0;
  double textRotation = 0.0;
  bool userTextPos = false;
  std::optional<std::string> block;  // block holding the drawn geometry
  DimOverrides overrides;
  std::vector<DimAssoc> assoc;
  DimMarks marks;
  bool operator==(const Dimension&) const = default;
};

}  // namespace tessary::doc
