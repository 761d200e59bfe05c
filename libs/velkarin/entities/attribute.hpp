#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "velkarin/entities/entity.hpp"
#include "velkarin/entities/mtext.hpp"

namespace velkarin {

// The text data of an attribute and of an attribute definition.
struct AttributeText {
  std::string tag;                      // 2
  std::string value;                    // 1
  std::string style_name = "Standard";  // 7
  Vec3 insertion;                       // 10, 20, 30 (OCS)
  Vec3 alignment;                       // 11, 21, 31 (OCS), always present
  double height = 1.0;                  // 40
  double rotation = 0.0;                // 50, radians
  double width_factor = 1.0;            // 41
  double oblique = 0.0;                 // 51, radians
  Vec3 normal{0, 0, 1};
  double thickness = 0.0;                // 39
  uint8_t flags = 0;                     // 70: 1 invisible, 2 constant, 4 verify, 8 preset
  uint16_t generation_flags = 0;         // 71
  uint8_t horizontal_justification = 0;  // 72
  uint8_t vertical_justification = 0;    // 74
  int16_t field_length = 0;              // 73
  uint8_t version = 0;                   // 280
  bool lock_position = false;            // 280 of AcDbAttribute
  std::optional<MText> mtext;            // the multiline form of the value

  void translate(const Vec3& v);
  void transform(const Matrix4& m);
  BoundingBox estimate_box() const;
};

// ATTRIB: an attribute value attached to a block insert. Its mirrors are its
// transform: the oblique angle keeps its sign.
struct Attribute final : EntityBase {
  AttributeText data;

  BoundingBox bounding_box() const override { return data.estimate_box(); }
  void translate(const Vec3& v) override { data.translate(v); }
  std::string_view type_name() const override { return "ATTRIB"; }
  void transform(const Matrix4& m) override { data.transform(m); }
};

// ATTDEF: the definition of an attribute inside a block.
struct AttributeDefinition final : EntityBase {
  AttributeText data;
  std::string prompt;  // 3

  BoundingBox bounding_box() const override { return data.estimate_box(); }
  void translate(const Vec3& v) override { data.translate(v); }
  std::string_view type_name() const override { return "ATTDEF"; }
  void transform(const Matrix4& m) override { data.transform(m); }
};

// The width estimate of an attribute's value (its characters, its height and
// its width factor).
double estimate_text_width(const Attribute& attribute);

}  // namespace velkarin
