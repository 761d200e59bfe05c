// The symbol-table record decoders on records built field by field: each
// case checks the values and that the decoder read exactly the bits written
// (no more, no fewer) from every stream.

#include <gtest/gtest.h>

#include "bit_builder.hpp"
#include "velkarin/io/dwg/dwg_stream_readers/table_decoders.hpp"
#include "velkarin/objects/field_list_reader.hpp"
#include "velkarin/tables/table_record_fields.hpp"

namespace velkarin {
namespace {

using testing::BitBuilder;
using enum DwgVersion;

// The three streams of one record as a test writes them.
struct Built {
  DwgVersion version;
  BitBuilder main;
  BitBuilder strings;
  BitBuilder handles;

  explicit Built(DwgVersion v) : version(v) {}
  Built& text(std::string_view s) {
    if (version >= AC1021)
      strings.tu(s);
    else
      main.tv(s);
    return *this;
  }
  Built& handle(uint64_t h) {
    handles.handle(5, h);
    return *this;
  }
  // The entry prefix in the form of the version.
  Built& prefix(std::string_view name, bool dependent = false) {
    text(name);
    if (version >= AC1021)
      main.bs(dependent ? 256 : 0);
    else
      main.bit(0).bs(0).bit(dependent);
    return *this;
  }
};

MergedReader reader_for(const Built& b) {
  MergedReader r = MergedReader::make(b.main.bytes(), b.version, 0, CodePage{});
  r.handles = BitReader(std::make_shared<const std::vector<uint8_t>>(b.handles.bytes()), b.version);
  r.handle_start = 0;
  r.main_boundary = 0;
  if (b.version >= AC1021) {
    BitBuilder s;
    s.append(b.strings).rs(static_cast<uint16_t>(b.strings.size_bits())).bit(1);
    BitReader text(std::make_shared<const std::vector<uint8_t>>(s.bytes()), b.version);
    text.locate_string_stream(static_cast<int64_t>(s.size_bits()) - 1);
    r.strings = std::move(text);
  }
  return r;
}

void expect_read_exactly(const MergedReader& r, const Built& b) {
  EXPECT_FALSE(r.first_error()) << *r.first_error();
  EXPECT_EQ(r.main.bit_position(), static_cast<int64_t>(b.main.size_bits()));
  EXPECT_EQ(r.handles->bit_position(), static_cast<int64_t>(b.handles.size_bits()));
}

TEST(DwgTableDecoders, LayerFlagWordAndLineweights) {
  struct Case {
    const char* word_bits;  // the BS as written
    bool frozen, off, locked, plot;
    int16_t lineweight;
  };
  const Case cases[] = {
      {"11", false, false, false, false, 30},                   // 256: index 8
      {"10", false, false, false, false, 0},                    // 0
      {"01 00011011", true, true, true, true, 0},               // 27 = 1|2|8|16
      {"00 11100001 00000011", true, false, false, false, -3},  // 0x3E1: index 31
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word_bits);
    Built b(AC1015);
    b.prefix("Layer_Off");
    b.main.pattern(c.word_bits);
    b.main.bs(7);  // CMC index
    b.handle(0).handle(0x0F).handle(0x15);
    MergedReader r = reader_for(b);
    const DwgLayerRecord layer = decode_layer_record(r, 2, AC1015);
    expect_read_exactly(r, b);
    EXPECT_EQ(layer.name, "Layer_Off");
    EXPECT_EQ(layer.frozen, c.frozen);
    EXPECT_EQ(layer.off, c.off);
    EXPECT_EQ(layer.locked, c.locked);
    EXPECT_EQ(layer.plot, c.plot);
    EXPECT_EQ(layer.lineweight, c.lineweight);
    EXPECT_EQ(layer.color.color, Color::index(7));
    EXPECT_EQ(layer.plot_style, std::optional<uint64_t>(0x0F));
    EXPECT_EQ(layer.linetype, 0x15u);
    EXPECT_FALSE(layer.material);
  }
  const int16_t expected[32] = {0,   5,   9,  13, 15, 18, 20,  25,  30,  35,  40,
                                50,  53,  60, 70, 80, 90, 100, 106, 120, 140, 158,
                                200, 211, -3, -3, -3, -3, -1,  -1,  -2,  -3};
  for (uint8_t i = 0; i < 32; ++i) EXPECT_EQ(dwg_lineweight_from_index(i), expected[i]) << int(i);
}

TEST(DwgTableDecoders, LayerByVersion) {
  // R14: four bits, no plot style; plot stays true.
  Built r14(AC1014);
  r14.prefix("0", true);
  r14.main.bit(1).bit(0).bit(0).bit(1).bs(256);
  r14.handle(1).handle(2);
  MergedReader a = reader_for(r14);
  const DwgLayerRecord old = decode_layer_record(a, 1, AC1014);
  expect_read_exactly(a, r14);
  EXPECT_TRUE(old.xref_dependent);
  EXPECT_TRUE(old.frozen);
  EXPECT_TRUE(old.locked);
  EXPECT_TRUE(old.plot);
  EXPECT_EQ(old.lineweight, 0);
  EXPECT_FALSE(old.plot_style);
  EXPECT_EQ(old.color.color, Color::by_layer());
  EXPECT_EQ(old.linetype, 2u);

  // From R2007 the prefix is one BS; 256 makes the layer dependent. AC1027
  // and later read one more handle, AC1024 does not.
  for (DwgVersion v : {AC1024, AC1027, AC1032}) {
    for (uint16_t prefix : {uint16_t{256}, uint16_t{0}, uint16_t{3}}) {
      Built b(v);
      b.text("L");
      b.main.bs(prefix).bs(0);
      b.main.bs(0).bl(0xC2010203).rc(1);  // CMC with a colour name
      b.text("RED ONE");
      b.handle(0).handle(0x20).handle(0x21).handle(0x22);
      if (v >= AC1027) b.handle(0x23);
      MergedReader r = reader_for(b);
      const DwgLayerRecord layer = decode_layer_record(r, 5, v);
      expect_read_exactly(r, b);
      EXPECT_EQ(layer.xref_dependent, prefix == 256);
      EXPECT_EQ(layer.color.color, Color::true_color(1, 2, 3));
      EXPECT_EQ(layer.color.name.value_or(""), "RED ONE");
      EXPECT_EQ(layer.material, std::optional<uint64_t>(0x21));
      EXPECT_EQ(layer.trailing_handle.has_value(), v >= AC1027);
    }
  }
}

TEST(DwgTableDecoders, LinetypeTextAreas) {
  // R2004: the 256-byte area is read even without dashes.
  Built none(AC1018);
  none.prefix("CONTINUOUS").text("Solid line");
  none.main.bd(0.0).rc('A').rc(0);
  for (int i = 0; i < 256; ++i) none.main.rc(0);
  none.handle(0);
  MergedReader a = reader_for(none);
  const DwgLineTypeRecord solid = decode_linetype_record(a, 3);
  expect_read_exactly(a, none);
  EXPECT_EQ(solid.description, "Solid line");
  EXPECT_EQ(solid.alignment, 'A');

  // A text dash at offset 300 reads from byte 255; a shape dash keeps no text.
  Built texts(AC1018);
  texts.prefix("GAS").text("Gas line");
  texts.main.bd(1.0).rc('A').rc(3);
  auto dash = [&](uint16_t number, uint16_t flags) {
    texts.main.bd(0.5).bs(number).rd(0.1).rd(-0.1).bd(1.0).bd(0.0).bs(flags);
  };
  dash(0, 2);
  dash(300, 2);
  dash(0, 4);
  std::vector<uint8_t> area(256, 0);
  area[0] = 'G', area[1] = 'A', area[2] = 'S';
  area[255] = 'Z';
  for (uint8_t byte : area) texts.main.rc(byte);
  texts.handle(0).handle(0x11).handle(0x12).handle(0x13);
  MergedReader b = reader_for(texts);
  const DwgLineTypeRecord gas = decode_linetype_record(b, 3);
  expect_read_exactly(b, texts);
  ASSERT_EQ(gas.dashes.size(), 3u);
  EXPECT_EQ(gas.dashes[0].text, "GAS");
  EXPECT_EQ(gas.dashes[1].text, "Z");
  EXPECT_EQ(gas.dashes[2].text, "");
  EXPECT_EQ(gas.dashes[0].x_offset, 0.1);
  EXPECT_EQ(gas.shape_files, (std::vector<uint64_t>{0x11, 0x12, 0x13}));

  // R2007: no area without a text dash; UTF-16 units up to byte 511 at most.
  Built plain(AC1021);
  plain.prefix("DASHED").text("");
  plain.main.bd(1.0).rc('A').rc(1).bd(0.5).bs(0).rd(0).rd(0).bd(1).bd(0).bs(0);
  plain.handle(0).handle(0);
  MergedReader c = reader_for(plain);
  decode_linetype_record(c, 4);
  expect_read_exactly(c, plain);

  Built wide(AC1021);
  wide.prefix("HOT").text("");
  wide.main.bd(1.0).rc('A').rc(3);
  for (uint16_t at : {uint16_t{0}, uint16_t{508}, uint16_t{511}})
    wide.main.bd(0.5).bs(at).rd(0).rd(0).bd(1).bd(0).bs(2);
  std::vector<uint8_t> units(512, 0);
  units[0] = 'H', units[2] = 'W';
  units[508] = 'a', units[510] = 'b', units[511] = 0;
  for (uint8_t byte : units) wide.main.rc(byte);
  wide.handle(0).handle(0).handle(0).handle(0);
  MergedReader d = reader_for(wide);
  const DwgLineTypeRecord hot = decode_linetype_record(d, 4);
  expect_read_exactly(d, wide);
  EXPECT_EQ(hot.dashes[0].text, "HW");
  EXPECT_EQ(hot.dashes[1].text, "ab");
  EXPECT_EQ(hot.dashes[2].text, "");
}

TEST(DwgTableDecoders, TextStyleAndAppId) {
  Built style(AC1015);
  style.prefix("Standard");
  style.main.bit(0).bit(1).bd(0.0).bd(1.0).bd(0.25).rc(4).bd(2.5);
  style.text("txt").text("bigfont.shx");
  style.handle(0);
  MergedReader r = reader_for(style);
  const DwgTextStyleRecord s = decode_text_style_record(r, 2);
  expect_read_exactly(r, style);
  EXPECT_TRUE(s.shape_file);
  EXPECT_EQ(s.oblique_angle, 0.25);
  EXPECT_EQ(s.generation_flags, 4);
  EXPECT_EQ(s.font_file, "txt");
  EXPECT_EQ(s.big_font_file, "bigfont.shx");

  Built app(AC1032);
  app.prefix("ACAD", true);
  app.main.rc(9);
  app.handle(0);
  MergedReader a = reader_for(app);
  const DwgAppIdRecord id = decode_appid_record(a, 5);
  expect_read_exactly(a, app);
  EXPECT_EQ(id.name, "ACAD");
  EXPECT_EQ(id.unknown_byte, 9);
}

// The R2000 layout of a dimension style with every value at its short form.
void dimstyle_body(Built& b) {
  DwgVersion v = b.version;
  b.text("").text("");
  for (int i = 0; i < 9; ++i) b.main.bd(0.0);
  if (v >= AC1021) b.main.bd(0.0).bd(0.0).bs(1).bs(0).bl(0xC1000000).rc(0);
  for (int i = 0; i < 6; ++i) b.main.bit(0);
  b.main.bs(255).bs(0).bs(0);
  if (v >= AC1021) b.main.bs(0);
  for (int i = 0; i < 8; ++i) b.main.bd(0.0);
  b.main.bd(0.0).bit(0).bs(0);
  for (int i = 0; i < 4; ++i) b.main.bit(0);
  for (int i = 0; i < 3; ++i) {
    if (v >= AC1018)
      b.main.bs(0).bl(0xC1000000).rc(0);
    else
      b.main.bs(0);
  }
  for (int i = 0; i < 11; ++i) b.main.bs(0);
  b.main.bit(0).bit(0);
  for (int i = 0; i < 4; ++i) b.main.bs(0);
  b.main.bit(0).bs(0);
  if (v >= AC1021) b.main.bit(1);
  if (v >= AC1024) {
    b.main.bit(1).bd(0.0);
    b.text("");
    b.main.bd(0.0);
    b.text("");
  }
  b.main.bs(0).bs(0);
}

TEST(DwgTableDecoders, DimensionStylesByVersion) {
  Built r13(AC1012);
  r13.prefix("STANDARD");
  for (int i = 0; i < 11; ++i) r13.main.bit(0);
  r13.main.rc(3).rc(0).bit(0).bit(0).rc(0).rc(0).rc(0).bit(0).rc(0).rc(0).rc(0).rc(255);
  for (int i = 0; i < 6; ++i) r13.main.bs(0);
  for (int i = 0; i < 17; ++i) r13.main.bd(0.0);
  r13.text("").text("").text("_DOT").text("").text("");
  r13.main.bs(1).bs(2).bs(3);
  r13.main.bit(0);
  r13.handle(0).handle(0x11);
  MergedReader a = reader_for(r13);
  const DwgDimStyleRecord old = decode_dimstyle_record(a, 1);
  expect_read_exactly(a, r13);
  EXPECT_EQ(old.dimtad, 255);
  EXPECT_EQ(old.dimaltd, 3);
  EXPECT_EQ(old.dimblk_name, "_DOT");
  EXPECT_EQ(old.dimclrt, Color::index(3));
  EXPECT_EQ(old.dimtxsty, 0x11u);
  EXPECT_EQ(old.dimazin, 0);
  EXPECT_EQ(old.dimlunit, 2);
  EXPECT_EQ(old.dimdsep, 46);
  EXPECT_EQ(old.dimatfit, 3);
  EXPECT_FALSE(old.dimldrblk || old.dimblk || old.dimblk1 || old.dimblk2);
  EXPECT_FALSE(old.dimtih);  // read as written, over the default
  EXPECT_EQ(old.dimscale, 0.0);

  for (DwgVersion v : {AC1015, AC1021, AC1024}) {
    SCOPED_TRACE(dwg_version_name(v));
    Built b(v);
    b.prefix("ISO-25");
    dimstyle_body(b);
    b.main.bit(0);
    b.handle(0).handle(0x11).handle(0).handle(0x12).handle(0).handle(0);
    if (v >= AC1021) b.handle(0x13).handle(0).handle(0);
    MergedReader r = reader_for(b);
    const DwgDimStyleRecord s = decode_dimstyle_record(r, dwg_generation(v));
    expect_read_exactly(r, b);
    EXPECT_EQ(s.dimtad, 255);
    EXPECT_EQ(s.dimunit, 2);
    EXPECT_EQ(s.dimfit, 0);
    EXPECT_TRUE(s.dimblk_name.empty());
    EXPECT_EQ(s.dimblk, std::optional<uint64_t>(0x12));
    EXPECT_EQ(s.dimldrblk, std::optional<uint64_t>(0));
    EXPECT_EQ(s.dimfxlon, v >= AC1021);
    EXPECT_EQ(s.dimtxtdirection, v >= AC1024);
    EXPECT_EQ(s.dimltype, v >= AC1021 ? 0x13u : 0u);
  }
}

TEST(DwgTableDecoders, GenerationZeroReadsOnlyThePrefixABitAndTwoHandles) {
  Built b(AC1015);
  b.prefix("STANDARD");
  b.main.bit(1);
  b.handle(0).handle(0x11);
  MergedReader r = reader_for(b);
  const DwgDimStyleRecord s = decode_dimstyle_record(r, 0);
  expect_read_exactly(r, b);
  EXPECT_TRUE(s.dimtih && s.dimtoh);
  EXPECT_EQ(s.dimscale, 1.0);
  EXPECT_EQ(s.dimtxsty, 0x11u);
}

void vport_common(Built& b, double aspect) {
  b.main.bd(10.0).bd(aspect).rd(1.0).rd(2.0).bd3(0, 0, 0).bd3(0, 0, 1);
  b.main.bd(0.0).bd(50.0).bd(0.0).bd(0.0).bit(0).bit(0).bit(0).bit(0);
}

TEST(DwgTableDecoders, ViewportsByVersion) {
  Built r14(AC1014);
  r14.prefix("*ACTIVE");
  vport_common(r14, 1.7777);
  r14.main.rd(0).rd(0).rd(1).rd(1);
  r14.main.bit(0).bs(1000).bit(1).bit(1).bit(0).bit(0).rd(10).rd(10).bit(0).bit(0).bs(0);
  r14.main.bd(0).rd(0).rd(0).rd(10).rd(10);
  r14.handle(0);
  MergedReader a = reader_for(r14);
  const DwgViewportRecord old = decode_vport_record(a, 1);
  expect_read_exactly(a, r14);
  EXPECT_EQ(old.aspect_ratio, 1.7777);
  EXPECT_TRUE(old.ucs_per_viewport);
  EXPECT_EQ(old.ucs_x_axis, (Vec3{1, 0, 0}));
  EXPECT_EQ(old.grid_flags, 2);
  EXPECT_EQ(old.grid_major, 5);
  EXPECT_FALSE(old.render_mode);
  EXPECT_EQ(old.ambient_color, Color::index(250));
  EXPECT_EQ(old.circle_zoom, 1000);
  EXPECT_TRUE(old.ucs_icon_on);

  Built r2004(AC1018);
  r2004.prefix("*ACTIVE");
  vport_common(r2004, 1.0);
  r2004.main.rc(1);  // render mode only
  r2004.main.rd(0).rd(0).rd(1).rd(1);
  r2004.main.bit(0).bs(1000).bit(1).bit(1).bit(0).bit(0).rd(10).rd(10).bit(0).bit(0).bs(0);
  r2004.main.bd(0).rd(0).rd(0).rd(10).rd(10);
  r2004.main.bit(0).bit(1).bd3(0, 0, 0).bd3(1, 0, 0).bd3(0, 1, 0).bd(0).bs(0);
  r2004.handle(0).handle(0x30).handle(0x31);
  MergedReader b = reader_for(r2004);
  const DwgViewportRecord mid = decode_vport_record(b, 3);
  expect_read_exactly(b, r2004);
  EXPECT_EQ(mid.render_mode, std::optional<uint8_t>(1));
  EXPECT_TRUE(mid.use_default_lights);
  EXPECT_EQ(mid.named_ucs, 0x30u);
  EXPECT_EQ(mid.base_ucs, 0x31u);
}

TEST(DwgTableDecoders, ViewsAndUcs) {
  for (bool associated : {false, true}) {
    Built b(AC1032);
    b.prefix("NORTH");
    b.main.bd(10).bd(20).rd(1).rd(2).bd3(0, 0, 0).bd3(0, 0, 1);
    b.main.bd(0).bd(50).bd(0).bd(0).bit(0).bit(0).bit(0).bit(0);
    b.main.rc(0).bit(1).rc(1).bd(0).bd(0).bs(0).bl(0xC10000FA).rc(0);  // lighting
    b.main.bit(1).bit(associated);
    if (associated) b.main.bd3(5, 5, 0).bd3(1, 0, 0).bd3(0, 1, 0).bd(2.0).bs(1);
    b.main.bit(1);
    b.handle(0).handle(0x40).handle(0x41).handle(0x42);
    if (associated) b.handle(0x43).handle(0x44);
    b.handle(0x45);
    MergedReader r = reader_for(b);
    const DwgViewRecord view = decode_view_record(r, 5);
    expect_read_exactly(r, b);
    EXPECT_EQ(view.associated_ucs, associated);
    EXPECT_EQ(view.ucs_origin, associated ? (Vec3{5, 5, 0}) : (Vec3{0, 0, 0}));
    EXPECT_EQ(view.base_ucs, associated ? 0x43u : 0u);
    EXPECT_EQ(view.live_section, 0x45u);
    EXPECT_TRUE(view.paper_space);
    EXPECT_TRUE(view.camera_plottable);
    EXPECT_EQ(view.ambient_color, Color::index(250));
  }

  Built ucs(AC1014);
  ucs.prefix("FRONT");
  ucs.main.bd3(0, 0, 0).bd3(1, 0, 0).bd3(0, 0, 1);
  ucs.handle(0);
  MergedReader u = reader_for(ucs);
  const DwgUcsRecord front = decode_ucs_record(u, 1);
  expect_read_exactly(u, ucs);
  EXPECT_EQ(front.y_axis, (Vec3{0, 0, 1}));
  EXPECT_FALSE(front.elevation);
  EXPECT_FALSE(front.ortho_view_type);
  EXPECT_FALSE(front.ortho_type);
}

TEST(DwgTableDecoders, BlockRecordsByVersion) {
  struct Case {
    DwgVersion version;
    bool xref;
  };
  for (const Case c : {Case{AC1014, false}, Case{AC1015, false}, Case{AC1018, false},
                       Case{AC1018, true}, Case{AC1021, false}}) {
    SCOPED_TRACE(std::string(dwg_version_name(c.version)) + (c.xref ? " xref" : ""));
    const DwgVersion v = c.version;
    Built b(v);
    b.prefix("*Model_Space");
    b.main.bit(0).bit(1).bit(c.xref).bit(0);
    if (v >= AC1015) b.main.bit(1);
    if (v >= AC1018 && !c.xref) b.main.bl(2);
    b.main.bd3(0, 0, 0);
    b.text(c.xref ? "x.dwg" : "");
    if (v >= AC1015) {
      b.main.rc(1).rc(1).rc(1).rc(0);
      b.text("desc");
      b.main.bl(2).rc(0xAA).rc(0xBB);
    }
    if (v >= AC1021) b.main.bs(4).bit(1).rc(0);
    b.handle(0).handle(0x1F);
    if (v <= AC1015 && !c.xref) b.handle(0x20).handle(0x21);
    if (v >= AC1018 && !c.xref) b.handle(0x22).handle(0x23);
    b.handle(0x24);
    if (v >= AC1015) b.handle(0x30).handle(0x31).handle(0x32).handle(0x1E);
    MergedReader r = reader_for(b);
    const DwgBlockRecord block = decode_block_record(r, dwg_generation(v));
    expect_read_exactly(r, b);
    EXPECT_TRUE(block.has_attributes);
    EXPECT_EQ(block.loaded.has_value(), v >= AC1015);
    EXPECT_EQ(block.owned_object_count.has_value(), v >= AC1018 && !c.xref);
    EXPECT_EQ(block.first_entity.has_value(), v <= AC1015 && !c.xref);
    EXPECT_EQ(block.end_block, 0x24u);
    if (v >= AC1015) {
      EXPECT_EQ(block.insert_count_bytes.size(), 3u);
      EXPECT_EQ(block.inserts, (std::vector<uint64_t>{0x30, 0x31, 0x32}));
      EXPECT_EQ(block.layout, std::optional<uint64_t>(0x1E));
      EXPECT_EQ(block.preview_data, (std::vector<uint8_t>{0xAA, 0xBB}));
      EXPECT_EQ(block.description.value_or(""), "desc");
    } else {
      EXPECT_FALSE(block.description || block.preview_size || block.layout);
    }
    EXPECT_EQ(block.insert_units.has_value(), v >= AC1021);
  }
}

TEST(DwgTableDecoders, ControlObjectsAndViewportEntities) {
  Built empty(AC1015);
  empty.main.bl(0);
  empty.handle(0x1F).handle(0x1B);
  MergedReader a = reader_for(empty);
  const DwgBlockControl control = decode_block_control(a);
  expect_read_exactly(a, empty);
  EXPECT_TRUE(control.entries.empty());
  EXPECT_EQ(control.model_space, 0x1Fu);
  EXPECT_EQ(control.paper_space, 0x1Bu);

  Built two(AC1015);
  two.main.bl(2);
  two.handle(0x30).handle(0x31).handle(0x1F).handle(0x1B);
  MergedReader b = reader_for(two);
  const DwgBlockControl listed = decode_block_control(b);
  EXPECT_EQ(listed.entry_count, 2);
  EXPECT_EQ(listed.entries, (std::vector<uint64_t>{0x30, 0x31}));

  Built negative(AC1015);
  negative.main.bb(0).rs(0x8000);
  MergedReader c = reader_for(negative);
  const DwgViewportEntityControl vx = decode_vx_control(c);
  EXPECT_EQ(vx.entry_count, 0);
  EXPECT_TRUE(vx.entries.empty());
  EXPECT_FALSE(c.first_error());

  Built record(AC1032);
  record.text("*ACTIVE");
  record.main.bit(1).bs(256).bit(1).bit(1);
  record.handle(0).handle(0x50).handle(0x51);
  MergedReader d = reader_for(record);
  const DwgViewportEntityRecord entity = decode_vx_record(d);
  expect_read_exactly(d, record);
  EXPECT_TRUE(entity.referenced);
  EXPECT_TRUE(entity.xref_resolved);
  EXPECT_TRUE(entity.xref_dependent);
  EXPECT_TRUE(entity.flag);
  EXPECT_EQ(entity.viewport_entity, 0x50u);
}

TEST(DwgObjectDecoders, FieldListReadsItsCountFlagAndHandles) {
  Built b(AC1015);
  b.main.bl(2).bit(1);
  b.handles.handle(5, 0x2F).handle(6, 0);
  MergedReader r = reader_for(b);
  r.own_handle = 0x40;
  const FieldList list = read_field_list_object(r);
  expect_read_exactly(r, b);
  EXPECT_TRUE(list.flag);
  EXPECT_EQ(list.fields, (std::vector<uint64_t>{0x2F, 0x41}));

  Built huge(AC1015);
  huge.main.bl(0x7FFFFFFF).bit(1);
  MergedReader h = reader_for(huge);
  EXPECT_TRUE(read_field_list_object(h).fields.empty());
  EXPECT_NE(h.first_error().value_or("").find("Invalid DWG array count 2147483647"),
            std::string::npos);
}

TEST(DwgTableDecoders, DispatchByObjectType) {
  const uint16_t decoded[] = {48, 49, 51, 53, 57, 61, 63, 65, 67, 69, 70, 71};
  for (uint16_t type = 40; type < 80; ++type) {
    MergedReader r = MergedReader::make({}, AC1015, 0, CodePage{});
    const bool has = std::find(std::begin(decoded), std::end(decoded), type) != std::end(decoded);
    EXPECT_EQ(decode_table_record(type, r, 2, AC1015).has_value(), has) << type;
  }
}

TEST(DwgTableDecoders, DescriptionsGiveEachDxfGroupOnce) {
  // A DXF walker meets groups by code: within one record two members must
  // never claim the same group (and bit).
  auto check = [](std::string_view kind, const std::vector<FieldRow>& rows) {
    std::vector<std::pair<int, int>> seen;
    for (const FieldRow& row : rows) {
      if (!row.dxf.present()) continue;
      const std::pair<int, int> key{row.dxf.code, row.dxf.bit};
      EXPECT_EQ(std::count(seen.begin(), seen.end(), key), 0)
          << kind << " " << row.name << " group " << row.dxf.code;
      seen.push_back(key);
    }
  };
  check("LAYER", describe_fields<DwgLayerRecord>());
  check("LTYPE", describe_fields<DwgLineTypeRecord>());
  check("STYLE", describe_fields<DwgTextStyleRecord>());
  check("APPID", describe_fields<DwgAppIdRecord>());
  check("DIMSTYLE", describe_fields<DwgDimStyleRecord>());
  check("VPORT", describe_fields<DwgViewportRecord>());
  check("VIEW", describe_fields<DwgViewRecord>());
  check("UCS", describe_fields<DwgUcsRecord>());
  check("BLOCK_RECORD", describe_fields<DwgBlockRecord>());
  check("VX_TABLE_RECORD", describe_fields<DwgViewportEntityRecord>());
}

}  // namespace
}  // namespace velkarin
