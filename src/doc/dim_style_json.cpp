// The JSON form of a dimension style, described once in declared order (the
// order of the array form) and read and written through that description.

#include <optional>

#include <nlohmann/json.hpp>

#include "doc/dim_style.hpp"
#include "doc/json/codec.hpp"

namespace tessary::json {

template <>
struct Fields<doc::DimStyle> {
  static constexpr const char* name = "DimStyle";
  template <class V, class S>
  static void visit(V& v, S& s) {
    v("name", s.name);
    v("scale", s.scale);
    v("arrowSize", s.arrowSize);
    v("extOffset", s.extOffset);
    v("extExtend", s.extExtend);
    v("textHeight", s.textHeight);
    v("textGap", s.textGap);
    v("decimals", s.decimals);
    v("angularDecimals", s.angularDecimals);
    v("linearFactor", s.linearFactor);
    v("textAbove", s.textAbove);
    v("textInsideHorizontal", s.textInsideHorizontal);
    v("textOutsideHorizontal", s.textOutsideHorizontal);
    v("arrowBlock", s.arrowBlock);
    v("tickSize", s.tickSize);
    v("dimLineColor", s.dimLineColor);
    v("extLineColor", s.extLineColor);
    v("textColor", s.textColor);
    v("textStyle", s.textStyle);
    v("post", s.post);
    v("centerMark", s.centerMark);
    v("zeroSuppression", s.zeroSuppression);
    v("linearUnit", s.linearUnit);
    v("tolerance", s.tolerance);
    v("tolPlus", s.tolPlus);
    v("tolMinus", s.tolMinus);
    v("baselineSpacing", s.baselineSpacing);
    v("annotative", s.annotative);
    v("arrowBlock1", s.arrowBlock1);
    v("arrowBlock2", s.arrowBlock2);
    v("dimLineExtend", s.dimLineExtend);
    v("textJust", s.textJust);
    v("round", s.round);
    v("decimalSeparator", s.decimalSeparator);
    v("fractionFormat", s.fractionFormat);
    v("limits", s.limits);
    v("tolDecimals", s.tolDecimals);
    v("tolScale", s.tolScale);
    v("tolZeroSuppression", s.tolZeroSuppression);
    v("alt", s.alt);
    v("altFactor", s.altFactor);
    v("altDecimals", s.altDecimals);
    v("altPost", s.altPost);
    v("altRound", s.altRound);
    v("altUnit", s.altUnit);
    v("altZeroSuppression", s.altZeroSuppression);
    v("angularUnit", s.angularUnit);
    v("suppressExt1", s.suppressExt1);
    v("suppressExt2", s.suppressExt2);
    v("suppressDim1", s.suppressDim1);
    v("suppressDim2", s.suppressDim2);
    v("fit", s.fit);
    v("textInside", s.textInside);
    v("suppressOutsideArrows", s.suppressOutsideArrows);
    v("forceLineInside", s.forceLineInside);
    v("textMove", s.textMove);
    v("textVerticalPos", s.textVerticalPos);
    v("tolJust", s.tolJust);
    v("angularZeroSuppression", s.angularZeroSuppression);
    v("arcSymbol", s.arcSymbol);
    v("leaderArrowBlock", s.leaderArrowBlock);
    v("dimLinetype", s.dimLinetype);
    v("extLinetype1", s.extLinetype1);
    v("extLinetype2", s.extLinetype2);
    v("dimLineweight", s.dimLineweight);
    v("extLineweight", s.extLineweight);
    v("fixedExt", s.fixedExt);
    v("fixedExtLength", s.fixedExtLength);
    v("jogAngle", s.jogAngle);
  }
};

}  // namespace tessary::json

namespace tessary::doc {

namespace {

using Json = nlohmann::json;

// Reads the keys an object holds; a key it lacks keeps the value already there.
struct PresentKeysReader {
  json::ReadVisitor keys;
  template <class T>
  void operator()(const char* key, T& x) {
    keys.when(true, key, x);
  }
};

// Reads an array's values into the fields in declared order, as far as it goes.
struct PositionalReader {
  const Json& array;
  size_t next = 0;
  std::optional<json::Error> error;
  template <class T>
  void operator()(const char*, T& x) {
    if (error || next >= array.size()) return;
    if (auto ok = json::read_value(array[next++], x); !ok) error = ok.error();
  }
};

struct FieldCounter {
  size_t count = 0;
  template <class T>
  void operator()(const char*, const T&) {
    ++count;
  }
};

size_t field_count() {
  static const size_t count = [] {
    FieldCounter counter;
    const DimStyle style = DimStyle::standard();
    json::Fields<DimStyle>::visit(counter, style);
    return counter.count;
  }();
  return count;
}

}  // namespace

Json DimStyle::to_json_value() const { return json::to_value(*this); }

std::expected<DimStyle, json::Error> DimStyle::from_json_value(const Json& value) {
  DimStyle style = standard();
  if (value.is_object()) {
    PresentKeysReader reader{{value, std::nullopt}};
    json::Fields<DimStyle>::visit(reader, style);
    if (reader.keys.error) return std::unexpected(*reader.keys.error);
    return style;
  }
  if (value.is_array()) {
    if (value.size() > field_count())
      return std::unexpected(json::invalid_length(value.size(), "fewer elements in array"));
    PositionalReader reader{value, 0, std::nullopt};
    json::Fields<DimStyle>::visit(reader, style);
    if (reader.error) return std::unexpected(*reader.error);
    return style;
  }
  return std::unexpected(json::invalid_type(value, "struct DimStyle"));
}

}  // namespace tessary::doc
