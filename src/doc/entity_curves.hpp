#pragma once
// The records of the simple curve kinds: Line, Point, Circle, Arc, Ellipse,
// and the RayLine shared by Ray and XLine. These are entity records with
// three-dimensional points, distinct from the kernel's plane curves.

#include "geom/vec.hpp"

namespace tessary::doc {

struct Line {
  geom::Point3 a;  // start
  geom::Point3 b;  // end
  bool operator==(const Line&) const = default;
};

struct Point {
  geom::Point3 p;
  double angle = 0.0;  // radians
  bool operator==(const Point&) const = default;
};

struct Circle {
  geom::Point3 center;
  double radius = 0.0;
  bool operator==(const Circle&) const = default;
};

struct Arc {
  geom::Point3 center;
  double radius = 0.0;
  double start = 0.0;  // radians
  double end = 0.0;    // radians
  bool operator==(const Arc&) const = default;
};

struct Ellipse {
  geom::Point3 center;
  geom::Point3 major;  // from the centre to the end of the major axis
  double ratio = 0.0;  // minor over major length
  double start = 0.0;  // parameters, radians
  double end = 0.0;
  bool operator==(const Ellipse&) const = default;
};

// A line through `base` along `dir`: one way for a ray, both ways for a
// construction line.
struct RayLine {
  geom::Point3 base;
  geom::Point3 dir;
  bool operator==(const RayLine&) const = default;
};

// The kinds Ray and XLine carry a RayLine; the two types only tell them apart
// inside the kind variant.
struct Ray : RayLine {
  bool operator==(const Ray&) const = default;
};
struct XLine : RayLine {
  bool operator==(const XLine&) const = default;
};

}  // namespace tessary::doc
