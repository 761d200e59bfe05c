#include "io/payload/dim_vars.hpp"

#include <cmath>

#include <nlohmann/json.hpp>

#include "color/white_space.hpp"
#include "doc/dim_style.hpp"
#include "doc/json/color_json.hpp"
#include "doc/unicode_text.hpp"
#include "io/dxf_read/handle_text.hpp"

namespace tessary::io {

using K = DimVarKind;

const std::array<DimOverrideCode, 67> DIM_OVERRIDE_CODES = {{
    {3, "post", K::Text},
    {4, "altPost", K::Text},
    {40, "scale", K::Real},
    {41, "arrowSize", K::Real},
    {42, "extOffset", K::Real},
    {43, "baselineSpacing", K::Real},
    {44, "extExtend", K::Real},
    {45, "round", K::Real},
    {46, "dimLineExtend", K::Real},
    {47, "tolPlus", K::Real},
    {48, "tolMinus", K::Real},
    {140, "textHeight", K::Real},
    {141, "centerMark", K::Real},
    {142, "tickSize", K::Real},
    {143, "altFactor", K::Real},
    {144, "linearFactor", K::Real},
    {146, "tolScale", K::Real},
    {147, "textGap", K::Real},
    {148, "altRound", K::Real},
    {71, "tolerance", K::Boolean},
    {72, "limits", K::Boolean},
    {73, "textInsideHorizontal", K::Boolean},
    {74, "textOutsideHorizontal", K::Boolean},
    {75, "suppressExt1", K::Boolean},
    {76, "suppressExt2", K::Boolean},
    {77, "textAbove", K::Integer},
    {78, "zeroSuppression", K::Integer},
    {170, "alt", K::Boolean},
    {171, "altDecimals", K::Integer},
    {176, "dimLineColor", K::Colour},
    {177, "extLineColor", K::Colour},
    {178, "textColor", K::Colour},
    {179, "angularDecimals", K::Integer},
    {271, "decimals", K::Integer},
    {272, "tolDecimals", K::Integer},
    {273, "altUnit", K::Integer},
    {275, "angularUnit", K::Integer},
    {276, "fractionFormat", K::Integer},
    {277, "linearUnit", K::Integer},
    {278, "decimalSeparator", K::Separator},
    {280, "textJust", K::Integer},
    {284, "tolZeroSuppression", K::Integer},
    {285, "altZeroSuppression", K::Integer},
    {340, "textStyle", K::TextStyle},
    {342, "arrowBlock", K::ArrowBlock},
    {343, "arrowBlock1", K::ArrowBlock},
    {344, "arrowBlock2", K::ArrowBlock},
    {49, "fixedExtLength", K::Real},
    {50, "jogAngle", K::Angle},
    {79, "angularZeroSuppression", K::Integer},
    {90, "arcSymbol", K::Integer},
    {145, "textVerticalPos", K::Real},
    {172, "forceLineInside", K::Boolean},
    {174, "textInside", K::Boolean},
    {175, "suppressOutsideArrows", K::Boolean},
    {279, "textMove", K::Integer},
    {281, "suppressDim1", K::Boolean},
    {282, "suppressDim2", K::Boolean},
    {283, "tolJust", K::Integer},
    {289, "fit", K::Integer},
    {290, "fixedExt", K::Boolean},
    {341, "leaderArrowBlock", K::ArrowBlock},
    {345, "dimLinetype", K::Linetype},
    {346, "extLinetype1", K::Linetype},
    {347, "extLinetype2", K::Linetype},
    {371, "dimLineweight", K::Integer},
    {372, "extLineweight", K::Integer},
}};

const DimOverrideCode* dim_override_field_for_code(int64_t code) {
  for (const auto& row : DIM_OVERRIDE_CODES)
    if (row.code == code) return &row;
  return nullptr;
}

const DimOverrideCode* dim_override_row_for_field(std::string_view field) {
  for (const auto& row : DIM_OVERRIDE_CODES)
    if (row.field == field) return &row;
  return nullptr;
}

namespace {

using Json = nlohmann::ordered_json;

std::optional<Json> name_by_handle(const dxf::DxfGroup& g, const DxfImportContext::Map* map,
                                   bool empty_or_zero_is_default) {
  const std::string key = key_text(g.value.to_text());
  if (empty_or_zero_is_default && (key.empty() || key == "0")) return Json("");
  if (!map) return std::nullopt;
  const std::string* name = DxfImportContext::find(*map, key);
  if (!name) return std::nullopt;
  return Json(*name);
}

std::optional<Json> read_value(DimVarKind kind, const dxf::DxfGroup& g,
                               const DimVarNameMaps& maps) {
  switch (kind) {
    case K::Real:
      return Json(g.value.as_real());
    case K::Integer:
      return Json(g.value.as_int());
    case K::Boolean:
      return Json(g.value.as_int() != 0);
    case K::Text:
      return Json(g.value.to_text());
    case K::Colour: {
      const int64_t v = g.value.as_int();
      if (v < INT16_MIN || v > INT16_MAX) return std::nullopt;
      const color::Color c = v == 0               ? color::Color::by_block()
                             : v >= 1 && v <= 255 ? color::Color::index(static_cast<uint8_t>(v))
                                                  : color::Color::by_layer();
      return Json(json::color_to_json(c));
    }
    case K::Separator: {
      const int64_t v = g.value.as_int();
      if (v < 32 || (v >= 127 && v <= 159) || v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF))
        return std::nullopt;
      std::string s;
      doc::append_utf8(s, static_cast<char32_t>(v));
      return Json(s);
    }
    case K::TextStyle:
      return name_by_handle(g, maps.text_styles, false);
    case K::ArrowBlock:
      return name_by_handle(g, maps.block_records, true);
    case K::Linetype:
      return name_by_handle(g, maps.linetypes, true);
    case K::Angle: {
      const double deg = g.value.as_real() * 57.29577951308232;
      return Json(std::round(deg * 1e9) / 1e9);
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<doc::JsonValue> read_dim_override_value(DimVarKind kind, const dxf::DxfGroup& value,
                                                      const DimVarNameMaps& maps) {
  auto v = read_value(kind, value, maps);
  if (!v) return std::nullopt;
  return doc::JsonValue(std::move(*v));
}

std::optional<std::pair<std::string, doc::JsonValue>> normalize_dim_override(
    std::string_view field, const doc::JsonValue& value) {
  const auto canonical = doc::DimStyle::field_from_name(field);
  if (!canonical) return std::nullopt;
  nlohmann::json style = doc::DimStyle::standard().to_json_value();
  style[std::string(*canonical)] = nlohmann::json(value.get());
  const auto read = doc::DimStyle::from_json_value(style);
  if (!read) return std::nullopt;
  const nlohmann::json back = read->to_json_value();
  const auto it = back.find(std::string(*canonical));
  if (it == back.end()) return std::nullopt;
  return std::pair(std::string(*canonical), doc::JsonValue(Json(*it)));
}

doc::DimOverrides read_dimstyle_overrides(Groups content, const DimVarNameMaps& maps) {
  doc::DimOverrides out;
  size_t budget = 8192;
  size_t i = 0;
  while (i < content.size() && budget > 0) {
    if (content[i].code != 1070) {
      --budget;
      ++i;
      continue;
    }
    if (i + 1 >= content.size() || budget < 2) break;
    const int64_t code = content[i].value.as_int();
    const dxf::DxfGroup& value_group = content[i + 1];
    budget -= 2;
    i += 2;
    if (code < INT32_MIN || code > INT32_MAX) continue;
    const DimOverrideCode* row = dim_override_field_for_code(code);
    if (!row) continue;
    const auto value = read_dim_override_value(row->kind, value_group, maps);
    if (!value) continue;
    auto normal = normalize_dim_override(row->field, *value);
    if (!normal) continue;
    out.insert_or_assign(std::move(normal->first), std::move(normal->second));
  }
  return out;
}

std::optional<dxf::DxfValue> dim_override_to_dxf_value(DimVarKind kind, const doc::JsonValue& value,
                                                       const DimVarHandleLookups& lookups) {
  const Json& v = value.get();
  switch (kind) {
    case K::Real:
      if (!v.is_number()) return std::nullopt;
      if (!std::isfinite(v.get<double>())) return std::nullopt;
      return dxf::DxfValue::real(v.get<double>());
    case K::Integer:
      if (v.is_number_unsigned() && v.get<uint64_t>() <= uint64_t(INT64_MAX))
        return dxf::DxfValue::integer(static_cast<int64_t>(v.get<uint64_t>()));
      if (v.is_number_integer()) return dxf::DxfValue::integer(v.get<int64_t>());
      return std::nullopt;
    case K::Boolean:
      if (!v.is_boolean()) return std::nullopt;
      return dxf::DxfValue::integer(v.get<bool>() ? 1 : 0);
    case K::Text:
      if (!v.is_string()) return std::nullopt;
      return dxf::DxfValue::text(v.get_ref<const std::string&>());
    case K::Colour: {
      const auto c = json::color_from_json(nlohmann::json(v));
      if (!c) return std::nullopt;
      if (c->is_by_block()) return dxf::DxfValue::integer(0);
      if (c->is_by_layer()) return dxf::DxfValue::integer(256);
      if (const auto i = c->index_value()) return dxf::DxfValue::integer(*i);
      if (const auto rgb = c->rgb_value())
        return dxf::DxfValue::integer(color::Color::nearest_index(*rgb));
      return std::nullopt;
    }
    case K::Separator: {
      if (!v.is_string()) return std::nullopt;
      const std::string& s = v.get_ref<const std::string&>();
      if (s.empty()) return dxf::DxfValue::integer(46);
      const auto chars = doc::decode_utf8(s);
      return dxf::DxfValue::integer(static_cast<int64_t>(chars.front()));
    }
    case K::TextStyle: {
      if (!v.is_string() || !lookups.text_style) return std::nullopt;
      const auto h = lookups.text_style(v.get_ref<const std::string&>());
      if (!h) return std::nullopt;
      return dxf::DxfValue::text(*h);
    }
    case K::ArrowBlock: {
      if (!v.is_string()) return std::nullopt;
      const std::string& s = v.get_ref<const std::string&>();
      if (is_blank(s)) return dxf::DxfValue::text("0");
      if (!lookups.block_record) return std::nullopt;
      const auto h = lookups.block_record(s);
      if (!h) return std::nullopt;
      return dxf::DxfValue::text(*h);
    }
    case K::Linetype: {
      if (!v.is_string() || is_blank(v.get_ref<const std::string&>()) || !lookups.linetype)
        return std::nullopt;
      const auto h = lookups.linetype(v.get_ref<const std::string&>());
      if (!h) return std::nullopt;
      return dxf::DxfValue::text(*h);
    }
    case K::Angle:
      if (!v.is_number()) return std::nullopt;
      return dxf::DxfValue::real(v.get<double>() * 0.017453292519943295);
  }
  return std::nullopt;
}

}  // namespace tessary::io
