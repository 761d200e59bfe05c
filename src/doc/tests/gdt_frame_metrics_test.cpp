#include "doc/document.hpp"
#include "doc/gdt_frame.hpp"

#include <gtest/gtest.h>

namespace tessary::doc {
namespace {

DimStyle named_style(const char* name, double scale, double text_height, double gap) {
  DimStyle s = DimStyle::standard();
  s.name = name;
  s.scale = scale;
  s.textHeight = text_height;
  s.textGap = gap;
  s.textStyle = "Notes";
  return s;
}

TEST(GdtFrameMetrics, StyleScaleFallsBackToDimscale) {
  Document d;
  d.dim_styles.push_back(named_style("Frames", 0.0, 0.25, 0.1));
  d.header.set("DIMSCALE", HeaderValue::text(" 2 "));
  const auto m = GdtFrame::text_metrics("frames", d);
  EXPECT_DOUBLE_EQ(m.text_height, 0.5);
  EXPECT_DOUBLE_EQ(m.gap, 0.2);

  d.dim_styles[0].scale = 3.0;
  EXPECT_DOUBLE_EQ(GdtFrame::text_metrics("Frames", d).text_height, 0.75);

  d.dim_styles[0].scale = -1.0;
  d.header.set("DIMSCALE", HeaderValue::text("abc"));
  EXPECT_DOUBLE_EQ(GdtFrame::text_metrics("Frames", d).text_height, 0.25);
}

TEST(GdtFrameMetrics, FixedTextStyleHeightIsNotScaled) {
  Document d;
  d.dim_styles.push_back(named_style("Frames", 4.0, 0.25, 0.1));
  TextStyle notes;
  notes.name = "NOTES";
  notes.height = 5.0;
  d.text_styles.push_back(notes);
  const auto m = GdtFrame::text_metrics("Frames", d);
  EXPECT_DOUBLE_EQ(m.text_height, 5.0);
  EXPECT_DOUBLE_EQ(m.gap, 0.4);
}

TEST(GdtFrameMetrics, MissingStyleUsesStandardAndBadHeightsFallBack) {
  Document d;
  const auto m = GdtFrame::text_metrics("nowhere", d);
  EXPECT_DOUBLE_EQ(m.text_height, DimStyle::standard().textHeight);
  EXPECT_DOUBLE_EQ(m.gap, DimStyle::standard().textGap);

  d.dim_styles.push_back(named_style("Broken", 1.0, -2.0, 0.1));
  EXPECT_DOUBLE_EQ(GdtFrame::text_metrics("Broken", d).text_height, 0.18);
}

}  // namespace
}  // namespace tessary::doc
