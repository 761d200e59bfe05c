#include "velkarin/geometry.hpp"

#include <algorithm>
#include <limits>

namespace velkarin {

Vec3 normalize_or_keep(const Vec3& v) {
  const double sq = length_squared(v);
  if (sq > 0.0) {
    const double len = std::sqrt(sq);
    return {v.x / len, v.y / len, v.z / len};
  }
  return v;
}

BoundingBox inverted_box() {
  constexpr double big = std::numeric_limits<double>::max();
  return {{big, big, big}, {-big, -big, -big}};
}

Matrix4 Matrix4::translation(const Vec3& v) {
  Matrix4 r;
  r.m[3] = v.x;
  r.m[7] = v.y;
  r.m[11] = v.z;
  return r;
}

Matrix4 Matrix4::scaling(const Vec3& f) {
  Matrix4 r;
  r.m[0] = f.x;
  r.m[5] = f.y;
  r.m[10] = f.z;
  return r;
}

Matrix4 Matrix4::from_columns(const Vec3& cx, const Vec3& cy, const Vec3& cz, const Vec3& t) {
  Matrix4 r;
  r.m = {cx.x, cy.x, cz.x, t.x, cx.y, cy.y, cz.y, t.y, cx.z, cy.z, cz.z, t.z, 0, 0, 0, 1};
  return r;
}

Matrix4 Matrix4::multiply(const Matrix4& a, const Matrix4& b) {
  Matrix4 r;
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) {
      double sum = 0.0;
      for (int k = 0; k < 4; ++k) sum += a(i, k) * b(k, j);
      r.m[static_cast<size_t>(i * 4 + j)] = sum;
    }
  }
  return r;
}

Vec3 Matrix4::transform_point(const Vec3& p) const {
  double w = m[12] * p.x + m[13] * p.y + m[14] * p.z + m[15];
  if (std::fabs(w) < 1e-10) w = 1.0;
  return {(m[0] * p.x + m[1] * p.y + m[2] * p.z + m[3]) / w,
          (m[4] * p.x + m[5] * p.y + m[6] * p.z + m[7]) / w,
          (m[8] * p.x + m[9] * p.y + m[10] * p.z + m[11]) / w};
}

Vec3 Matrix4::transform_vector(const Vec3& v) const {
  return {m[0] * v.x + m[1] * v.y + m[2] * v.z, m[4] * v.x + m[5] * v.y + m[6] * v.z,
          m[8] * v.x + m[9] * v.y + m[10] * v.z};
}

Vec3 Matrix4::transform_direction(const Vec3& v) const {
  return normalize_or_keep(transform_vector(v));
}

double Matrix4::x_axis_scale() const { return std::sqrt(m[0] * m[0] + m[4] * m[4] + m[8] * m[8]); }

double Matrix4::determinant3() const {
  return m[0] * (m[5] * m[10] - m[6] * m[9]) - m[1] * (m[4] * m[10] - m[6] * m[8]) +
         m[2] * (m[4] * m[9] - m[5] * m[8]);
}

Vec3 Matrix4::transform_normal(const Vec3& n) const {
  const double d = determinant3();
  if (!(std::fabs(d) >= 1e-10)) return n;
  // Cofactor matrix of the 3x3 part; the inverse transpose is cofactor / det.
  const double c00 = m[5] * m[10] - m[6] * m[9];
  const double c01 = -(m[4] * m[10] - m[6] * m[8]);
  const double c02 = m[4] * m[9] - m[5] * m[8];
  const double c10 = -(m[1] * m[10] - m[2] * m[9]);
  const double c11 = m[0] * m[10] - m[2] * m[8];
  const double c12 = -(m[0] * m[9] - m[1] * m[8]);
  const double c20 = m[1] * m[6] - m[2] * m[5];
  const double c21 = -(m[0] * m[6] - m[2] * m[4]);
  const double c22 = m[0] * m[5] - m[1] * m[4];
  const Vec3 r{(c00 * n.x + c01 * n.y + c02 * n.z) / d, (c10 * n.x + c11 * n.y + c12 * n.z) / d,
               (c20 * n.x + c21 * n.y + c22 * n.z) / d};
  const double len = length(r);
  if (!(len >= 1e-10)) return n;
  return {r.x / len, r.y / len, r.z / len};
}

double Matrix4::linear_scale_factor() const {
  const Vec3 a{m[0], m[4], m[8]};
  const Vec3 b{m[1], m[5], m[9]};
  const Vec3 c{m[2], m[6], m[10]};
  const double s = std::max({length(a), length(b), length(c)});
  const double limit = s * s * 1e-12;
  const bool perpendicular = std::fabs(dot(a, b)) <= limit && std::fabs(dot(a, c)) <= limit &&
                             std::fabs(dot(b, c)) <= limit;
  if (perpendicular) return s;
  return std::sqrt(length_squared(a) + length_squared(b) + length_squared(c));
}

OcsFrame OcsFrame::of(const Vec3& normal) {
  OcsFrame f;
  f.normal = normalize_or_keep(normal);
  constexpr double threshold = 1.0 / 64.0;
  const Vec3 reference = (std::fabs(f.normal.x) < threshold && std::fabs(f.normal.y) < threshold)
                             ? Vec3{0, 1, 0}
                             : Vec3{0, 0, 1};
  f.x_axis = normalize_or_keep(cross(reference, f.normal));
  f.y_axis = normalize_or_keep(cross(f.normal, f.x_axis));
  return f;
}

std::array<double, 9> ocs_axes(const Vec3& normal) {
  const OcsFrame f = OcsFrame::of(normal);
  return {f.x_axis.x, f.y_axis.x, f.normal.x, f.x_axis.y, f.y_axis.y,
          f.normal.y, f.x_axis.z, f.y_axis.z, f.normal.z};
}

BoundingBox ocs_box_to_wcs(const BoundingBox& box, const Vec3& normal) {
  if (normal == Vec3{0, 0, 1}) return box;
  const OcsFrame f = OcsFrame::of(normal);
  constexpr double inf = std::numeric_limits<double>::infinity();
  BoundingBox out{{inf, inf, inf}, {-inf, -inf, -inf}};
  for (int i = 0; i < 8; ++i) {
    const Vec3 corner{(i & 1) ? box.max.x : box.min.x, (i & 2) ? box.max.y : box.min.y,
                      (i & 4) ? box.max.z : box.min.z};
    out.include(f.to_world(corner));
  }
  return out;
}

}  // namespace velkarin
