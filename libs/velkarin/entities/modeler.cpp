#include "velkarin/entities/modeler.hpp"

namespace velkarin {

BoundingBox Solid3d::wire_box(bool zero_when_no_points) const {
  if (wires.empty()) return {};
  BoundingBox box = inverted_box();
  bool any = false;
  for (const auto& w : wires) {
    for (const auto& p : w.points) {
      box.include(p);
      any = true;
    }
  }
  if (!any && zero_when_no_points) return {};
  return box;
}

BoundingBox Solid3d::bounding_box() const { return wire_box(true); }

void Solid3d::translate(const Vec3& v) {
  point += v;
  payload.transform(Matrix4::translation(v));
  for (auto& w : wires) {
    for (auto& p : w.points) p += v;
  }
  for (auto& s : silhouettes) {
    s.target += v;
    for (auto& w : s.wires) {
      for (auto& p : w.points) p += v;
    }
  }
}

void Solid3d::transform(const Matrix4& m) {
  point = m.transform_point(point);
  payload.transform(m);
  for (auto& w : wires) {
    for (auto& p : w.points) p = m.transform_point(p);
  }
  for (auto& s : silhouettes) {
    s.target = m.transform_point(s.target);
    s.view_direction = m.transform_direction(s.view_direction);
    s.up_direction = m.transform_direction(s.up_direction);
    for (auto& w : s.wires) {
      for (auto& p : w.points) p = m.transform_point(p);
    }
  }
}

std::string_view surface_record_name(SurfaceKind kind) {
  static constexpr std::string_view names[] = {
      "SURFACE",         "PLANESURFACE", "EXTRUDEDSURFACE", "LOFTEDSURFACE",
      "REVOLVEDSURFACE", "SWEPTSURFACE", "NURBSURFACE"};
  const auto i = static_cast<size_t>(kind);
  return i < std::size(names) ? names[i] : names[0];
}

namespace {

// Each stored column c becomes m·c.
void compose_columns(std::array<double, 16>& t, const Matrix4& m) {
  std::array<double, 16> out{};
  for (int col = 0; col < 4; ++col) {
    for (int row = 0; row < 4; ++row) {
      double sum = 0.0;
      for (int k = 0; k < 4; ++k) sum += m(row, k) * t[static_cast<size_t>(col * 4 + k)];
      out[static_cast<size_t>(col * 4 + row)] = sum;
    }
  }
  t = out;
}

}  // namespace

void Surface::translate(const Vec3& v) {
  if (auto* loft = std::get_if<LoftedSurfaceDefinition>(&definition)) {
    compose_columns(loft->transform, Matrix4::translation(v));
  }
  Solid3d::translate(v);
}

void Surface::transform(const Matrix4& m) {
  if (auto* loft = std::get_if<LoftedSurfaceDefinition>(&definition)) {
    compose_columns(loft->transform, m);
  }
  Solid3d::transform(m);
}

}  // namespace velkarin
