#pragma once
// JSON descriptions of the attribute record with its overrides, multiline
// part and modes, and of the block-reference record.

#include "doc/entity_attrib.hpp"
#include "doc/entity_insert.hpp"
#include "doc/json/codec.hpp"
#include "doc/json/lineweight_json.hpp"
#include "doc/json/text_records.hpp"

namespace tessary::json {

template <>
struct Codec<doc::Lineweight> {
  static Value to_value(const doc::Lineweight& lw) { return lineweight_to_json(lw); }
  static void write(TextWriter& w, const doc::Lineweight& lw) { write_lineweight_json(w, lw); }
  static Status read(const Value& v, doc::Lineweight& lw) {
    return read_into(lw, lineweight_from_json(v));
  }
};

inline bool any_override(const doc::AttribProps& p) {
  return p.layer || p.color || p.linetype || p.lineweight;
}
inline bool any_mode(const doc::AttribModes& m) { return m.verify || m.preset || m.lockPosition; }

template <>
struct Fields<doc::AttribProps> {
  static constexpr const char* name = "AttribProps";
  template <class V, class R>
  static void visit(V& v, R& r) {
    v.when(r.layer.has_value(), "layer", r.layer);
    v.when(r.color.has_value(), "color", r.color);
    v.when(r.linetype.has_value(), "linetype", r.linetype);
    v.when(r.lineweight.has_value(), "lineweight", r.lineweight);
  }
};

template <>
struct Fields<doc::AttribMultiline> {
  static constexpr const char* name = "AttribMultiline";
  template <class V, class R>
  static void visit(V& v, R& r) {
    v("mtext", r.mtext);
    v("readAs", r.readAs);
  }
};

template <>
struct Fields<doc::AttribModes> {
  static constexpr const char* name = "AttribModes";
  template <class V, class R>
  static void visit(V& v, R& r) {
    v("verify", r.verify);
    v("preset", r.preset);
    v("lockPosition", r.lockPosition);
  }
};

template <>
struct Fields<doc::Attrib> {
  static constexpr const char* name = "Attrib";
  template <class V, class R>
  static void visit(V& v, R& r) {
    v("tag", r.tag);
    v("text", r.text);
    v("invisible", r.invisible);
    v("constant", r.constant);
    v("prompt", r.prompt);
    v.when(any_override(r.props), "props", r.props);
    v.when(r.multiline.has_value(), "multiline", r.multiline);
    v.when(any_mode(r.modes), "modes", r.modes);
  }
};

template <>
struct Fields<doc::Insert> {
  static constexpr const char* name = "InsertData";
  template <class V, class R>
  static void visit(V& v, R& r) {
    v("block", r.block);
    v("insert", r.insert);
    v("scale", r.scale);
    v("rotation", r.rotation);
    v("attribs", r.attribs);
    v("cols", r.cols);
    v("rows", r.rows);
    v("colSpacing", r.colSpacing);
    v("rowSpacing", r.rowSpacing);
  }
};

}  // namespace tessary::json
