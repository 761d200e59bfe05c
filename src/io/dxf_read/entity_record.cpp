#include "io/dxf_read/entity_record.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "color/white_space.hpp"
#include "geom/affine.hpp"
#include "io/dxf_read/group_queries.hpp"
#include "io/dxf_read/mtext_record.hpp"
#include "io/dxf_read/reading.hpp"
#include "io/payload/app_xdata.hpp"

namespace tessary::io {

doc::SharedString SharedNames::get(std::string_view text) {
  const auto it = names_.find(text);
  if (it != names_.end()) return it->second;
  doc::SharedString s(text);
  names_.emplace(std::string(text), s);
  return s;
}

geom::Point3 ocs_point_to_wcs(const geom::Point3& normal, const geom::Point3& p) {
  if (std::fabs(normal.x) <= 1e-12 && std::fabs(normal.y) <= 1e-12 &&
      std::fabs(normal.z - 1.0) <= 1e-12)
    return p;
  const geom::Matrix4 m = geom::ocs_to_world_matrix(normal);
  return {m.at(0, 0) * p.x + m.at(0, 1) * p.y + m.at(0, 2) * p.z,
          m.at(1, 0) * p.x + m.at(1, 1) * p.y + m.at(1, 2) * p.z,
          m.at(2, 0) * p.x + m.at(2, 1) * p.y + m.at(2, 2) * p.z};
}

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

color::Color color_from_62(int64_t v) {
  if (v < 0) return color::Color::by_layer();
  const auto low = static_cast<uint16_t>(v & 0xFFFF);
  if (low == 0) return color::Color::by_block();
  if (low <= 255) return color::Color::index(static_cast<uint8_t>(low));
  return color::Color::by_layer();
}

color::Color true_color(int64_t v) {
  return color::Color::rgb(static_cast<uint8_t>((v >> 16) & 0xFF),
                           static_cast<uint8_t>((v >> 8) & 0xFF), static_cast<uint8_t>(v & 0xFF));
}

doc::Lineweight lineweight_from_370(int64_t v) {
  const auto low = static_cast<uint16_t>(v & 0xFFFF);
  if (low == 65533) return doc::Lineweight::default_width();
  if (low == 65534) return doc::Lineweight::by_block();
  if (low <= 211) return doc::Lineweight::mm100(low);
  return doc::Lineweight::by_layer();
}

doc::Transparency transparency_from_440(int64_t v) {
  const auto type = static_cast<uint8_t>((v >> 24) & 0xFF);
  const auto alpha = static_cast<int>(v & 0xFF);
  if (type == 2) {
    const int percent = 100 - (alpha * 100 + 127) / 255;
    return doc::Transparency::percent(static_cast<uint8_t>(std::min(percent, 90)));
  }
  if (type == 1) return doc::Transparency::by_block();
  return doc::Transparency::by_layer();
}

doc::Line read_line(Groups g) { return {group_point3(g, 10), group_point3(g, 11)}; }

doc::Point read_point(Groups g) { return {group_point3(g, 10), group_real(g, 50) * DEG_TO_RAD}; }

doc::Circle read_circle(Groups g, const doc::EntityProps& props) {
  return {ocs_point_to_wcs(props.extrusion, group_point3(g, 10)),
          std::fabs(group_real(g, 40, 1.0))};
}

doc::Arc read_arc(Groups g, const doc::EntityProps& props) {
  doc::Arc a;
  a.center = ocs_point_to_wcs(props.extrusion, group_point3(g, 10));
  a.radius = std::fabs(group_real(g, 40, 1.0));
  a.start = group_real(g, 50) * DEG_TO_RAD;
  const auto* end = first_group(g, 51);
  a.end = end ? end->value.as_real() * DEG_TO_RAD : kTwoPi;
  if (props.extrusion.z < 0.0) {
    const double start = a.start;
    a.start = normalize_angle(std::numbers::pi - a.end);
    a.end = normalize_angle(std::numbers::pi - start);
  }
  return a;
}

doc::Ellipse read_ellipse(Groups g, const doc::EntityProps& props) {
  doc::Ellipse e;
  e.center = group_point3(g, 10);
  e.major = group_point3(g, 11);
  e.ratio = std::clamp(group_real(g, 40, 1.0), 1e-9, 1.0);
  e.start = group_real(g, 41);
  e.end = group_real(g, 42, kTwoPi);
  if (props.extrusion.z < 0.0) {
    const double span = normalize_angle(e.end - e.start);
    if (std::isfinite(span) && span > 1e-9 && span < kTwoPi && kTwoPi - span > 1e-9) {
      const double start = e.start;
      e.start = normalize_angle(-e.end);
      e.end = normalize_angle(-start);
    }
  }
  return e;
}

template <class R>
R read_ray_line(Groups g) {
  R r;
  r.base = group_point3(g, 10);
  r.dir = group_point3(g, 11);
  return r;
}

doc::LwPolyline read_lwpolyline(Groups g, const doc::EntityProps& props) {
  doc::LwPolyline pl;
  bool pending = false;
  geom::LwVertex v;
  int64_t flags = 0;
  bool flags_seen = false;
  bool width_seen = false, elevation_seen = false;
  for (const auto& group : g) {
    switch (group.code) {
      case 10:
        if (pending) pl.vertices.push_back(v);
        v = geom::LwVertex{{group.value.as_real(), 0.0}, 0.0, 0.0, 0.0};
        pending = true;
        break;
      case 20:
        if (pending) v.p.y = group.value.as_real();
        break;
      case 40:
        if (pending) v.start_width = group.value.as_real();
        break;
      case 41:
        if (pending) v.end_width = group.value.as_real();
        break;
      case 42:
        if (pending) v.bulge = group.value.as_real();
        break;
      case 70:
        if (!flags_seen) flags = group.value.as_int();
        flags_seen = true;
        break;
      case 43:
        if (!width_seen) pl.const_width = group.value.as_real();
        width_seen = true;
        break;
      case 38:
        if (!elevation_seen) pl.elevation = group.value.as_real();
        elevation_seen = true;
        break;
      default:
        break;
    }
  }
  if (pending) pl.vertices.push_back(v);
  pl.closed = (flags & 1) != 0;
  pl.plinegen = (flags & 128) != 0;
  if (props.extrusion.z < 0.0) {
    for (auto& vertex : pl.vertices) {
      vertex.p.x = -vertex.p.x;
      vertex.bulge = -vertex.bulge;
    }
  }
  return pl;
}

// The first 1000 text of the system's extended data equal (trimmed) to `word`.
bool has_app_word(Groups g, std::string_view word) {
  for (const auto& group : xdata_for_app(g, APP_NAME))
    if (group.code == 1000 && color::trim_white_space(group.value.to_text()) == word) return true;
  return false;
}

template <class S>
S read_solid(Groups g, const doc::EntityProps& props) {
  S s;
  const bool has_13 = first_group(g, 13) != nullptr;
  for (int i = 0; i < 4; ++i) {
    const int code = i < 3 ? 10 + i : (has_13 ? 13 : 12);
    s.corners[size_t(i)] = ocs_point_to_wcs(props.extrusion, group_point3(g, code));
  }
  return s;
}

doc::Face3d read_face3d(Groups g) {
  doc::Face3d f;
  for (int i = 0; i < 4; ++i) f.corners[size_t(i)] = group_point3(g, 10 + i);
  f.hidden_edges = static_cast<uint8_t>(group_int(g, 70) & 0xFF);
  return f;
}

doc::Insert read_insert(Groups g, const doc::EntityProps& props) {
  doc::Insert ins;
  ins.block = group_text(g, 2);
  ins.insert = group_point3(g, 10);
  ins.scale = {group_real(g, 41, 1.0), group_real(g, 42, 1.0), group_real(g, 43, 1.0)};
  ins.rotation = group_real(g, 50) * DEG_TO_RAD;
  const auto count = [&](int32_t code) {
    const int64_t n = group_int(g, code, 1);
    return static_cast<uint32_t>(n < 2 ? 1 : n >= 10000 ? 10000 : n);
  };
  ins.cols = count(70);
  ins.rows = count(71);
  ins.colSpacing = group_real(g, 44);
  ins.rowSpacing = group_real(g, 45);
  const auto& n = props.extrusion;
  if (n.z < 0.0 && std::hypot(n.x, n.y) <= 0.001 * std::fabs(n.z)) {
    ins.insert = ocs_point_to_wcs(n, ins.insert);
    ins.scale.x = -ins.scale.x;
    ins.rotation = -ins.rotation;
    ins.colSpacing = -ins.colSpacing;
  }
  return ins;
}

// The groups before the first 101 and the groups after it.
std::pair<Groups, Groups> split_at_101(Groups g) {
  for (size_t i = 0; i < g.size(); ++i)
    if (g[i].code == 101) return {g.first(i), g.subspan(i + 1)};
  return {g, {}};
}

doc::Attrib read_attdef(Groups g, const doc::EntityProps& props) {
  const auto [own, embedded] = split_at_101(g);
  doc::Attrib a;
  a.text = read_text_properties(own);
  a.tag = group_text(own, 2);
  a.prompt = group_text(own, 3);
  const auto flags = static_cast<uint8_t>(group_int(own, 70) & 0xFF);
  a.invisible = flags & 1;
  a.constant = flags & 2;
  a.modes = read_attribute_extra_flags(own);
  if (!embedded.empty()) {
    doc::MText m = read_mtext_record(embedded, props.extrusion.z);
    a.multiline = doc::AttribMultiline{std::move(m), {}};
  }
  return a;
}

doc::Unknown read_proxy(std::string_view type_name, Groups g) {
  doc::Unknown u;
  u.dxf_type = std::string(type_name);
  u.tags.reserve(g.size());
  for (const auto& group : g) u.tags.push_back(doc::RawTag{group.code, group.value.to_text()});
  return u;
}

}  // namespace

doc::AttribModes read_attribute_extra_flags(Groups g) {
  doc::AttribModes modes;
  const int64_t flags = group_int(g, 70);
  modes.verify = flags & 4;
  modes.preset = flags & 8;
  size_t from = 0;
  for (size_t i = 0; i < g.size(); ++i) {
    if (g[i].code == 100 &&
        color::trim_white_space(g[i].value.to_text()).starts_with("AcDbAttribute")) {
      from = i + 1;
      break;
    }
  }
  size_t tag = g.size();
  for (size_t i = from; i < g.size(); ++i) {
    if (g[i].code == 2) {
      tag = i;
      break;
    }
  }
  for (size_t i = tag + 1; i < g.size(); ++i) {
    if (g[i].code == 280 && g[i].value.as_int() != 0) {
      modes.lockPosition = true;
      break;
    }
  }
  return modes;
}

doc::EntityProps read_entity_properties(Groups groups, SharedNames* names) {
  doc::EntityProps p;
  const auto name = [&](const dxf::DxfGroup& g) {
    if (names && g.value.is_text()) return names->get(g.value.text_view());
    return doc::SharedString(g.value.to_text());
  };
  // One walk; every property takes the first group of its code.
  uint32_t seen = 0;
  const auto first = [&](int bit) {
    const bool was = seen & (1u << bit);
    seen |= 1u << bit;
    return !was;
  };
  bool has_420 = false;
  for (const auto& g : groups) {
    switch (g.code) {
      case 8:
        if (first(0)) p.layer = name(g);
        break;
      case 6:
        if (first(1)) p.linetype = name(g);
        break;
      case 48:
        if (first(2)) {
          const double s = g.value.as_real();
          if (s > 0.0) p.ltscale = s;
        }
        break;
      case 39:
        if (first(3)) p.thickness = g.value.as_real();
        break;
      case 210:
        if (first(4)) p.extrusion.x = g.value.as_real();
        break;
      case 220:
        if (first(5)) p.extrusion.y = g.value.as_real();
        break;
      case 230:
        if (first(6)) p.extrusion.z = g.value.as_real();
        break;
      case 370:
        if (first(7)) p.lineweight = lineweight_from_370(g.value.as_int());
        break;
      case 62:
        if (first(8) && !has_420) p.color = color_from_62(g.value.as_int());
        break;
      case 420:
        if (first(9)) {
          p.color = true_color(g.value.as_int());
          has_420 = true;
        }
        break;
      case 440:
        if (first(10)) p.transparency = transparency_from_440(g.value.as_int());
        break;
      case 60:
        if (first(11)) p.visible = g.value.as_int() != 1;
        break;
      default:
        break;
    }
  }
  return p;
}

doc::Text read_text_properties(Groups g) {
  doc::Text t;
  const int64_t h = group_int(g, 72);
  t.halign = static_cast<doc::HAlign>(h >= 0 && h <= 5 ? h : 0);
  const auto* g73 = first_group(g, 73);
  const int64_t vv = g73 ? g73->value.as_int() : group_int(g, 74);
  t.valign = static_cast<doc::VAlign>(vv >= 1 && vv <= 3 ? vv : 0);
  t.insert = group_point3(g, 10);
  const bool has_11 = first_group(g, 11) != nullptr;
  const bool default_just = t.halign == doc::HAlign::Left && t.valign == doc::VAlign::Baseline;
  if (has_11 && !default_just) t.alignPt = group_point3(g, 11);
  const double height = group_real(g, 40, 0.2);
  t.height = height < 1e-9 ? 1e-9 : height;
  t.value = group_text(g, 1);
  t.rotation = group_real(g, 50) * DEG_TO_RAD;
  t.widthFactor = group_real(g, 41, 1.0);
  t.oblique = group_real(g, 51) * DEG_TO_RAD;
  t.style = group_text(g, 7, default_style_name());

  // Text seen from below becomes upright text in world coordinates.
  const auto* z = first_group(g, 230);
  if (!z || !std::isfinite(z->value.as_real()) || z->value.as_real() >= 0.0) return t;
  const geom::Point3 normal{group_real(g, 210), group_real(g, 220), z->value.as_real()};
  const geom::Point3 t10 = ocs_point_to_wcs(normal, t.insert);
  const geom::Point3 t11 = ocs_point_to_wcs(normal, group_point3(g, 11));
  t.rotation = std::isfinite(t.rotation) ? normalize_angle(-t.rotation) : 0.0;
  const bool vertical = t.valign != doc::VAlign::Baseline;
  switch (t.halign) {
    case doc::HAlign::Left:
      t.halign = doc::HAlign::Right;
      t.insert = t10;
      t.alignPt = (has_11 && vertical) ? t11 : t10;
      break;
    case doc::HAlign::Center:
    case doc::HAlign::Middle:
      t.insert = t10;
      t.alignPt = has_11 ? std::optional(t11) : std::nullopt;
      break;
    case doc::HAlign::Right:
      t.halign = doc::HAlign::Left;
      t.insert = has_11 ? t11 : t10;
      t.alignPt = vertical ? std::optional(t.insert) : std::nullopt;
      break;
    case doc::HAlign::Aligned:
    case doc::HAlign::Fit:
      t.insert = has_11 ? t11 : t10;
      t.alignPt = t10;
      break;
  }
  return t;
}

std::optional<ConvertedRecord> convert_entity_record(std::string_view type_name, Groups groups,
                                                     SharedNames* names) {
  if (type_name == "VIEWPORT" && is_paper_view_viewport(groups)) return std::nullopt;
  doc::EntityProps props = read_entity_properties(groups, names);
  const auto done = [&](doc::EntityKind kind) {
    return std::optional<ConvertedRecord>(ConvertedRecord{std::move(props), std::move(kind)});
  };
  if (type_name == "LINE") return done(read_line(groups));
  if (type_name == "CIRCLE") return done(read_circle(groups, props));
  if (type_name == "ARC") return done(read_arc(groups, props));
  if (type_name == "LWPOLYLINE") {
    // Regions are written as polylines; until they are read as regions
    // the pieces are kept whole as the records they are.
    if (has_app_word(groups, "REGIONPART") || has_app_word(groups, "REGION"))
      return done(read_proxy(type_name, groups));
    return done(read_lwpolyline(groups, props));
  }
  if (type_name == "TEXT") return done(read_text_properties(groups));
  if (type_name == "POINT") return done(read_point(groups));
  if (type_name == "INSERT") return done(read_insert(groups, props));
  if (type_name == "ELLIPSE") return done(read_ellipse(groups, props));
  if (type_name == "RAY") return done(read_ray_line<doc::Ray>(groups));
  if (type_name == "XLINE") return done(read_ray_line<doc::XLine>(groups));
  if (type_name == "SOLID") return done(read_solid<doc::Solid>(groups, props));
  if (type_name == "TRACE") return done(read_solid<doc::Trace>(groups, props));
  if (type_name == "3DFACE") return done(read_face3d(groups));
  if (type_name == "MTEXT") return done(read_mtext_record(groups, props.extrusion.z));
  if (type_name == "ATTDEF") return done(read_attdef(groups, props));
  return done(read_proxy(type_name, groups));
}

}  // namespace tessary::io
