#pragma once

#include <array>
#include <vector>

#include "velkarin/entities/entity.hpp"

namespace velkarin {

// SOLID (and TRACE): four corners in the OCS of the normal, in DXF order
// (the fourth pairs with the third, and equals it for a triangle).
struct Solid final : EntityBase {
  std::array<Vec3, 4> corners{};
  Vec3 normal{0, 0, 1};
  double thickness = 0.0;
  bool trace = false;

  static Solid make(const Vec3& c1, const Vec3& c2, const Vec3& c3, const Vec3& c4) {
    Solid s;
    s.corners = {c1, c2, c3, c4};
    return s;
  }

  // The first three corners, and the fourth unless it lies within 1e-10 of
  // the third.
  std::vector<Vec3> corner_list() const;

  BoundingBox bounding_box() const override;
  void translate(const Vec3& v) override {
    const Vec3 d = OcsFrame::of(normal).to_ocs(v);
    for (auto& c : corners) c += d;
  }
  // A TRACE answers the same name; the writers read the trace flag.
  std::string_view type_name() const override { return "SOLID"; }
  // The mirrored outline keeps the DXF corner order by itself, so mirrors add
  // nothing to the transform.
  void transform(const Matrix4& m) override;
};

}  // namespace velkarin
