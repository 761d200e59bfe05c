#include <gtest/gtest.h>

#include <set>

#include "velkarin/document/document.hpp"

namespace velkarin {
namespace {

template <typename T>
const T& object_as(const Document& doc, uint64_t handle) {
  auto it = doc.objects.find(handle);
  EXPECT_NE(it, doc.objects.end()) << std::hex << handle;
  const T* value = std::get_if<T>(&it->second);
  EXPECT_NE(value, nullptr) << std::hex << handle;
  return *value;
}

std::vector<std::pair<std::string, uint64_t>> entries_of(const Dictionary& d) {
  std::vector<std::pair<std::string, uint64_t>> out;
  for (const auto& e : d.entries) out.emplace_back(e.name, e.handle);
  return out;
}

using Entries = std::vector<std::pair<std::string, uint64_t>>;

TEST(NewDocument, StandardRecordsAndTheirHandles) {
  const Document doc = Document::make();
  EXPECT_EQ(doc.next_handle, 0x31u);
  EXPECT_EQ(doc.header.handseed, 0x31u);
  EXPECT_EQ(doc.version, DwgVersion::AC1032);

  auto records = [](const auto& table) {
    std::vector<std::pair<std::string, uint64_t>> out;
    for (const auto& r : table.records()) out.emplace_back(r.name, r.handle);
    return out;
  };
  EXPECT_EQ(records(doc.layers), (Entries{{"0", 0x10}}));
  EXPECT_EQ(records(doc.line_types),
            (Entries{{"Continuous", 0x11}, {"ByLayer", 0x12}, {"ByBlock", 0x13}}));
  EXPECT_EQ(records(doc.text_styles), (Entries{{"Standard", 0x14}}));
  EXPECT_EQ(records(doc.block_records), (Entries{{"*Model_Space", 0x15}, {"*Paper_Space", 0x18}}));
  EXPECT_EQ(records(doc.dim_styles), (Entries{{"Standard", 0x1B}}));
  EXPECT_EQ(records(doc.app_ids), (Entries{{"ACAD", 0x1C},
                                           {"AcadAnnotative", 0x1D},
                                           {"AcCmTransparency", 0x1E},
                                           {"AcAecLayerStandard", 0x1F}}));
  EXPECT_EQ(records(doc.vports), (Entries{{"*Active", 0x20}}));
  EXPECT_TRUE(doc.views.empty());
  EXPECT_TRUE(doc.ucss.empty());
  EXPECT_TRUE(doc.vx_table.empty());

  const BlockRecord& model = *doc.block_records.get("*model_space");
  EXPECT_EQ(model.block_begin, 0x16u);
  EXPECT_EQ(model.block_end, 0x17u);
  EXPECT_EQ(model.layout, 0x2Eu);
  EXPECT_TRUE(model.entities.empty());
  EXPECT_TRUE(model.explodable);
  EXPECT_FALSE(model.scale_uniformly);
  const BlockRecord& paper = *doc.block_records.get("*PAPER_SPACE");
  EXPECT_EQ(paper.block_begin, 0x19u);
  EXPECT_EQ(paper.block_end, 0x1Au);
  EXPECT_EQ(paper.layout, 0x2Fu);

  const Layer& layer0 = *doc.layers.get("0");
  EXPECT_EQ(layer0.color, Color::index(7));
  EXPECT_EQ(layer0.line_type, "Continuous");
  EXPECT_EQ(layer0.line_weight, LineWeight::default_weight());
  EXPECT_TRUE(layer0.plottable);

  EXPECT_EQ(doc.line_types.get("continuous")->description, "Solid line");
  EXPECT_EQ(doc.line_types.get("bylayer")->description, "");
  EXPECT_EQ(doc.line_types.get("byblock")->alignment, 65);
  const TextStyle& standard = *doc.text_styles.get("standard");
  EXPECT_EQ(standard.font_file, "txt");
  EXPECT_EQ(standard.width_factor, 1.0);
  EXPECT_EQ(standard.last_height, 2.5);
  EXPECT_EQ(standard.font_flags, 34);
}

TEST(NewDocument, ControlHandlesAndHeaderReferences) {
  const Document doc = Document::make();
  EXPECT_EQ(doc.block_records.control_handle, 0x1u);
  EXPECT_EQ(doc.layers.control_handle, 0x2u);
  EXPECT_EQ(doc.text_styles.control_handle, 0x3u);
  EXPECT_EQ(doc.line_types.control_handle, 0x5u);
  EXPECT_EQ(doc.views.control_handle, 0x6u);
  EXPECT_EQ(doc.ucss.control_handle, 0x7u);
  EXPECT_EQ(doc.vports.control_handle, 0x8u);
  EXPECT_EQ(doc.app_ids.control_handle, 0x9u);
  EXPECT_EQ(doc.dim_styles.control_handle, 0xAu);
  EXPECT_EQ(doc.vx_table.control_handle, 0xBu);

  const HeaderVariables& h = doc.header;
  EXPECT_EQ(h.block_record_control, 0x1u);
  EXPECT_EQ(h.layer_control, 0x2u);
  EXPECT_EQ(h.text_style_control, 0x3u);
  EXPECT_EQ(h.line_type_control, 0x5u);
  EXPECT_EQ(h.view_control, 0x6u);
  EXPECT_EQ(h.ucs_control, 0x7u);
  EXPECT_EQ(h.vport_control, 0x8u);
  EXPECT_EQ(h.app_id_control, 0x9u);
  EXPECT_EQ(h.dim_style_control, 0xAu);
  EXPECT_EQ(h.vx_control, 0xBu);
  EXPECT_EQ(h.named_objects_dictionary, 0xCu);
  EXPECT_EQ(h.current_layer, 0x10u);
  EXPECT_EQ(h.current_line_type, 0x12u);
  EXPECT_EQ(h.current_text_style, 0x14u);
  EXPECT_EQ(h.current_dim_style, 0x1Bu);
  EXPECT_EQ(h.dim_text_style, 0x14u);
  EXPECT_EQ(h.dim_line_type, 0x13u);
  EXPECT_EQ(h.dim_ext_line_type1, 0x13u);
  EXPECT_EQ(h.dim_ext_line_type2, 0x13u);
  EXPECT_EQ(h.by_layer_line_type, 0x12u);
  EXPECT_EQ(h.by_block_line_type, 0x13u);
  EXPECT_EQ(h.continuous_line_type, 0x11u);
  EXPECT_EQ(h.model_space_block_record, 0x15u);
  EXPECT_EQ(h.paper_space_block_record, 0x18u);
  EXPECT_EQ(h.group_dictionary, 0x21u);
  EXPECT_EQ(h.mline_style_dictionary, 0x22u);
  EXPECT_EQ(h.layout_dictionary, 0x23u);
  EXPECT_EQ(h.plot_settings_dictionary, 0x24u);
  EXPECT_EQ(h.plot_style_dictionary, 0x25u);
  EXPECT_EQ(h.material_dictionary, 0x26u);
  EXPECT_EQ(h.color_dictionary, 0x27u);
  EXPECT_EQ(h.visual_style_dictionary, 0x28u);
  EXPECT_EQ(h.current_mline_style, 0x2Bu);
  EXPECT_EQ(h.clayer, "0");
  EXPECT_EQ(h.celtype, "ByLayer");
  EXPECT_EQ(h.cmlstyle, "Standard");
}

TEST(NewDocument, ObjectsAndDictionaries) {
  const Document doc = Document::make();
  // The named-objects dictionary plus the sixteen of the batch.
  EXPECT_EQ(doc.objects.size(), 17u);
  std::set<uint64_t> keys;
  for (const auto& [handle, object] : doc.objects) {
    keys.insert(handle);
    EXPECT_EQ(object_handle(object), handle);
  }
  std::set<uint64_t> expected{0xC};
  for (uint64_t h = 0x21; h <= 0x30; ++h) expected.insert(h);
  EXPECT_EQ(keys, expected);
  EXPECT_FALSE(doc.objects.contains(0x4));

  const Dictionary& named = object_as<Dictionary>(doc, 0xC);
  EXPECT_EQ(named.owner, 0u);
  EXPECT_EQ(entries_of(named), (Entries{{"ACAD_GROUP", 0x21},
                                        {"ACAD_MLINESTYLE", 0x22},
                                        {"ACAD_LAYOUT", 0x23},
                                        {"ACAD_PLOTSETTINGS", 0x24},
                                        {"ACAD_PLOTSTYLENAME", 0x25},
                                        {"ACAD_MATERIAL", 0x26},
                                        {"ACAD_COLOR", 0x27},
                                        {"ACAD_VISUALSTYLE", 0x28},
                                        {"ACAD_MLEADERSTYLE", 0x29},
                                        {"ACAD_TABLESTYLE", 0x2A}}));

  struct Dict {
    uint64_t handle;
    Entries entries;
  } dictionaries[] = {
      {0x21, {}},
      {0x22, {{"Standard", 0x2B}}},
      {0x23, {{"Model", 0x2E}, {"Layout1", 0x2F}}},
      {0x24, {}},
      {0x26, {}},
      {0x27, {}},
      {0x28, {}},
      {0x29, {{"Standard", 0x2C}}},
      {0x2A, {{"Standard", 0x2D}}},
  };
  for (const auto& d : dictionaries) {
    const Dictionary& dict = object_as<Dictionary>(doc, d.handle);
    EXPECT_EQ(entries_of(dict), d.entries) << std::hex << d.handle;
    EXPECT_EQ(dict.owner, 0xCu);
    EXPECT_EQ(dict.hard_owner, 0);
    EXPECT_EQ(dict.cloning, 1);
  }
  const auto& plot_styles = object_as<DictionaryWithDefault>(doc, 0x25);
  EXPECT_EQ(entries_of(plot_styles.dictionary), (Entries{{"Normal", 0x30}}));
  EXPECT_EQ(plot_styles.default_entry, 0x30u);
  EXPECT_EQ(plot_styles.dictionary.owner, 0xCu);

  const auto& mline = object_as<MLineStyle>(doc, 0x2B);
  EXPECT_EQ(mline.name, "Standard");
  EXPECT_EQ(mline.owner, 0x22u);
  const auto& mleader = object_as<MultiLeaderStyle>(doc, 0x2C);
  EXPECT_EQ(mleader.owner, 0x29u);
  EXPECT_EQ(mleader.text_style, std::optional<uint64_t>(0x14));
  const auto& table = object_as<TableStyle>(doc, 0x2D);
  EXPECT_EQ(table.owner, 0x2Au);
  EXPECT_EQ(table.data_cell.text_style, std::optional<uint64_t>(0x14));
  EXPECT_EQ(table.title_cell.text_style_name, "Standard");
  EXPECT_EQ(doc.dim_styles.get("Standard")->text_style, std::optional<uint64_t>(0x14));

  const auto& model = object_as<Layout>(doc, 0x2E);
  EXPECT_EQ(model.name, "Model");
  EXPECT_EQ(model.tab_order, 0);
  EXPECT_EQ(model.layout_flags, 1);
  EXPECT_EQ(model.block_record, 0x15u);
  EXPECT_EQ(model.plot.owner, 0x23u);
  EXPECT_EQ(model.extents_max, (Vec3{12, 9, 0}));
  EXPECT_EQ(model.limits_max, (std::array<double, 2>{0, 0}));
  EXPECT_EQ(model.plot.plot_type, 5);
  EXPECT_EQ(model.plot.shade_plot_custom_dpi, 300);
  const auto& layout1 = object_as<Layout>(doc, 0x2F);
  EXPECT_EQ(layout1.name, "Layout1");
  EXPECT_EQ(layout1.tab_order, 1);
  EXPECT_EQ(layout1.layout_flags, 0);
  EXPECT_EQ(layout1.block_record, 0x18u);
  EXPECT_EQ(layout1.extents_max, (Vec3{12, 9, 0}));

  const auto& placeholder = object_as<PlaceHolder>(doc, 0x30);
  EXPECT_EQ(placeholder.owner, 0x25u);
}

TEST(NewDocument, ClassesAreNumberedAheadOfTheStandardOnes) {
  const Document doc = Document::make();
  const char* first[] = {"ACDBDICTIONARYWDFLT", "DICTIONARYVAR", "LAYOUT",
                         "ACDBPLACEHOLDER",     "PLOTSETTINGS",  "SCALE"};
  for (int i = 0; i < 6; ++i) {
    const DxfClass& c = doc.classes.classes()[i];
    EXPECT_EQ(c.dxf_name, first[i]);
    EXPECT_EQ(c.class_number, 500 + i);
    EXPECT_EQ(c.item_class_id, 499);
    EXPECT_EQ(c.application_name, "ObjectDBX Classes");
    EXPECT_EQ(c.proxy_flags, 0);
  }
  EXPECT_EQ(doc.classes.size(), 260u);
  EXPECT_EQ(doc.classes.classes()[6].dxf_name, "MESH");
  EXPECT_EQ(doc.classes.classes()[6].class_number, 506);
}

TEST(NewDocument, FirstHandleFromTheCounterIsThirtyOneHex) {
  Document doc = Document::make();
  EXPECT_EQ(doc.allocate_handle(), 0x31u);
  EXPECT_EQ(doc.next_handle, 0x32u);
  EXPECT_EQ(doc.header.handseed, 0x32u);
}

TEST(HandleAllocation, TakesTheLargerCounter) {
  Document doc;
  doc.next_handle = 5;
  doc.header.handseed = 9;
  EXPECT_EQ(doc.allocate_handle(), 9u);
  EXPECT_EQ(doc.next_handle, 10u);
  EXPECT_EQ(doc.header.handseed, 10u);
  doc.next_handle = 12;
  doc.header.handseed = 9;
  EXPECT_EQ(doc.allocate_handle(), 12u);
  EXPECT_EQ(doc.next_handle, 13u);
  EXPECT_EQ(doc.header.handseed, 13u);

  doc.register_handle(40);
  EXPECT_EQ(doc.next_handle, 41u);
  EXPECT_EQ(doc.header.handseed, 41u);
  doc.register_handle(3);
  EXPECT_EQ(doc.next_handle, 41u);
}

TEST(LayoutLinks, NewDocumentNeedsNoRepair) {
  Document doc = Document::make();
  const size_t objects = doc.objects.size();
  doc.resolve_layouts();
  EXPECT_EQ(doc.objects.size(), objects);
  EXPECT_EQ(doc.next_handle, 0x31u);
  EXPECT_EQ(doc.block_records.get("*Model_Space")->layout, 0x2Eu);
}

TEST(LayoutLinks, MissingModelLayoutAndDictionaryAreMade) {
  Document doc = Document::make();
  doc.objects.erase(0x2E);
  doc.objects.erase(0x2F);
  doc.objects.erase(0x23);
  doc.block_records.get_mut("*Paper_Space")->layout = 0x21;  // names a dictionary
  doc.block_records.get_mut("*Model_Space")->name = "*MODEL_SPACE";
  doc.resolve_layouts();
  EXPECT_EQ(doc.block_records.at(1).layout, 0u);
  EXPECT_EQ(doc.header.layout_dictionary, 0x31u);
  const auto& dict = object_as<Dictionary>(doc, 0x31);
  EXPECT_EQ(dict.owner, 0xCu);
  EXPECT_EQ(entries_of(dict), (Entries{{"Model", 0x32}}));
  const auto& named = object_as<Dictionary>(doc, 0xC);
  EXPECT_EQ(named.entries.back().name, "ACAD_LAYOUT");
  EXPECT_EQ(named.entries.back().handle, 0x31u);
  EXPECT_EQ(named.entries.size(), 11u);  // appended even though the entry existed
  const auto& model = object_as<Layout>(doc, 0x32);
  EXPECT_EQ(model.name, "Model");
  EXPECT_EQ(model.block_record, 0x15u);
  EXPECT_EQ(model.plot.owner, 0x31u);
  EXPECT_EQ(doc.block_records.at(0).layout, 0x32u);
  EXPECT_EQ(doc.next_handle, 0x33u);
}

TEST(LayoutLinks, ExistingLinkIsKeptAndMissingOnesComeFromTheLayouts) {
  Document doc = Document::make();
  doc.block_records.get_mut("*Paper_Space")->layout = 0;
  doc.resolve_layouts();
  EXPECT_EQ(doc.block_records.get("*Paper_Space")->layout, 0x2Fu);
  // A record whose link names a layout keeps it even when another layout names the record.
  std::get<Layout>(doc.objects.at(0x2F)).block_record = 0x15;
  doc.resolve_layouts();
  EXPECT_EQ(doc.block_records.get("*Model_Space")->layout, 0x2Eu);
}

}  // namespace
}  // namespace velkarin
