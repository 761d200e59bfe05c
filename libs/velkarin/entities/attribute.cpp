#include "velkarin/entities/attribute.hpp"

#include "velkarin/entities/text.hpp"
#include "velkarin/entities/text_estimate.hpp"

namespace velkarin {

void AttributeText::translate(const Vec3& v) {
  const Vec3 d = OcsFrame::of(normal).to_ocs(v);
  insertion += d;
  alignment += d;
}

void AttributeText::transform(const Matrix4& m) {
  transform_text_placement(m, normal, insertion, &alignment, height, rotation);
}

BoundingBox AttributeText::estimate_box() const {
  return text_estimate_box(value, insertion, height, width_factor, normal);
}

double estimate_text_width(const Attribute& attribute) {
  return estimate_text_width(attribute.data.value, attribute.data.height,
                             attribute.data.width_factor);
}

}  // namespace velkarin
