#pragma once
// The solid-modeler payload of 3DSOLID, REGION, BODY and SURFACE: SAT text or
// SAB bytes, kept as read and rewritten only to carry a transform.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "velkarin/geometry.hpp"

namespace velkarin {

struct AcisData {
  std::string sat;           // SAT text
  std::vector<uint8_t> sab;  // SAB bytes
  bool is_sab = false;       // which of the two is current
  int32_t version = 1;       // modeler format version

  bool empty() const { return is_sab ? sab.empty() : sat.empty(); }

  // Composes the matrix after the body's own transform record and writes the
  // payload back in its form. A payload that is empty or does not parse is
  // left as it is.
  void transform(const Matrix4& m);
};

// One token of SAT text or SAB data.
struct AcisValue {
  struct Text {
    std::string text;
    bool identifier = false;
  };
  struct Sab {
    uint8_t type = 0;
    std::vector<uint8_t> bytes;
  };  // bytes begin with the length prefix
  std::variant<Text, Sab> value;

  static AcisValue identifier(std::string text) { return {Text{std::move(text), true}}; }
  // The token's text: a text token's own, "{" and "}" for SAB types 15 and
  // 16, the bytes after the length prefix of the SAB string types when they
  // are UTF-8; nothing otherwise.
  std::optional<std::string> as_text() const;
};

// The values the record completion appends to a surface record of an older
// modeler version: the sense identifier, then four identifiers "I".
std::vector<AcisValue> acis_completion_values(std::string_view sense);

}  // namespace velkarin
