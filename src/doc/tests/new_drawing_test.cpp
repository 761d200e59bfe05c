#include <gtest/gtest.h>

#include "doc/new_drawing.hpp"

using namespace tessary::doc;

namespace {

template <typename T>
std::vector<std::string> names(const std::vector<T>& list) {
  std::vector<std::string> out;
  for (const T& r : list) out.push_back(r.name);
  return out;
}

}  // namespace

TEST(NewDrawing, ImperialHoldsExactlyTheStandardRecords) {
  Document d = new_document();
  EXPECT_EQ(names(d.layers), (std::vector<std::string>{"0", "Defpoints"}));
  Layer defpoints = d.layers[1];
  EXPECT_FALSE(defpoints.plot);
  defpoints.name = "0";
  defpoints.plot = true;
  EXPECT_EQ(defpoints, d.layers[0]);
  EXPECT_EQ(d.layers[0], Layer::standard());

  EXPECT_EQ(names(d.linetypes), (std::vector<std::string>{"ByBlock", "ByLayer", "Continuous"}));
  EXPECT_EQ(d.linetypes[0].description, "");
  EXPECT_EQ(d.linetypes[2].description, "Solid line");
  for (const Linetype& lt : d.linetypes) EXPECT_TRUE(lt.elements.empty());

  EXPECT_EQ(d.text_styles, std::vector<TextStyle>{TextStyle::standard()});
  EXPECT_EQ(d.dim_styles, std::vector<DimStyle>{DimStyle::standard()});
  EXPECT_EQ(d.mleader_styles, std::vector<MLeaderStyle>{MLeaderStyle::standard()});
  EXPECT_EQ(d.table_styles, std::vector<TableStyle>{TableStyle::standard()});
  EXPECT_EQ(d.mline_styles, std::vector<MLineStyle>{MLineStyle::standard()});
  ASSERT_EQ(d.layouts.size(), 2u);
  EXPECT_EQ(d.layouts[0].name, "Layout1");
  EXPECT_EQ(d.layouts[0].tab_order, 1);
  EXPECT_EQ(d.layouts[1].name, "Layout2");
  EXPECT_EQ(d.layouts[1].tab_order, 2);
  EXPECT_EQ(d.parametric, ParametricSettings{});
  EXPECT_EQ(d.anno_scales.size(), 33u);
  EXPECT_TRUE(d.header.empty());
  EXPECT_TRUE(d.blocks.empty());
  EXPECT_TRUE(d.model_space.empty());
  EXPECT_FALSE(d.ref_edit.has_value());

  // The first handle given out is 100 (hexadecimal), in model space and in
  // each layout.
  EXPECT_EQ(d.add_entity(SpaceRef::model(), EntityProps{}, Line{})->to_hex(), "100");
  EXPECT_EQ(d.add_entity(SpaceRef::paper("Layout2"), EntityProps{}, Line{})->to_hex(), "101");
  EXPECT_EQ(d.space_of_entity(Handle{0x101}), SpaceRef::paper("Layout2"));
}

TEST(NewDrawing, MetricAddsItsHeaderScalesAndIso25) {
  const Document d = new_metric_document();
  EXPECT_EQ(d.header, [] {
    HeaderVars h = HeaderVars::metric_defaults();
    h.set("DIMSTYLE", HeaderValue::text("ISO-25"));
    return h;
  }());
  EXPECT_EQ(d.header.get_text_or("DIMSTYLE", ""), "ISO-25");
  EXPECT_EQ(d.header.get_int_or("MEASUREMENT", 0), 1);
  ASSERT_EQ(d.anno_scales.size(), 17u);
  EXPECT_EQ(d.anno_scales.back().name, "100:1");
  EXPECT_EQ(names(d.dim_styles), (std::vector<std::string>{"Standard", "ISO-25"}));
  EXPECT_EQ(d.dim_styles[1], DimStyle::iso25());
  EXPECT_EQ(d.handle_seed, 256u);
}

TEST(NewDrawing, TwoDrawingsShareNothing) {
  Document a = new_document();
  Document b = new_document();
  ASSERT_TRUE(a.add_entity(SpaceRef::model(), EntityProps{}, Line{}));
  a.layers.push_back(Layer::make("A"));
  EXPECT_TRUE(b.model_space.empty());
  EXPECT_EQ(b.layers.size(), 2u);
}
