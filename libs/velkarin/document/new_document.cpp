#include "velkarin/document/document.hpp"

namespace velkarin {

namespace {

// Fixed handles of the table control objects and the named-objects dictionary.
constexpr uint64_t kBlockRecordControl = 0x1;
constexpr uint64_t kLayerControl = 0x2;
constexpr uint64_t kTextStyleControl = 0x3;
constexpr uint64_t kLineTypeControl = 0x5;
constexpr uint64_t kViewControl = 0x6;
constexpr uint64_t kUcsControl = 0x7;
constexpr uint64_t kVPortControl = 0x8;
constexpr uint64_t kAppIdControl = 0x9;
constexpr uint64_t kDimStyleControl = 0xA;
constexpr uint64_t kVxControl = 0xB;
constexpr uint64_t kNamedObjects = 0xC;
constexpr uint64_t kFirstCounterHandle = 16;

Dictionary make_dictionary(uint64_t handle, uint64_t owner, std::vector<DictionaryEntry> entries) {
  Dictionary d;
  d.handle = handle;
  d.owner = owner;
  d.entries = std::move(entries);
  d.cloning = 1;
  d.hard_owner = 0;
  return d;
}

LineType standard_line_type(std::string name, std::string description) {
  LineType lt;
  lt.name = std::move(name);
  lt.description = std::move(description);
  return lt;
}

BlockRecord space_block(std::string name, uint64_t handle) {
  BlockRecord b;
  b.name = std::move(name);
  b.handle = handle;
  b.block_begin = handle + 1;
  b.block_end = handle + 2;
  return b;
}

}  // namespace

Document Document::make() {
  Document doc;
  HeaderVariables& h = doc.header;

  // Step 1: empty tables with their fixed control handles.
  doc.block_records.control_handle = kBlockRecordControl;
  doc.layers.control_handle = kLayerControl;
  doc.text_styles.control_handle = kTextStyleControl;
  doc.line_types.control_handle = kLineTypeControl;
  doc.views.control_handle = kViewControl;
  doc.ucss.control_handle = kUcsControl;
  doc.vports.control_handle = kVPortControl;
  doc.app_ids.control_handle = kAppIdControl;
  doc.dim_styles.control_handle = kDimStyleControl;
  doc.vx_table.control_handle = kVxControl;
  h.block_record_control = kBlockRecordControl;
  h.layer_control = kLayerControl;
  h.text_style_control = kTextStyleControl;
  h.line_type_control = kLineTypeControl;
  h.view_control = kViewControl;
  h.ucs_control = kUcsControl;
  h.vport_control = kVPortControl;
  h.app_id_control = kAppIdControl;
  h.dim_style_control = kDimStyleControl;
  h.vx_control = kVxControl;
  h.named_objects_dictionary = kNamedObjects;
  doc.next_handle = kFirstCounterHandle;
  doc.version = DwgVersion::AC1032;

  // Step 2: the standard table records. The tables are empty, so no add can
  // be refused.
  Layer layer0 = Layer::make("0");
  layer0.handle = doc.allocate_handle();
  const uint64_t layer0_handle = layer0.handle;
  (void)doc.layers.add(std::move(layer0));

  LineType continuous = standard_line_type("Continuous", "Solid line");
  continuous.handle = doc.allocate_handle();
  const uint64_t continuous_handle = continuous.handle;
  (void)doc.line_types.add(std::move(continuous));
  LineType by_layer = standard_line_type("ByLayer", "");
  by_layer.handle = doc.allocate_handle();
  const uint64_t by_layer_handle = by_layer.handle;
  (void)doc.line_types.add(std::move(by_layer));
  LineType by_block = standard_line_type("ByBlock", "");
  by_block.handle = doc.allocate_handle();
  const uint64_t by_block_handle = by_block.handle;
  (void)doc.line_types.add(std::move(by_block));

  TextStyle standard_text;
  standard_text.name = "Standard";
  standard_text.handle = doc.allocate_handle();
  const uint64_t text_style_handle = standard_text.handle;
  (void)doc.text_styles.add(std::move(standard_text));

  // A block record takes three handles: its own, its BLOCK's and its ENDBLK's.
  const uint64_t model_handle = doc.allocate_handle();
  doc.allocate_handle();
  doc.allocate_handle();
  (void)doc.block_records.add(space_block("*Model_Space", model_handle));
  const uint64_t paper_handle = doc.allocate_handle();
  doc.allocate_handle();
  doc.allocate_handle();
  (void)doc.block_records.add(space_block("*Paper_Space", paper_handle));

  DimStyle standard_dim;
  standard_dim.name = "Standard";
  standard_dim.handle = doc.allocate_handle();
  standard_dim.text_style = text_style_handle;
  const uint64_t dim_style_handle = standard_dim.handle;
  (void)doc.dim_styles.add(std::move(standard_dim));

  for (const char* name : {"ACAD", "AcadAnnotative", "AcCmTransparency", "AcAecLayerStandard"}) {
    AppId app;
    app.name = name;
    app.handle = doc.allocate_handle();
    (void)doc.app_ids.add(std::move(app));
  }

  VPort active;
  active.name = "*Active";
  active.handle = doc.allocate_handle();
  (void)doc.vports.add(std::move(active));

  // Step 3: header references to the standard records.
  h.current_layer = layer0_handle;
  h.current_line_type = by_layer_handle;
  h.current_text_style = text_style_handle;
  h.current_dim_style = dim_style_handle;
  h.dim_text_style = text_style_handle;
  h.dim_line_type = by_block_handle;
  h.dim_ext_line_type1 = by_block_handle;
  h.dim_ext_line_type2 = by_block_handle;
  h.by_layer_line_type = by_layer_handle;
  h.by_block_line_type = by_block_handle;
  h.continuous_line_type = continuous_handle;
  h.model_space_block_record = model_handle;
  h.paper_space_block_record = paper_handle;

  // Step 4: one batch of sixteen handles for the standard objects.
  const uint64_t b = doc.allocate_handle();
  doc.next_handle = b + 16;
  h.handseed = b + 16;

  h.group_dictionary = b;
  h.mline_style_dictionary = b + 1;
  h.layout_dictionary = b + 2;
  h.plot_settings_dictionary = b + 3;
  h.plot_style_dictionary = b + 4;
  h.material_dictionary = b + 5;
  h.color_dictionary = b + 6;
  h.visual_style_dictionary = b + 7;
  h.current_mline_style = b + 10;
  doc.block_records.get_mut("*Model_Space")->layout = b + 13;
  doc.block_records.get_mut("*Paper_Space")->layout = b + 14;

  // Step 5: the named-objects dictionary and the batch.
  static constexpr const char* kStandardDictionaries[] = {
      "ACAD_GROUP",         "ACAD_MLINESTYLE", "ACAD_LAYOUT", "ACAD_PLOTSETTINGS",
      "ACAD_PLOTSTYLENAME", "ACAD_MATERIAL",   "ACAD_COLOR",  "ACAD_VISUALSTYLE",
      "ACAD_MLEADERSTYLE",  "ACAD_TABLESTYLE"};
  std::vector<DictionaryEntry> named;
  for (uint64_t i = 0; i < 10; ++i) named.push_back({kStandardDictionaries[i], b + i});
  doc.objects.emplace(kNamedObjects, make_dictionary(kNamedObjects, 0, std::move(named)));

  doc.objects.emplace(b, make_dictionary(b, kNamedObjects, {}));
  doc.objects.emplace(b + 1, make_dictionary(b + 1, kNamedObjects, {{"Standard", b + 10}}));
  doc.objects.emplace(
      b + 2, make_dictionary(b + 2, kNamedObjects, {{"Model", b + 13}, {"Layout1", b + 14}}));
  doc.objects.emplace(b + 3, make_dictionary(b + 3, kNamedObjects, {}));
  DictionaryWithDefault plot_styles;
  plot_styles.dictionary = make_dictionary(b + 4, kNamedObjects, {{"Normal", b + 15}});
  plot_styles.default_entry = b + 15;
  doc.objects.emplace(b + 4, std::move(plot_styles));
  doc.objects.emplace(b + 5, make_dictionary(b + 5, kNamedObjects, {}));
  doc.objects.emplace(b + 6, make_dictionary(b + 6, kNamedObjects, {}));
  doc.objects.emplace(b + 7, make_dictionary(b + 7, kNamedObjects, {}));
  doc.objects.emplace(b + 8, make_dictionary(b + 8, kNamedObjects, {{"Standard", b + 11}}));
  doc.objects.emplace(b + 9, make_dictionary(b + 9, kNamedObjects, {{"Standard", b + 12}}));

  MLineStyle mline = MLineStyle::standard();
  mline.handle = b + 10;
  mline.owner = b + 1;
  doc.objects.emplace(b + 10, std::move(mline));

  MultiLeaderStyle mleader = MultiLeaderStyle::make("Standard");
  mleader.handle = b + 11;
  mleader.owner = b + 8;
  mleader.text_style = text_style_handle;
  doc.objects.emplace(b + 11, std::move(mleader));

  TableStyle table = TableStyle::make("Standard");
  table.set_text_style("Standard", true, text_style_handle);
  table.handle = b + 12;
  table.owner = b + 9;
  doc.objects.emplace(b + 12, std::move(table));

  doc.objects.emplace(b + 13, Layout::model(b + 13, b + 2, model_handle));
  Layout layout1;
  layout1.plot.handle = b + 14;
  layout1.plot.owner = b + 2;
  layout1.name = "Layout1";
  layout1.tab_order = 1;
  layout1.layout_flags = 0;
  layout1.block_record = paper_handle;
  doc.objects.emplace(b + 14, std::move(layout1));

  doc.objects.emplace(b + 15, PlaceHolder{b + 15, b + 4});

  // Step 6: six classes numbered 500 to 505, then the standard classes.
  static constexpr std::pair<const char*, const char*> kFirstClasses[] = {
      {"ACDBDICTIONARYWDFLT", "AcDbDictionaryWithDefault"},
      {"DICTIONARYVAR", "AcDbDictionaryVar"},
      {"LAYOUT", "AcDbLayout"},
      {"ACDBPLACEHOLDER", "AcDbPlaceHolder"},
      {"PLOTSETTINGS", "AcDbPlotSettings"},
      {"SCALE", "AcDbScale"}};
  for (const auto& [dxf_name, class_name] : kFirstClasses) {
    doc.classes.add_or_update(DxfClass::make(dxf_name, class_name));
  }
  // Step 7.
  doc.classes.add_defaults();
  return doc;
}

}  // namespace velkarin
