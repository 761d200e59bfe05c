#include "velkarin/entities/drawing_view.hpp"

#include <limits>

namespace velkarin {

namespace {

Point2 map_planar(const Matrix4& m, const Point2& p) {
  const Vec3 q = m.transform_point({p.x, p.y, 0});
  return {q.x, q.y};
}

}  // namespace

void DrawingView::translate(const Vec3& v) {
  for (Point2* p : {&lower_left, &upper_right, &reference_point}) {
    p->x += v.x;
    p->y += v.y;
  }
}

void DrawingView::transform(const Matrix4& m) {
  constexpr double inf = std::numeric_limits<double>::infinity();
  double min_x = inf, min_y = inf, max_x = -inf, max_y = -inf;
  const Point2 corners[4] = {
      lower_left, {upper_right.x, lower_left.y}, upper_right, {lower_left.x, upper_right.y}};
  for (const auto& c : corners) {
    const Point2 q = map_planar(m, c);
    min_x = nan_min(min_x, q.x);
    min_y = nan_min(min_y, q.y);
    max_x = nan_max(max_x, q.x);
    max_y = nan_max(max_y, q.y);
  }
  lower_left = {min_x, min_y};
  upper_right = {max_x, max_y};
  reference_point = map_planar(m, reference_point);
}

BoundingBox SectionLine::bounding_box() const {
  if (points.empty()) {
    BoundingBox b = BoundingBox::at({first_planar.x, first_planar.y, 0});
    b.include(Vec3{second_planar.x, second_planar.y, 0});
    return b;
  }
  BoxFolder fold;
  for (const auto& p : points) fold.add(p.position);
  return fold.box();
}

void SectionLine::translate(const Vec3& v) {
  for (auto& p : points) p.position += v;
  for (Point2* p : {&first_planar, &second_planar}) {
    p->x += v.x;
    p->y += v.y;
  }
}

void SectionLine::transform(const Matrix4& m) {
  for (auto& p : points) {
    const Vec3 end = m.transform_point(p.position + p.offset);
    p.position = m.transform_point(p.position);
    p.offset = end - p.position;
  }
  first_planar = map_planar(m, first_planar);
  second_planar = map_planar(m, second_planar);
}

}  // namespace velkarin
