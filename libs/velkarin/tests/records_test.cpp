#include <gtest/gtest.h>

#include "velkarin/document/header_variables.hpp"
#include "velkarin/objects/mleader_style.hpp"
#include "velkarin/objects/sort_entities_table.hpp"
#include "velkarin/objects/table_style.hpp"
#include "velkarin/tables/records.hpp"

namespace velkarin {
namespace {

TEST(HeaderVariables, DefaultsOfANewDrawing) {
  const HeaderVariables h;
  EXPECT_EQ(h.extmin, (Vec3{1e20, 1e20, 1e20}));
  EXPECT_EQ(h.extmax, (Vec3{-1e20, -1e20, -1e20}));
  EXPECT_EQ(h.handseed, 1u);
  EXPECT_EQ(h.timezone, -8000);
  EXPECT_EQ(h.latitude, 37.795);
  EXPECT_EQ(h.longitude, -122.394);
  EXPECT_EQ(h.dimdsep, U'.');
  EXPECT_EQ(h.dimaltf, 25.4);
  EXPECT_EQ(h.treedepth, 3020);
  EXPECT_EQ(h.sortents, 127);
  EXPECT_EQ(h.loftang1, 1.5707963267948966);
  EXPECT_EQ(h.clayer, "0");
  EXPECT_EQ(h.celtype, "ByLayer");
  EXPECT_EQ(h.dwgcodepage, "ANSI_1252");
  EXPECT_EQ(h.cannoscale, "1:1");
  EXPECT_EQ(h.celweight, -1);
  EXPECT_EQ(h.dimlwd, -2);
  EXPECT_EQ(h.obscolor, 257);
  EXPECT_EQ(h.dimclrd, Color::by_block());
  EXPECT_EQ(h.cecolor, Color::by_layer());
  EXPECT_EQ(h.dimtih, 1);
  EXPECT_EQ(h.dimtol, 0);
  EXPECT_EQ(h.named_objects_dictionary, 0u);
}

TEST(TableStyle, DefaultsOfTheThreeCellStyles) {
  const TableStyle s = TableStyle::make("Standard");
  EXPECT_EQ(s.description, "Standard");
  EXPECT_EQ(s.data_cell.text_height, 0.18);
  EXPECT_EQ(s.header_cell.text_height, 0.25);
  EXPECT_EQ(s.title_cell.text_height, 0.25);
  EXPECT_EQ(s.data_cell.alignment, 5);
  EXPECT_EQ(s.header_cell.alignment, 2);
  EXPECT_EQ(s.title_cell.alignment, 2);
  EXPECT_EQ(s.horizontal_margin, 0.06);
  EXPECT_EQ(s.vertical_margin, 0.06);
  EXPECT_EQ(s.flow_direction, 0u);
  EXPECT_EQ(s.flags, 0);
  EXPECT_FALSE(s.title_suppressed || s.header_suppressed);
  EXPECT_EQ(s.value1, 8u);
  EXPECT_EQ(s.value2, 101u);
  EXPECT_EQ(TableCellStyle::make(), s.data_cell);
  for (const TableCellBorder& b : s.data_cell.borders) {
    EXPECT_EQ(b.line_weight, LineWeight::by_block());
    EXPECT_EQ(b.color, Color::by_block());
    EXPECT_EQ(b.border_type, 1);
    EXPECT_EQ(1 - b.flag, 1);  // written inverted
  }
  EXPECT_EQ(s.data_cell.fill_color, Color::index(7));
  EXPECT_FALSE(s.data_cell.fill_enabled);
}

TEST(TableStyle, SetTextStyleReachesAllThreeCells) {
  TableStyle s = TableStyle::make("x");
  s.set_text_style("Standard", true, 0x14);
  for (const TableCellStyle* c : {&s.data_cell, &s.header_cell, &s.title_cell}) {
    EXPECT_EQ(c->text_style, std::optional<uint64_t>(0x14));
    EXPECT_EQ(c->text_style_name, "Standard");
  }
}

TEST(MultiLeaderStyle, DefaultsDoNotDependOnTheName) {
  MultiLeaderStyle empty = MultiLeaderStyle::make("");
  MultiLeaderStyle named = MultiLeaderStyle::make("Standard");
  EXPECT_EQ(empty.name, "");
  named.name = "";
  EXPECT_EQ(empty, named);
  EXPECT_EQ(empty.dogleg_length, 0.36);
  EXPECT_EQ(empty.break_gap_size, 0.125);
  EXPECT_EQ(empty.leader_line_weight.dxf_number(), -2);
  EXPECT_EQ(empty.content_kind, 2);
  EXPECT_EQ(empty.text_top_attachment, 4);
  EXPECT_TRUE(empty.landing_enabled && empty.dogleg_enabled);
  EXPECT_FALSE(empty.text_style.has_value());
}

TEST(SortEntitiesTable, SetSortHandleReplacesInPlace) {
  SortEntitiesTable t = SortEntitiesTable::make();
  EXPECT_FALSE(t.set_sort_handle(1, 5).has_value());
  EXPECT_FALSE(t.set_sort_handle(2, 6).has_value());
  EXPECT_EQ(t.set_sort_handle(1, 7), std::optional<uint64_t>(5));
  EXPECT_EQ(t.entries(), (std::vector<SortEntitiesEntry>{{1, 7}, {2, 6}}));
}

TEST(LineTypeElement, Group74Flags) {
  LineTypeElement e;
  e.embedded.text = "abc";
  e.set_flags(6);
  EXPECT_FALSE(e.embedded.text.has_value());
  EXPECT_EQ(e.embedded.flags, 6);

  LineTypeElement t;
  t.embedded.text = "keep";
  t.set_flags(2);
  EXPECT_EQ(t.embedded.text, std::optional<std::string>("keep"));

  LineTypeElement fresh;
  fresh.set_flags(0x103);  // only the low byte counts
  EXPECT_EQ(fresh.embedded.flags, 3);
  EXPECT_TRUE(fresh.embedded.absolute_rotation);
  EXPECT_EQ(fresh.embedded.text, std::optional<std::string>(""));
}

}  // namespace
}  // namespace velkarin
