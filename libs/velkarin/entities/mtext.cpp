#include "velkarin/entities/mtext.hpp"

#include "velkarin/entities/shape.hpp"

namespace velkarin {

void MText::transform(const Matrix4& m) {
  insertion = m.transform_point(insertion);
  const double k = m.x_axis_scale();
  text_height *= k;
  reference_width *= k;
  if (defined_height) *defined_height *= k;
  normal = m.transform_direction(normal);
  rotation = map_rotation_2d(m, rotation);
  if (x_axis_direction) *x_axis_direction = m.transform_direction(*x_axis_direction);
}

}  // namespace velkarin
