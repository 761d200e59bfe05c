#include "doc/entity_defaults.hpp"

#include <cmath>

#include <fmt/format.h>

#include "doc/unicode_text.hpp"

namespace tessary::doc {

std::string to_text(const Transparency& transparency) {
  switch (transparency.kind()) {
    case Transparency::Kind::ByLayer:
      return "ByLayer";
    case Transparency::Kind::ByBlock:
      return "ByBlock";
    case Transparency::Kind::Percent:
      return fmt::format("{}", std::get<Transparency::Percent>(transparency.value).value);
  }
  return "ByLayer";
}

std::string to_text(const Lineweight& lineweight) {
  switch (lineweight.kind()) {
    case Lineweight::Kind::ByLayer:
      return "ByLayer";
    case Lineweight::Kind::ByBlock:
      return "ByBlock";
    case Lineweight::Kind::Default:
      return "Default";
    case Lineweight::Kind::Mm100: {
      const unsigned v = std::get<Lineweight::Mm100>(lineweight.value).value;
      return fmt::format("{}.{:02} mm", v / 100, v % 100);
    }
  }
  return "ByLayer";
}

EntityProps apply(const AttribProps& overrides, EntityProps base) {
  if (overrides.layer) base.layer = *overrides.layer;
  if (overrides.color) base.color = *overrides.color;
  if (overrides.linetype) base.linetype = *overrides.linetype;
  if (overrides.lineweight) base.lineweight = *overrides.lineweight;
  return base;
}

bool has_anno_scale(const EntityProps& props, std::string_view name) {
  for (const AnnoScale& s : props.annoScales) {
    if (ascii_iequals(s.name, name)) return true;
  }
  return false;
}

geom::Affine2 block_to_world(const Insert& insert, geom::Vec2 base) {
  const double c = std::cos(insert.rotation);
  const double s = std::sin(insert.rotation);
  geom::Affine2 t;
  t.a = c * insert.scale.x;
  t.b = s * insert.scale.x;
  t.c = -s * insert.scale.y;
  t.d = c * insert.scale.y;
  t.e = insert.insert.x - (t.a * base.x + t.c * base.y);
  t.f = insert.insert.y - (t.b * base.x + t.d * base.y);
  return t;
}

Table default_table() {
  Table t;
  t.style = "Standard";
  t.textHeight = 0.18;
  t.title = false;
  t.header = false;
  return t;
}

std::string mtext_escape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char ch : text) {
    switch (ch) {
      case '\n':
        out += "\\P";
        break;
      case '\r':
        break;
      case '\\':
        out += "\\\\";
        break;
      case '{':
        out += "\\{";
        break;
      case '}':
        out += "\\}";
        break;
      default:
        out += ch;
    }
  }
  return out;
}

}  // namespace tessary::doc
