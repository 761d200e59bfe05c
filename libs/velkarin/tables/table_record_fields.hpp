#pragma once
// The field descriptions of the symbol-table records and of the block and
// viewport-entity control objects (see io/record_fields.hpp for what an
// entry means and how walkers use it). Entries stand in DWG file order;
// DXF groups are those of the record's TABLES entry.

#include <algorithm>

#include "velkarin/io/record_fields.hpp"
#include "velkarin/tables/dwg_table_records.hpp"

namespace velkarin {

// ---- hooks ------------------------------------------------------------------

// The flags of the entry prefix that follows the name of every table record:
// before R2007 B referenced, BS external-reference index (resolved when it is
// 256) and B external-reference dependent; from R2007 one BS, 256 meaning
// resolved and dependent. Fills whichever of `referenced`, `xref_resolved`
// and `xref_dependent` the record keeps.
struct EntryFlags {
  static constexpr HookInfo info{"entry flags"};
};
// The same flags in the pre-R2007 form whatever the version (viewport-entity
// records).
struct EntryFlagsR13 {
  static constexpr HookInfo info{"entry flags (R13 form)"};
};
// From R2000 one BS packs a layer's frozen (1), off (2), frozen in new
// viewports (4), locked (8) and plot (16) bits and its lineweight index
// (bits 5 to 9).
struct LayerFlagWord {
  static constexpr HookInfo info{"layer flag word", since(DwgVersion::AC1015)};
};
// The texts of a linetype's text dashes: a 256-byte area before R2007 (always
// present), a 512-byte UTF-16 area from R2007 (only when a dash has text);
// each text dash finds its text at the offset in its shape number.
struct LineTypeTextArea {
  static constexpr HookInfo info{"linetype text area"};
};

// Whether a block record lists its own entities (not an external reference,
// not overlaid).
inline bool owns_entities(const DwgBlockRecord& r) { return !r.is_xref && !r.is_overlaid; }

// ---- descriptions -------------------------------------------------------------

template <>
struct RecordFields<DwgLayerRecord> {
  static constexpr std::string_view name = "LAYER";
  template <class V, class R>
  static void visit(V& v, R& r) {
    using namespace fields;
    using enum DwgVersion;
    v(r.name, TV{"name", kAllVersions, {2}});
    v.hook(r, EntryFlags{});
    v(r.xref_dependent, Packed{"xref_dependent", kAllVersions, {70, 16}});
    v(r.frozen, B{"frozen", until(AC1014), {70, 1}});
    v(r.off, B{"off", until(AC1014)});  // DXF: a negative colour number
    v(r.frozen_in_new_viewports, B{"frozen_in_new_viewports", until(AC1014), {70, 2}});
    v(r.locked, B{"locked", until(AC1014), {70, 4}});
    v.hook(r, LayerFlagWord{});
    v(r.plot, Packed{"plot", since(AC1015), {290}});
    v(r.lineweight, Packed{"lineweight", since(AC1015), {370, 0, since(AC1015)}});
    v(r.color, CMC{"color", kAllVersions, {62}});
    v(r.xref_block, H{"xref_block"});
    v(r.plot_style, H{"plot_style", since(AC1015), {390, 0, since(AC1015)}});
    v(r.material, H{"material", since(AC1021), {347, 0, since(AC1021)}});
    v(r.linetype, H{"linetype", kAllVersions, {6}});
    v(r.trailing_handle, H{"trailing_handle", since(AC1027)});
  }
};

template <>
struct RecordFields<DwgLineTypeDash> {
  static constexpr std::string_view name = "LTYPE dash";
  template <class V, class R>
  static void visit(V& v, R& r) {
    using namespace fields;
    v(r.length, BD{"length", kAllVersions, {49}});
    v(r.shape_number, BS{"shape_number", kAllVersions, {75}});
    v(r.x_offset, RD{"x_offset", kAllVersions, {44}});
    v(r.y_offset, RD{"y_offset", kAllVersions, {45}});
    v(r.scale, BD{"scale", kAllVersions, {46}});
    v(r.rotation, BD{"rotation", kAllVersions, {50}});
    v(r.shape_flags, BS{"shape_flags", kAllVersions, {74}});
    v(r.text, Packed{"text", kAllVersions, {9}});
  }
};

template <>
struct RecordFields<DwgLineTypeRecord> {
  static constexpr std::string_view name = "LTYPE";
  template <class V, class R>
  static void visit(V& v, R& r) {
    using namespace fields;
    v(r.name, TV{"name", kAllVersions, {2}});
    v.hook(r, EntryFlags{});
    v(r.xref_dependent, Packed{"xref_dependent", kAllVersions, {70, 16}});
    v(r.description, TV{"description", kAllVersions, {3}});
    v(r.pattern_length, BD{"pattern_length", kAllVersions, {40}});
    v(r.alignment, RC{"alignment", kAllVersions, {72}});
    v.records(r.dashes, RC{"dash_count", kAllVersions, {73}});
    v.hook(r, LineTypeTextArea{});
    v(r.xref_block, H{"xref_block"});
    v.list(r.shape_files, H{"shape_file", kAllVersions, {340}}, r.dashes.size());
  }
};

template <>
struct RecordFields<DwgTextStyleRecord> {
  static constexpr std::string_view name = "STYLE";
  template <class V, class R>
  static void visit(V& v, R& r) {
    using namespace fields;
    v(r.name, TV{"name", kAllVersions, {2}});
    v.hook(r, EntryFlags{});
    v(r.xref_dependent, Packed{"xref_dependent", kAllVersions, {70, 16}});
    v(r.vertical, B{"vertical", kAllVersions, {70, 4}});
    v(r.shape_file, B{"shape_file", kAllVersions, {70, 1}});
    v(r.fixed_height, BD{"fixed_height", kAllVersions, {40}});
    v(r.width_factor, BD{"width_factor", kAllVersions, {41}});
    v(r.oblique_angle, BD{"oblique_angle", kAllVersions, {50}});
    v(r.generation_flags, RC{"generation_flags", kAllVersions, {71}});
    v(r.last_height, BD{"last_height", kAllVersions, {42}});
    v(r.font_file, TV{"font_file", kAllVersions, {3}});
    v(r.big_font_file, TV{"big_font_file", kAllVersions, {4}});
    v(r.xref_block, H{"xref_block"});
  }
};

template <>
struct RecordFields<DwgAppIdRecord> {
  static constexpr std::string_view name = "APPID";
  template <class V, class R>
  static void visit(V& v, R& r) {
    using namespace fields;
    v(r.name, TV{"name", kAllVersions, {2}});
    v.hook(r, EntryFlags{});
    v(r.unknown_byte, RC{"unknown_byte"});
    v(r.xref_block, H{"xref_block"});
  }
};

// The referenced, resolved and dependent flags kept by the records that keep
// all three.
template <class V, class R>
void visit_entry_flags(V& v, R& r) {
  using namespace fields;
  v.hook(r, EntryFlags{});
  v(r.referenced, Packed{"referenced", kAllVersions, {70, 64}});
  v(r.xref_resolved, Packed{"xref_resolved", kAllVersions, {70, 32}});
  v(r.xref_dependent, Packed{"xref_dependent", kAllVersions, {70, 16}});
}

template <>
struct RecordFields<DwgDimStyleRecord> {
  static constexpr std::string_view name = "DIMSTYLE";
  template <class V, class R>
  static void visit(V& v, R& r) {
    using namespace fields;
    using enum DwgVersion;
    constexpr Versions r13 = between(AC1012, AC1014);
    constexpr Versions r2000 = since(AC1015);
    constexpr Versions r2007 = since(AC1021);
    constexpr Versions r2010 = since(AC1024);
    v(r.name, TV{"name", kAllVersions, {2}});
    visit_entry_flags(v, r);

    // R13 and R14.
    v(r.dimtol, B{"DIMTOL", r13});
    v(r.dimlim, B{"DIMLIM", r13});
    v(r.dimtih, B{"DIMTIH", r13});
    v(r.dimtoh, B{"DIMTOH", r13});
    v(r.dimse1, B{"DIMSE1", r13});
    v(r.dimse2, B{"DIMSE2", r13});
    v(r.dimalt, B{"DIMALT", r13});
    v(r.dimtofl, B{"DIMTOFL", r13});
    v(r.dimsah, B{"DIMSAH", r13});
    v(r.dimtix, B{"DIMTIX", r13});
    v(r.dimsoxd, B{"DIMSOXD", r13});
    v(r.dimaltd, RC{"DIMALTD", r13});
    v(r.dimzin, RC{"DIMZIN", r13});
    v(r.dimsd1, B{"DIMSD1", r13});
    v(r.dimsd2, B{"DIMSD2", r13});
    v(r.dimtolj, RC{"DIMTOLJ", r13});
    v(r.dimjust, RC{"DIMJUST", r13});
    v(r.dimfit, RC{"DIMFIT", r13, {287}});
    v(r.dimupt, B{"DIMUPT", r13});
    v(r.dimtzin, RC{"DIMTZIN", r13});
    v(r.dimaltz, RC{"DIMALTZ", r13});
    v(r.dimalttz, RC{"DIMALTTZ", r13});
    v(r.dimtad, RC{"DIMTAD", r13});
    v(r.dimunit, BS{"DIMUNIT", r13, {270}});
    v(r.dimaunit, BS{"DIMAUNIT", r13});
    v(r.dimdec, BS{"DIMDEC", r13});
    v(r.dimtdec, BS{"DIMTDEC", r13});
    v(r.dimaltu, BS{"DIMALTU", r13});
    v(r.dimalttd, BS{"DIMALTTD", r13});
    v(r.dimscale, BD{"DIMSCALE", r13});
    v(r.dimasz, BD{"DIMASZ", r13});
    v(r.dimexo, BD{"DIMEXO", r13});
    v(r.dimdli, BD{"DIMDLI", r13});
    v(r.dimexe, BD{"DIMEXE", r13});
    v(r.dimrnd, BD{"DIMRND", r13});
    v(r.dimdle, BD{"DIMDLE", r13});
    v(r.dimtp, BD{"DIMTP", r13});
    v(r.dimtm, BD{"DIMTM", r13});
    v(r.dimtxt, BD{"DIMTXT", r13});
    v(r.dimcen, BD{"DIMCEN", r13});
    v(r.dimtsz, BD{"DIMTSZ", r13});
    v(r.dimaltf, BD{"DIMALTF", r13});
    v(r.dimlfac, BD{"DIMLFAC", r13});
    v(r.dimtvp, BD{"DIMTVP", r13});
    v(r.dimtfac, BD{"DIMTFAC", r13});
    v(r.dimgap, BD{"DIMGAP", r13});
    v(r.dimpost, TV{"DIMPOST", r13});
    v(r.dimapost, TV{"DIMAPOST", r13});
    v(r.dimblk_name, TV{"DIMBLK", r13, {5}});
    v(r.dimblk1_name, TV{"DIMBLK1", r13, {6}});
    v(r.dimblk2_name, TV{"DIMBLK2", r13, {7}});
    v(r.dimclrd, CMC{"DIMCLRD", r13});
    v(r.dimclre, CMC{"DIMCLRE", r13});
    v(r.dimclrt, CMC{"DIMCLRT", r13});

    // R2000 and later.
    v(r.dimpost, TV{"DIMPOST", r2000, {3}});
    v(r.dimapost, TV{"DIMAPOST", r2000, {4}});
    v(r.dimscale, BD{"DIMSCALE", r2000, {40}});
    v(r.dimasz, BD{"DIMASZ", r2000, {41}});
    v(r.dimexo, BD{"DIMEXO", r2000, {42}});
    v(r.dimdli, BD{"DIMDLI", r2000, {43}});
    v(r.dimexe, BD{"DIMEXE", r2000, {44}});
    v(r.dimrnd, BD{"DIMRND", r2000, {45}});
    v(r.dimdle, BD{"DIMDLE", r2000, {46}});
    v(r.dimtp, BD{"DIMTP", r2000, {47}});
    v(r.dimtm, BD{"DIMTM", r2000, {48}});
    v(r.dimfxl, BD{"DIMFXL", r2007, {49}});
    v(r.dimjogang, BD{"DIMJOGANG", r2007, {50}});
    v(r.dimtfill, BS{"DIMTFILL", r2007, {69}});
    v(r.dimtfillclr, CMC{"DIMTFILLCLR", r2007});  // DXF gives it 70, the flags' group
    v(r.dimtol, B{"DIMTOL", r2000, {71}});
    v(r.dimlim, B{"DIMLIM", r2000, {72}});
    v(r.dimtih, B{"DIMTIH", r2000, {73}});
    v(r.dimtoh, B{"DIMTOH", r2000, {74}});
    v(r.dimse1, B{"DIMSE1", r2000, {75}});
    v(r.dimse2, B{"DIMSE2", r2000, {76}});
    v(r.dimtad, BS{"DIMTAD", r2000, {77}});
    v(r.dimzin, BS{"DIMZIN", r2000, {78}});
    v(r.dimazin, BS{"DIMAZIN", r2000, {79}});
    v(r.dimarcsym, BS{"DIMARCSYM", r2007, {90}});
    v(r.dimtxt, BD{"DIMTXT", r2000, {140}});
    v(r.dimcen, BD{"DIMCEN", r2000, {141}});
    v(r.dimtsz, BD{"DIMTSZ", r2000, {142}});
    v(r.dimaltf, BD{"DIMALTF", r2000, {143}});
    v(r.dimlfac, BD{"DIMLFAC", r2000, {144}});
    v(r.dimtvp, BD{"DIMTVP", r2000, {145}});
    v(r.dimtfac, BD{"DIMTFAC", r2000, {146}});
    v(r.dimgap, BD{"DIMGAP", r2000, {147}});
    v(r.dimaltrnd, BD{"DIMALTRND", r2000, {148}});
    v(r.dimalt, B{"DIMALT", r2000, {170}});
    v(r.dimaltd, BS{"DIMALTD", r2000, {171}});
    v(r.dimtofl, B{"DIMTOFL", r2000, {172}});
    v(r.dimsah, B{"DIMSAH", r2000, {173}});
    v(r.dimtix, B{"DIMTIX", r2000, {174}});
    v(r.dimsoxd, B{"DIMSOXD", r2000, {175}});
    v(r.dimclrd, CMC{"DIMCLRD", r2000, {176}});
    v(r.dimclre, CMC{"DIMCLRE", r2000, {177}});
    v(r.dimclrt, CMC{"DIMCLRT", r2000, {178}});
    v(r.dimadec, BS{"DIMADEC", r2000, {179}});
    v(r.dimdec, BS{"DIMDEC", r2000, {271}});
    v(r.dimtdec, BS{"DIMTDEC", r2000, {272}});
    v(r.dimaltu, BS{"DIMALTU", r2000, {273}});
    v(r.dimalttd, BS{"DIMALTTD", r2000, {274}});
    v(r.dimaunit, BS{"DIMAUNIT", r2000, {275}});
    v(r.dimfrac, BS{"DIMFRAC", r2000, {276}});
    v(r.dimlunit, BS{"DIMLUNIT", r2000, {277}});
    v(r.dimdsep, BS{"DIMDSEP", r2000, {278}});
    v(r.dimtmove, BS{"DIMTMOVE", r2000, {279}});
    v(r.dimjust, BS{"DIMJUST", r2000, {280}});
    v(r.dimsd1, B{"DIMSD1", r2000, {281}});
    v(r.dimsd2, B{"DIMSD2", r2000, {282}});
    v(r.dimtolj, BS{"DIMTOLJ", r2000, {283}});
    v(r.dimtzin, BS{"DIMTZIN", r2000, {284}});
    v(r.dimaltz, BS{"DIMALTZ", r2000, {285}});
    v(r.dimalttz, BS{"DIMALTTZ", r2000, {286}});
    v(r.dimupt, B{"DIMUPT", r2000, {288}});
    v(r.dimatfit, BS{"DIMATFIT", r2000, {289}});
    v(r.dimfxlon, B{"DIMFXLON", r2007, {290}});
    v(r.dimtxtdirection, B{"DIMTXTDIRECTION", r2010, {294}});
    v(r.dimaltmzf, BD{"DIMALTMZF", r2010});
    v(r.dimaltmzs, TV{"DIMALTMZS", r2010});
    v(r.dimmzf, BD{"DIMMZF", r2010});
    v(r.dimmzs, TV{"DIMMZS", r2010});
    v(r.dimlwd, BS{"DIMLWD", r2000, {371}});
    v(r.dimlwe, BS{"DIMLWE", r2000, {372}});

    v.skip(B{"unnamed_bit"});
    v(r.xref_block, H{"xref_block"});
    v(r.dimtxsty, H{"DIMTXSTY", kAllVersions, {340}});
    v(r.dimldrblk, H{"DIMLDRBLK", r2000, {341}});
    v(r.dimblk, H{"DIMBLK", r2000, {342}});
    v(r.dimblk1, H{"DIMBLK1", r2000, {343}});
    v(r.dimblk2, H{"DIMBLK2", r2000, {344}});
    v(r.dimltype, H{"DIMLTYPE", r2007, {345}});
    v(r.dimltex1, H{"DIMLTEX1", r2007, {346}});
    v(r.dimltex2, H{"DIMLTEX2", r2007, {347}});
  }
};

// The view parameters that VPORT and VIEW share after their sizes.
template <class V, class R>
void visit_view_parameters(V& v, R& r, int twist_code) {
  using namespace fields;
  v(r.twist_angle, BD{"twist_angle", kAllVersions, {twist_code}});
  v(r.lens_length, BD{"lens_length", kAllVersions, {42}});
  v(r.front_clip, BD{"front_clip", kAllVersions, {43}});
  v(r.back_clip, BD{"back_clip", kAllVersions, {44}});
  v(r.perspective, B{"perspective", kAllVersions, {71, 1}});
  v(r.front_clip_on, B{"front_clip_on", kAllVersions, {71, 2}});
  v(r.back_clip_on, B{"back_clip_on", kAllVersions, {71, 4}});
  v(r.front_clip_at_eye, B{"front_clip_at_eye", kAllVersions, {71, 16}});
}

// The lighting block of VPORT and VIEW.
template <class V, class R>
void visit_lighting(V& v, R& r) {
  using namespace fields;
  using enum DwgVersion;
  v(r.render_mode, RC{"render_mode", since(AC1015), {281}});
  v(r.use_default_lights, B{"use_default_lights", since(AC1021), {292}});
  v(r.default_lighting_type, RC{"default_lighting_type", since(AC1021), {282}});
  v(r.brightness, BD{"brightness", since(AC1021), {141}});
  v(r.contrast, BD{"contrast", since(AC1021), {142}});
  v(r.ambient_color, CMC{"ambient_color", since(AC1021), {63}});
}

template <>
struct RecordFields<DwgViewportRecord> {
  static constexpr std::string_view name = "VPORT";
  template <class V, class R>
  static void visit(V& v, R& r) {
    using namespace fields;
    using enum DwgVersion;
    v(r.name, TV{"name", kAllVersions, {2}});
    visit_entry_flags(v, r);
    v(r.view_height, BD{"view_height", kAllVersions, {40}});
    v(r.aspect_ratio, BD{"aspect_ratio", kAllVersions, {41}});
    v(r.view_center, RD2{"view_center", kAllVersions, {12}});
    v(r.view_target, BD3{"view_target", kAllVersions, {17}});
    v(r.view_direction, BD3{"view_direction", kAllVersions, {16}});
    visit_view_parameters(v, r, 51);
    visit_lighting(v, r);
    v(r.lower_left, RD2{"lower_left", kAllVersions, {10}});
    v(r.upper_right, RD2{"upper_right", kAllVersions, {11}});
    v(r.ucs_follow, B{"ucs_follow", kAllVersions, {71, 8}});
    v(r.circle_zoom, BS{"circle_zoom", kAllVersions, {72}});
    v(r.fast_zoom, B{"fast_zoom", kAllVersions, {73}});
    v(r.ucs_icon_on, B{"ucs_icon_on", kAllVersions, {74, 1}});
    v(r.ucs_icon_at_origin, B{"ucs_icon_at_origin", kAllVersions, {74, 2}});
    v(r.grid_on, B{"grid_on", kAllVersions, {76}});
    v(r.grid_spacing, RD2{"grid_spacing", kAllVersions, {15}});
    v(r.snap_on, B{"snap_on", kAllVersions, {75}});
    v(r.snap_style, B{"snap_style", kAllVersions, {77}});
    v(r.snap_isopair, BS{"snap_isopair", kAllVersions, {78}});
    v(r.snap_rotation, BD{"snap_rotation", kAllVersions, {50}});
    v(r.snap_base, RD2{"snap_base", kAllVersions, {13}});
    v(r.snap_spacing, RD2{"snap_spacing", kAllVersions, {14}});
    v(r.unnamed_bit, B{"unnamed_bit", since(AC1015)});
    v(r.ucs_per_viewport, B{"ucs_per_viewport", since(AC1015), {65}});
    v(r.ucs_origin, BD3{"ucs_origin", since(AC1015), {110}});
    v(r.ucs_x_axis, BD3{"ucs_x_axis", since(AC1015), {111}});
    v(r.ucs_y_axis, BD3{"ucs_y_axis", since(AC1015), {112}});
    v(r.ucs_elevation, BD{"ucs_elevation", since(AC1015), {146}});
    v(r.ucs_ortho_type, BS{"ucs_ortho_type", since(AC1015), {79}});
    v(r.grid_flags, BS{"grid_flags", since(AC1021), {60}});
    v(r.grid_major, BS{"grid_major", since(AC1021), {61}});
    v(r.xref_block, H{"xref_block"});
    v(r.background, H{"background", since(AC1021), {332}});
    v(r.visual_style, H{"visual_style", since(AC1021), {348}});
    v(r.sun, H{"sun", since(AC1021), {361}});
    v(r.named_ucs, H{"named_ucs", since(AC1015), {345}});
    v(r.base_ucs, H{"base_ucs", since(AC1015), {346}});
  }
};

template <>
struct RecordFields<DwgViewRecord> {
  static constexpr std::string_view name = "VIEW";
  template <class V, class R>
  static void visit(V& v, R& r) {
    using namespace fields;
    using enum DwgVersion;
    v(r.name, TV{"name", kAllVersions, {2}});
    visit_entry_flags(v, r);
    v(r.view_height, BD{"view_height", kAllVersions, {40}});
    v(r.view_width, BD{"view_width", kAllVersions, {41}});
    v(r.view_center, RD2{"view_center", kAllVersions, {10}});
    v(r.target, BD3{"target", kAllVersions, {12}});
    v(r.view_direction, BD3{"view_direction", kAllVersions, {11}});
    visit_view_parameters(v, r, 50);
    visit_lighting(v, r);
    v(r.paper_space, B{"paper_space", kAllVersions, {70, 1}});
    v(r.associated_ucs, B{"associated_ucs", since(AC1015), {72}});
    const When with_ucs{r.associated_ucs};
    v(r.ucs_origin, BD3{"ucs_origin", since(AC1015), {110}}, with_ucs);
    v(r.ucs_x_axis, BD3{"ucs_x_axis", since(AC1015), {111}}, with_ucs);
    v(r.ucs_y_axis, BD3{"ucs_y_axis", since(AC1015), {112}}, with_ucs);
    v(r.ucs_elevation, BD{"ucs_elevation", since(AC1015), {146}}, with_ucs);
    v(r.ortho_view_type, BS{"ortho_view_type", since(AC1015), {79}}, with_ucs);
    v(r.camera_plottable, B{"camera_plottable", since(AC1021), {73}});
    v(r.xref_block, H{"xref_block"});
    v(r.background, H{"background", since(AC1021), {332}});
    v(r.visual_style, H{"visual_style", since(AC1021), {348}});
    v(r.sun, H{"sun", since(AC1021), {361}});
    v(r.base_ucs, H{"base_ucs", since(AC1015), {346}}, with_ucs);
    v(r.named_ucs, H{"named_ucs", since(AC1015), {345}}, with_ucs);
    v(r.live_section, H{"live_section", since(AC1021), {334}});
  }
};

template <>
struct RecordFields<DwgUcsRecord> {
  static constexpr std::string_view name = "UCS";
  template <class V, class R>
  static void visit(V& v, R& r) {
    using namespace fields;
    using enum DwgVersion;
    v(r.name, TV{"name", kAllVersions, {2}});
    visit_entry_flags(v, r);
    v(r.origin, BD3{"origin", kAllVersions, {10}});
    v(r.x_axis, BD3{"x_axis", kAllVersions, {11}});
    v(r.y_axis, BD3{"y_axis", kAllVersions, {12}});
    v(r.elevation, BD{"elevation", since(AC1015), {146}});
    v(r.ortho_view_type, BS{"ortho_view_type", since(AC1015), {79}});
    v(r.ortho_type, BS{"ortho_type", since(AC1015), {71}});
    v(r.xref_block, H{"xref_block"});
    v(r.base_ucs, H{"base_ucs", since(AC1015), {346}});
    v(r.named_ucs, H{"named_ucs", since(AC1015)});
  }
};

template <>
struct RecordFields<DwgBlockRecord> {
  static constexpr std::string_view name = "BLOCK_RECORD";
  template <class V, class R>
  static void visit(V& v, R& r) {
    using namespace fields;
    using enum DwgVersion;
    v(r.name, TV{"name", kAllVersions, {2}});
    v.hook(r, EntryFlags{});
    v(r.anonymous, B{"anonymous"});
    v(r.has_attributes, B{"has_attributes"});
    v(r.is_xref, B{"is_xref"});
    v(r.is_overlaid, B{"is_overlaid"});
    v(r.loaded, B{"loaded", since(AC1015)});
    const When owns{owns_entities(r)};
    v(r.owned_object_count, BLCount{"owned_object_count", since(AC1018)}, owns);
    v(r.base_point, BD3{"base_point"});
    v(r.xref_path, TV{"xref_path"});
    v(r.insert_count_bytes, RCUntilZero{"insert_count_bytes", since(AC1015)});
    v(r.description, TV{"description", since(AC1015)});
    v(r.preview_size, BLCount{"preview_size", since(AC1015)});
    v.list(r.preview_data, RC{"preview_data", since(AC1015), {310}},
           static_cast<size_t>(std::max(r.preview_size.value_or(0), 0)));
    v(r.insert_units, BS{"insert_units", since(AC1021), {70}});
    v(r.explodable, B{"explodable", since(AC1021), {280}});
    v(r.block_scaling, RC{"block_scaling", since(AC1021), {281}});
    v(r.leading_handle, H{"leading_handle"});
    v(r.block_entity, H{"block_entity"});
    v(r.first_entity, H{"first_entity", between(AC1012, AC1015)}, owns);
    v(r.last_entity, H{"last_entity", between(AC1012, AC1015)}, owns);
    v.list(r.owned_objects, H{"owned_object"},
           static_cast<size_t>(std::max(r.owned_object_count.value_or(0), 0)));
    v(r.end_block, H{"end_block"});
    v.list(r.inserts, H{"insert", since(AC1015)}, r.insert_count_bytes.size());
    v(r.layout, H{"layout", since(AC1015), {340}});
  }
};

template <>
struct RecordFields<DwgBlockControl> {
  static constexpr std::string_view name = "BLOCK_CONTROL";
  template <class V, class R>
  static void visit(V& v, R& r) {
    using namespace fields;
    v(r.entry_count, BLCount{"entry_count", kAllVersions, {70}});
    v.list(r.entries, H{"entry"}, static_cast<size_t>(std::max(r.entry_count, 0)));
    v(r.model_space, H{"model_space"});
    v(r.paper_space, H{"paper_space"});
  }
};

template <>
struct RecordFields<DwgViewportEntityControl> {
  static constexpr std::string_view name = "VX_CONTROL";
  template <class V, class R>
  static void visit(V& v, R& r) {
    using namespace fields;
    v(r.entry_count, BSCount{"entry_count", kAllVersions, {70}});
    v.list(r.entries, H{"entry"}, r.entry_count);
  }
};

template <>
struct RecordFields<DwgViewportEntityRecord> {
  static constexpr std::string_view name = "VX_TABLE_RECORD";
  template <class V, class R>
  static void visit(V& v, R& r) {
    using namespace fields;
    v(r.name, TV{"name", kAllVersions, {2}});
    v.hook(r, EntryFlagsR13{});
    v(r.referenced, Packed{"referenced", kAllVersions, {70, 64}});
    v(r.xref_resolved, Packed{"xref_resolved", kAllVersions, {70, 32}});
    v(r.xref_dependent, Packed{"xref_dependent", kAllVersions, {70, 16}});
    v(r.flag, B{"flag", kAllVersions, {70, 1}});
    v(r.xref_block, H{"xref_block"});
    v(r.viewport_entity, H{"viewport_entity", kAllVersions, {338}});
    v(r.third_handle, H{"third_handle"});
  }
};

}  // namespace velkarin
