#include <gtest/gtest.h>

#include "doc/anno_scale_list.hpp"
#include "doc/dim_style.hpp"

using namespace tessary::doc;

TEST(AnnoScaleList, ImperialAndMetricLists) {
  const auto imperial = imperial_scale_list();
  ASSERT_EQ(imperial.size(), 33u);
  EXPECT_EQ(imperial[5], (AnnoScale{"1:10", 1, 10}));
  EXPECT_EQ(imperial[16], (AnnoScale{"100:1", 100, 1}));
  EXPECT_EQ(imperial[28], (AnnoScale{"1\" = 1'-0\"", 1, 12}));
  EXPECT_EQ(imperial.back(), (AnnoScale{"1'-0\" = 1'-0\"", 12, 12}));
  const auto metric = metric_scale_list();
  ASSERT_EQ(metric.size(), 17u);
  EXPECT_EQ(metric.back().name, "100:1");
  EXPECT_TRUE(std::equal(metric.begin(), metric.end(), imperial.begin()));
}

TEST(DimStyle, Iso25DiffersFromStandardInItsSizes) {
  const DimStyle iso = DimStyle::iso25();
  DimStyle expected = DimStyle::standard();
  expected.name = "ISO-25";
  expected.arrowSize = 2.5;
  expected.extOffset = 0.625;
  expected.extExtend = 1.25;
  expected.textHeight = 2.5;
  expected.textGap = 0.625;
  expected.centerMark = 2.5;
  expected.baselineSpacing = 3.75;
  expected.decimals = 2;
  expected.textAbove = 1;
  expected.textInsideHorizontal = false;
  expected.textOutsideHorizontal = false;
  expected.zeroSuppression = 8;
  expected.forceLineInside = true;
  expected.tolJust = 0;
  EXPECT_EQ(iso, expected);
  EXPECT_EQ(iso.scale, 1.0);
}
