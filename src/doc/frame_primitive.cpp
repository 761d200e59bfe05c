#include "doc/frame_primitive.hpp"

#include "doc/tolerance_symbol.hpp"
#include "geom/angle.hpp"

#include <cmath>

namespace tessary::doc {

using geom::Vec2;

namespace {

constexpr double kDegree = geom::PI / 180.0;

FramePrimitive line(Vec2 a, Vec2 b) { return {FramePrimitive::Polyline{{a, b}}}; }
FramePrimitive polyline(std::vector<Vec2> points) {
  return {FramePrimitive::Polyline{std::move(points)}};
}
FramePrimitive circle(double r, Vec2 c) { return {FramePrimitive::Circle{r, c}}; }
FramePrimitive arc(double r, double start_deg, double end_deg, Vec2 c) {
  return {FramePrimitive::Arc{r, start_deg * kDegree, end_deg * kDegree, c}};
}

// An arrowhead whose tip ends a shaft running along `shaft`.
FramePrimitive arrowhead(Vec2 tip, Vec2 shaft) {
  const double len = geom::length(shaft);
  const Vec2 d = len < 1e-9 ? Vec2{} : shaft / len;
  const Vec2 n{-d.y, d.x};
  const Vec2 base = tip - 0.3 * d;
  return {FramePrimitive::Triangle{{tip, base + 0.1 * n, base - 0.1 * n}}};
}

Vec2 rotate(Vec2 p, double c, double s) { return {c * p.x - s * p.y, s * p.x + c * p.y}; }

}  // namespace

FramePrimitive FramePrimitive::place(const FramePrimitive& primitive, Vec2 origin, Vec2 offset,
                                     double scale, double rotation) {
  const double c = std::cos(rotation);
  const double s = std::sin(rotation);
  const auto map = [&](Vec2 q) { return origin + rotate(scale * q + offset, c, s); };
  return std::visit(
      [&](const auto& shape) -> FramePrimitive {
        using T = std::decay_t<decltype(shape)>;
        if constexpr (std::is_same_v<T, Polyline>) {
          Polyline out;
          out.points.reserve(shape.points.size());
          for (Vec2 q : shape.points) out.points.push_back(map(q));
          return {out};
        } else if constexpr (std::is_same_v<T, Circle>) {
          return {Circle{shape.radius * scale, map(shape.center)}};
        } else if constexpr (std::is_same_v<T, Arc>) {
          return {Arc{shape.radius * scale, shape.start + rotation, shape.end + rotation,
                      map(shape.center)}};
        } else {
          return {Triangle{{map(shape.points[0]), map(shape.points[1]), map(shape.points[2])}}};
        }
      },
      primitive.shape);
}

std::vector<FramePrimitive> ToleranceSymbol::strokes(std::uint8_t code) {
  const Vec2 mid{0.5, 0.5};
  switch (code) {
    case 0:
      return {circle(0.3, mid), line({0, 0.5}, {1, 0.5}), line({0.5, 0}, {0.5, 1})};
    case 1:
      return {circle(0.45, mid), circle(0.25, mid)};
    case 2:
      return {line({0, 0.5}, {1, 0.5}), line({0.2, 0.2}, {0.8, 0.2}), line({0.2, 0.8}, {0.8, 0.8})};
    case 3:
      return {line({0.1, 0.05}, {0.5, 0.95}), line({0.5, 0.05}, {0.9, 0.95})};
    case 4:
      return {line({0.05, 0.05}, {0.95, 0.05}), line({0.5, 0.05}, {0.5, 0.95})};
    case 5:
      return {polyline({{0.95, 0.05}, {0.05, 0.05}, {0.85, 0.75}})};
    case 6: {
      // Two unit lines tangent to the circle on either side, centred on
      // their tangent points.
      const double s = std::sin(25 * kDegree);
      const double c = std::cos(25 * kDegree);
      const Vec2 dir{s, c};
      const Vec2 t1{0.5 - 0.3 * c, 0.5 + 0.3 * s};
      const Vec2 t2{0.5 + 0.3 * c, 0.5 - 0.3 * s};
      return {circle(0.3, mid), line(t1 - 0.5 * dir, t1 + 0.5 * dir),
              line(t2 - 0.5 * dir, t2 + 0.5 * dir)};
    }
    case 7:
      return {polyline({{0, 0.25}, {0.7, 0.25}, {1, 0.75}, {0.3, 0.75}, {0, 0.25}})};
    case 8:
      return {circle(0.45, mid)};
    case 9:
      return {line({0, 0.5}, {1, 0.5})};
    case 10:
      return {arc(0.45, 0, 180, {0.5, 0.2}), line({0.05, 0.2}, {0.95, 0.2})};
    case 11:
      return {arc(0.45, 0, 180, {0.5, 0.2})};
    case 12:
      return {line({0.2, 0.05}, {0.7, 0.95}), arrowhead({0.7, 0.95}, {0.5, 0.9})};
    case 13:
      return {line({0.05, 0.05}, {0.5, 0.05}), line({0.05, 0.05}, {0.45, 0.95}),
              line({0.5, 0.05}, {0.9, 0.95}), arrowhead({0.45, 0.95}, {0.4, 0.9}),
              arrowhead({0.9, 0.95}, {0.4, 0.9})};
    case 14:
      return {circle(0.35, mid), line({0.1, 0}, {0.9, 1})};
    case 15:
      return {circle(0.5, mid),
              polyline({{0.3, 0.25}, {0.3, 0.75}, {0.5, 0.45}, {0.7, 0.75}, {0.7, 0.25}})};
    case 16:
      return {circle(0.5, mid), polyline({{0.38, 0.75}, {0.38, 0.25}, {0.65, 0.25}})};
    case 17:
      return {circle(0.5, mid), arc(0.125, 20, 270, {0.5, 0.625}),
              arc(0.125, 200, 90, {0.5, 0.375})};
    case 18:
      return {circle(0.5, mid), polyline({{0.5, 0.5}, {0.38, 0.5}, {0.38, 0.75}, {0.5, 0.75}}),
              arc(0.125, -90, 90, {0.5, 0.625}), line({0.38, 0.5}, {0.38, 0.25})};
    default:
      return {};
  }
}

}  // namespace tessary::doc
