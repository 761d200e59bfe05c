#pragma once
// JSON descriptions of the polyline vertex, the table-break settings and the
// table's data link.

#include "doc/json/codec.hpp"
#include "doc/table_break.hpp"
#include "geom/polyline.hpp"

namespace tessary::json {

template <>
struct EnumNames<doc::TableBreakDirection> {
  static constexpr std::array<std::string_view, 3> names{"right", "left", "down"};
};

template <>
struct Fields<geom::LwVertex> {
  static constexpr const char* name = "LwVertex";
  template <class V, class R>
  static void visit(V& v, R& r) {
    v("p", r.p);
    v("bulge", r.bulge);
    v("start_width", r.start_width);
    v("end_width", r.end_width);
  }
};

template <>
struct Fields<doc::TableBreak> {
  static constexpr const char* name = "TableBreak";
  template <class V, class R>
  static void visit(V& v, R& r) {
    v("enabled", r.enabled);
    v("direction", r.direction);
    v("repeatTop", r.repeatTop);
    v("repeatBottom", r.repeatBottom);
    v("height", r.height);
    v("heights", r.heights);
    v("spacing", r.spacing);
    v("offsets", r.offsets);
  }
};

template <>
struct Fields<doc::DataLink> {
  static constexpr const char* name = "DataLink";
  template <class V, class R>
  static void visit(V& v, R& r) {
    v("path", r.path);
    v("startRow", r.startRow);
  }
};

}  // namespace tessary::json
