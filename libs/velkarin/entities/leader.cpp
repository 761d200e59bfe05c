#include "velkarin/entities/leader.hpp"
#include "velkarin/entities/multileader.hpp"

namespace velkarin {

void transform_leader(Leader& l, const Matrix4& m) {
  for (auto& p : l.vertices) p = m.transform_point(p);
  l.block_offset = m.transform_point(l.block_offset);
  l.annotation_offset = m.transform_point(l.annotation_offset);
  l.normal = m.transform_direction(l.normal);
  l.horizontal_direction = m.transform_direction(l.horizontal_direction);
}

void Leader::transform(const Matrix4& m) { transform_leader(*this, m); }

BoundingBox MultiLeader::bounding_box() const {
  BoundingBox box = inverted_box();
  box.include(context.content_base_point);
  for (const auto& root : context.roots) {
    for (const auto& line : root.lines) {
      for (const auto& p : line.points) box.include(p);
    }
  }
  return box;
}

namespace {

template <typename F>
void for_each_point(MultiLeaderContext& c, F&& f) {
  f(c.content_base_point);
  f(c.text_location);
  f(c.block_position);
  f(c.plane_origin);
  for (auto& root : c.roots) {
    f(root.connection_point);
    for (auto& b : root.breaks) {
      f(b.first);
      f(b.second);
    }
    for (auto& line : root.lines) {
      for (auto& p : line.points) f(p);
      for (auto& b : line.breaks) {
        f(b.first);
        f(b.second);
      }
    }
  }
}

}  // namespace

void MultiLeader::translate(const Vec3& v) {
  for_each_point(context, [&](Vec3& p) { p += v; });
}

void transform_multileader(MultiLeader& l, const Matrix4& m) {
  auto& c = l.context;
  for_each_point(c, [&](Vec3& p) { p = m.transform_point(p); });
  c.text_normal = m.transform_direction(c.text_normal);
  c.text_direction = m.transform_direction(c.text_direction);
  c.plane_x_direction = m.transform_direction(c.plane_x_direction);
  c.plane_y_direction = m.transform_direction(c.plane_y_direction);
  const double s = m.x_axis_scale();
  c.text_height *= s;
  c.arrowhead_size *= s;
  c.landing_gap *= s;
  l.dogleg_length *= s;
  l.arrowhead_size *= s;
  l.third_override_length *= s;
}

void MultiLeader::transform(const Matrix4& m) { transform_multileader(*this, m); }

}  // namespace velkarin
