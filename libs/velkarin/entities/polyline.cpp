#include "velkarin/entities/polyline.hpp"

#include <cstdlib>
#include <utility>

namespace velkarin {

void transform_simple_polyline3d(SimplePolyline3d& polyline, const Matrix4& m) {
  for (auto& v : polyline.vertices) v.location = m.transform_point(v.location);
}

BoundingBox Polyline2d::bounding_box() const {
  BoxFolder fold;
  for (const auto& v : vertices) fold.add(v.location);
  if (!fold.any()) return {};
  return ocs_box_to_wcs(fold.box(), normal);
}

void Polyline2d::translate(const Vec3& v) {
  const Vec3 d = OcsFrame::of(normal).to_ocs(v);
  for (auto& x : vertices) x.location += d;
}

void transform_polyline2d(Polyline2d& polyline, const Matrix4& m) {
  const OcsFrame from = OcsFrame::of(polyline.normal);
  const Vec3 new_normal = m.transform_direction(from.normal);
  const OcsFrame to = OcsFrame::of(new_normal);
  const bool flip = m.determinant3() < 0;
  for (auto& v : polyline.vertices) {
    v.location = map_ocs_point(m, from, to, v.location);
    if (flip) v.bulge = -v.bulge;
  }
  polyline.normal = new_normal;
}

BoundingBox LwPolyline::bounding_box() const {
  BoxFolder fold;
  for (const auto& v : vertices) fold.add({v.x, v.y, elevation});
  if (!fold.any()) return {};
  return ocs_box_to_wcs(fold.box(), normal);
}

void LwPolyline::translate(const Vec3& v) {
  const Vec3 d = OcsFrame::of(normal).to_ocs(v);
  for (auto& x : vertices) {
    x.x += d.x;
    x.y += d.y;
  }
  elevation += d.z;
}

void transform_lwpolyline(LwPolyline& polyline, const Matrix4& m) {
  const OcsFrame from = OcsFrame::of(polyline.normal);
  const Vec3 new_normal = m.transform_direction(from.normal);
  const OcsFrame to = OcsFrame::of(new_normal);
  const bool flip = m.determinant3() < 0;
  const double e = polyline.elevation;
  double new_elevation = dot(to.normal, m.transform_point(from.normal * e));
  for (auto& v : polyline.vertices) {
    const Vec3 w = m.transform_point(from.to_world({v.x, v.y, e}));
    v.x = dot(to.x_axis, w);
    v.y = dot(to.y_axis, w);
    new_elevation = dot(to.normal, w);
    if (flip) v.bulge = -v.bulge;
  }
  polyline.elevation = new_elevation;
  polyline.normal = new_normal;
}

void transform_polyface_mesh(PolyfaceMesh& mesh, const Matrix4& m) {
  for (auto& v : mesh.vertices) v.location = m.transform_point(v.location);
  mesh.normal = m.transform_direction(mesh.normal);
}

void PolyfaceMesh::mirror_by_matrix(const Matrix4& m) {
  transform(m);
  for (auto& f : faces) {
    auto& i = f.indices;
    if (i[3] != 0 && std::abs(i[3]) != std::abs(i[2])) {
      std::swap(i[0], i[3]);
      std::swap(i[1], i[2]);
    } else {
      std::swap(i[0], i[2]);
    }
  }
}

}  // namespace velkarin
