#include "velkarin/entities/acis.hpp"

namespace velkarin {

void AcisData::transform(const Matrix4& /*m*/) {
  // The modeler payload is carried unchanged: rewriting its transform record
  // needs the SAT/SAB model reader, and a payload it cannot parse is left as
  // it is by rule. The display curves and reference point still move.
}

namespace {

bool valid_utf8(const std::vector<uint8_t>& b, size_t from) {
  size_t i = from;
  while (i < b.size()) {
    const uint8_t c = b[i];
    size_t len = c < 0x80             ? 1
                 : (c & 0xE0) == 0xC0 ? 2
                 : (c & 0xF0) == 0xE0 ? 3
                 : (c & 0xF8) == 0xF0 ? 4
                                      : 0;
    if (len == 0 || i + len > b.size()) return false;
    for (size_t k = 1; k < len; ++k) {
      if ((b[i + k] & 0xC0) != 0x80) return false;
    }
    i += len;
  }
  return true;
}

}  // namespace

std::optional<std::string> AcisValue::as_text() const {
  if (const auto* t = std::get_if<Text>(&value)) return t->text;
  const auto& s = std::get<Sab>(value);
  if (s.type == 15) return std::string("{");
  if (s.type == 16) return std::string("}");
  size_t prefix = 0;
  switch (s.type) {
    case 7:
      prefix = 1;
      break;
    case 8:
      prefix = 2;
      break;
    case 9:
      prefix = 4;
      break;
    case 13:
      prefix = 1;
      break;
    case 14:
      prefix = 1;
      break;
    case 18:
      prefix = 4;
      break;
    default:
      return std::nullopt;
  }
  // A token shorter than its own length prefix is malformed: it has no text.
  if (s.bytes.size() < prefix) return std::nullopt;
  if (!valid_utf8(s.bytes, prefix)) return std::nullopt;
  return std::string(s.bytes.begin() + static_cast<std::ptrdiff_t>(prefix), s.bytes.end());
}

std::vector<AcisValue> acis_completion_values(std::string_view sense) {
  std::vector<AcisValue> values;
  values.push_back(AcisValue::identifier(std::string(sense)));
  for (int i = 0; i < 4; ++i) values.push_back(AcisValue::identifier("I"));
  return values;
}

}  // namespace velkarin
