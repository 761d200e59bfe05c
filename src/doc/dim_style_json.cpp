// The JSON form of a dimension style, driven by one table of its fields in
// declared order (the order of the array form).

#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "doc/dim_style.hpp"
#include "doc/json/codec.hpp"

namespace tessary::doc {

namespace {

using Json = nlohmann::json;
using Member = std::variant<std::string DimStyle::*, double DimStyle::*, uint8_t DimStyle::*,
                            int16_t DimStyle::*, bool DimStyle::*, color::Color DimStyle::*>;

struct Field {
  const char* key;
  Member member;
};

const Field kFields[] = {
    {"name", &DimStyle::name},
    {"scale", &DimStyle::scale},
    {"arrowSize", &DimStyle::arrowSize},
    {"extOffset", &DimStyle::extOffset},
    {"extExtend", &DimStyle::extExtend},
    {"textHeight", &DimStyle::textHeight},
    {"textGap", &DimStyle::textGap},
    {"decimals", &DimStyle::decimals},
    {"angularDecimals", &DimStyle::angularDecimals},
    {"linearFactor", &DimStyle::linearFactor},
    {"textAbove", &DimStyle::textAbove},
    {"textInsideHorizontal", &DimStyle::textInsideHorizontal},
    {"textOutsideHorizontal", &DimStyle::textOutsideHorizontal},
    {"arrowBlock", &DimStyle::arrowBlock},
    {"tickSize", &DimStyle::tickSize},
    {"dimLineColor", &DimStyle::dimLineColor},
    {"extLineColor", &DimStyle::extLineColor},
    {"textColor", &DimStyle::textColor},
    {"textStyle", &DimStyle::textStyle},
    {"post", &DimStyle::post},
    {"centerMark", &DimStyle::centerMark},
    {"zeroSuppression", &DimStyle::zeroSuppression},
    {"linearUnit", &DimStyle::linearUnit},
    {"tolerance", &DimStyle::tolerance},
    {"tolPlus", &DimStyle::tolPlus},
    {"tolMinus", &DimStyle::tolMinus},
    {"baselineSpacing", &DimStyle::baselineSpacing},
    {"annotative", &DimStyle::annotative},
    {"arrowBlock1", &DimStyle::arrowBlock1},
    {"arrowBlock2", &DimStyle::arrowBlock2},
    {"dimLineExtend", &DimStyle::dimLineExtend},
    {"textJust", &DimStyle::textJust},
    {"round", &DimStyle::round},
    {"decimalSeparator", &DimStyle::decimalSeparator},
    {"fractionFormat", &DimStyle::fractionFormat},
    {"limits", &DimStyle::limits},
    {"tolDecimals", &DimStyle::tolDecimals},
    {"tolScale", &DimStyle::tolScale},
    {"tolZeroSuppression", &DimStyle::tolZeroSuppression},
    {"alt", &DimStyle::alt},
    {"altFactor", &DimStyle::altFactor},
    {"altDecimals", &DimStyle::altDecimals},
    {"altPost", &DimStyle::altPost},
    {"altRound", &DimStyle::altRound},
    {"altUnit", &DimStyle::altUnit},
    {"altZeroSuppression", &DimStyle::altZeroSuppression},
    {"angularUnit", &DimStyle::angularUnit},
    {"suppressExt1", &DimStyle::suppressExt1},
    {"suppressExt2", &DimStyle::suppressExt2},
    {"suppressDim1", &DimStyle::suppressDim1},
    {"suppressDim2", &DimStyle::suppressDim2},
    {"fit", &DimStyle::fit},
    {"textInside", &DimStyle::textInside},
    {"suppressOutsideArrows", &DimStyle::suppressOutsideArrows},
    {"forceLineInside", &DimStyle::forceLineInside},
    {"textMove", &DimStyle::textMove},
    {"textVerticalPos", &DimStyle::textVerticalPos},
    {"tolJust", &DimStyle::tolJust},
    {"angularZeroSuppression", &DimStyle::angularZeroSuppression},
    {"arcSymbol", &DimStyle::arcSymbol},
    {"leaderArrowBlock", &DimStyle::leaderArrowBlock},
    {"dimLinetype", &DimStyle::dimLinetype},
    {"extLinetype1", &DimStyle::extLinetype1},
    {"extLinetype2", &DimStyle::extLinetype2},
    {"dimLineweight", &DimStyle::dimLineweight},
    {"extLineweight", &DimStyle::extLineweight},
    {"fixedExt", &DimStyle::fixedExt},
    {"fixedExtLength", &DimStyle::fixedExtLength},
    {"jogAngle", &DimStyle::jogAngle},
};
static_assert(std::size(kFields) == 69);

Json field_json(const DimStyle& style, const Member& member) {
  return std::visit([&](auto ptr) -> Json { return json::to_value(style.*ptr); }, member);
}

std::expected<void, json::Error> read_field(DimStyle& style, const Member& member,
                                            const Json& value) {
  return std::visit([&](auto ptr) { return json::read_value(value, style.*ptr); }, member);
}

}  // namespace

Json DimStyle::to_json_value() const {
  // The value tree keeps its keys in byte order.
  Json out = Json::object();
  for (const Field& f : kFields) out[f.key] = field_json(*this, f.member);
  return out;
}

std::expected<DimStyle, json::Error> DimStyle::from_json_value(const Json& value) {
  DimStyle style = standard();
  if (value.is_object()) {
    for (const Field& f : kFields) {
      const auto it = value.find(f.key);
      if (it == value.end()) continue;
      if (auto ok = read_field(style, f.member, *it); !ok) return std::unexpected(ok.error());
    }
    return style;
  }
  if (value.is_array()) {
    if (value.size() > std::size(kFields)) {
      return std::unexpected(json::invalid_length(value.size(), "fewer elements in array"));
    }
    for (size_t i = 0; i < value.size(); ++i) {
      if (auto ok = read_field(style, kFields[i].member, value[i]); !ok)
        return std::unexpected(ok.error());
    }
    return style;
  }
  return std::unexpected(json::invalid_type(value, "struct DimStyle"));
}

}  // namespace tessary::doc
