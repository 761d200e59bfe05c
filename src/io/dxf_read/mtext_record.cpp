#include "io/dxf_read/mtext_record.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "io/dxf_read/group_queries.hpp"
#include "io/dxf_read/reading.hpp"

namespace tessary::io {

std::string decode_caret_escapes(std::string_view text) {
  if (text.find('^') == std::string_view::npos) return std::string(text);
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '^' && i + 1 < text.size()) {
      const char next = text[i + 1];
      if (next == 'I' || next == 'J' || next == ' ') {
        out.push_back(next == 'I' ? '\t' : next == 'J' ? '\n' : '^');
        ++i;
        continue;
      }
    }
    out.push_back(text[i]);
  }
  return out;
}

namespace {

// The groups before the first group with the code, or all of them.
Groups before_code(Groups groups, int32_t code) {
  for (size_t i = 0; i < groups.size(); ++i)
    if (groups[i].code == code) return groups.first(i);
  return groups;
}

}  // namespace

std::optional<MTextColumnData> read_mtext_columns(Groups groups) {
  const Groups own = before_code(groups, 101);
  const auto* type_group = first_group(own, 75);
  if (!type_group) return std::nullopt;
  const int64_t type = type_group->value.as_int();
  if (type != 1 && type != 2) return std::nullopt;
  MTextColumnData out;
  auto& c = out.columns;
  c.type = type == 1 ? doc::MTextColumnType::Static : doc::MTextColumnType::Dynamic;
  c.heights = column_heights(own, 1000);
  const int64_t count = group_int(own, 76, static_cast<int64_t>(c.heights.size()));
  c.count = static_cast<uint16_t>(std::clamp<int64_t>(count, 1, 1000));
  c.autoHeight = group_int(own, 79) != 0;
  c.flowReversed = group_int(own, 78) != 0;
  c.gutter = std::max(group_real(own, 49), 0.0);
  out.width = std::max(group_real(own, 48), 0.0);
  c.height = group_real(own, 46);
  return out;
}

doc::MText read_mtext_record(Groups groups, double extrusion_z) {
  doc::MText m;
  // The record's own groups come before its columns (75) and embedded
  // object (101) parts.
  const Groups own = before_code(before_code(groups, 75), 101);

  std::string contents;
  for (const auto& g : groups)
    if (g.code == 3) contents += g.value.to_text();
  if (const auto* one = first_group(groups, 1)) contents += one->value.to_text();
  m.contents = decode_caret_escapes(contents);

  const auto columns = read_mtext_columns(groups);
  if (columns) m.columns = columns->columns;

  const auto* dx = first_group(own, 11);
  const auto* dy = first_group(own, 21);
  bool by_direction = false;
  if (dx && dy) {
    const double x = dx->value.as_real(), y = dy->value.as_real();
    if (x != 0.0 || y != 0.0) {
      m.rotation = normalize_angle(std::atan2(y, x));
      by_direction = true;
    }
  }
  if (!by_direction) m.rotation = group_real(own, 50) * DEG_TO_RAD;

  int64_t attach = group_int(groups, 71, 1);
  attach = attach < 2 ? 1 : attach > 9 ? 9 : attach;
  if (extrusion_z < 0.0) {
    m.rotation = normalize_angle(m.rotation + std::numbers::pi);
    if (attach % 3 == 1)
      attach += 2;
    else if (attach % 3 == 0)
      attach -= 2;
  }
  m.attach = static_cast<uint8_t>(attach);
  m.insert = group_point3(groups, 10);
  const double height = group_real(groups, 40, 0.2);
  m.height = height > 1e-9 ? height : 1e-9;
  const double width = group_real(groups, 41);
  m.width = width > 0.0 ? width : columns ? columns->width : 0.0;
  m.style = group_text(groups, 7, default_style_name());
  m.lineSpacing = group_real(groups, 44, 1.0);
  const auto* exact = first_group(groups, 73);
  m.lineSpacingExact = exact && exact->value.as_int() == 2;
  return m;
}

}  // namespace tessary::io
