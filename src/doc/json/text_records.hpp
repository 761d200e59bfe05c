#pragma once
// JSON descriptions of the single-line text, multiline text and column records.

#include "doc/entity_text.hpp"
#include "doc/json/codec.hpp"

namespace tessary::json {

template <>
struct EnumNames<doc::HAlign> {
  static constexpr std::array<std::string_view, 6> names{"left",    "center", "right",
                                                         "aligned", "middle", "fit"};
};
template <>
struct EnumNames<doc::VAlign> {
  static constexpr std::array<std::string_view, 4> names{"baseline", "bottom", "middle", "top"};
};
template <>
struct EnumNames<doc::MTextColumnType> {
  static constexpr std::array<std::string_view, 2> names{"static", "dynamic"};
};

template <>
struct Fields<doc::Text> {
  static constexpr const char* name = "TextData";
  template <class V, class R>
  static void visit(V& v, R& r) {
    v("insert", r.insert);
    v("alignPt", r.alignPt);
    v("height", r.height);
    v("value", r.value);
    v("rotation", r.rotation);
    v("widthFactor", r.widthFactor);
    v("oblique", r.oblique);
    v("style", r.style);
    v("halign", r.halign);
    v("valign", r.valign);
  }
};

template <>
struct Fields<doc::MTextColumns> {
  static constexpr const char* name = "MTextColumns";
  template <class V, class R>
  static void visit(V& v, R& r) {
    v("type", r.type);
    v("count", r.count);
    v("gutter", r.gutter);
    v("height", r.height);
    v("autoHeight", r.autoHeight);
    v.when(!r.heights.empty(), "heights", r.heights);
    v("flowReversed", r.flowReversed);
  }
};

template <>
struct Fields<doc::MText> {
  static constexpr const char* name = "MTextData";
  template <class V, class R>
  static void visit(V& v, R& r) {
    v("insert", r.insert);
    v("height", r.height);
    v("width", r.width);
    v("attach", r.attach);
    v("rotation", r.rotation);
    v("style", r.style);
    v("contents", r.contents);
    v("lineSpacing", r.lineSpacing);
    v("lineSpacingExact", r.lineSpacingExact);
    v.when(r.columns.has_value(), "columns", r.columns);
  }
};

}  // namespace tessary::json
