#include "doc/cell_style_rules.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace tessary::doc {
namespace {

TEST(CellStyleRules, StandardNames) {
  EXPECT_TRUE(cell_style_is_standard_name("HEADER"));
  EXPECT_TRUE(cell_style_is_standard_name("Title"));
  EXPECT_TRUE(cell_style_is_standard_name("data"));
  EXPECT_FALSE(cell_style_is_standard_name("Data "));
  EXPECT_FALSE(cell_style_is_standard_name("Datum"));
  EXPECT_FALSE(cell_style_is_standard_name(""));
}

TEST(CellStyleRules, FormatNumberByFormat) {
  struct Case {
    CellFormat format;
    std::uint8_t precision;
    double value;
    const char* want;
  } cases[] = {
      {CellFormat::General, 2, 2.5, "2.5"},          {CellFormat::General, 2, 3.0, "3"},
      {CellFormat::General, 2, 0.004, "0"},          {CellFormat::General, 2, -0.004, "0"},
      {CellFormat::General, 2, 1234.567, "1234.57"}, {CellFormat::General, 0, 120.0, "120"},
      {CellFormat::Text, 3, -1.5, "-1.5"},           {CellFormat::Percent, 1, 0.125, "12.5%"},
      {CellFormat::Decimal, 3, 2.0, "2.000"},        {CellFormat::Decimal, 20, 1.0, "1.00000000"},
      {CellFormat::Decimal, 0, -0.2, "-0"},
  };
  for (const Case& c : cases) {
    CellStyle style;
    style.format = c.format;
    style.precision = c.precision;
    EXPECT_EQ(format_number(style, c.value), c.want) << c.value;
  }
  for (CellFormat f :
       {CellFormat::General, CellFormat::Decimal, CellFormat::Percent, CellFormat::Text}) {
    CellStyle style;
    style.format = f;
    EXPECT_EQ(format_number(style, std::numeric_limits<double>::infinity()), "#NUM");
    EXPECT_EQ(format_number(style, std::numeric_limits<double>::quiet_NaN()), "#NUM");
  }
}

TEST(CellStyleRules, NormalizeRepairsValues) {
  CellStyle bad;
  bad.textHeight = -1;
  bad.marginH = -0.5;
  bad.marginV = 5e9;
  bad.align = 12;
  bad.precision = 20;
  bad.textStyle = " \t";
  bad.name = "  " + std::string(300, 'n') + " ";
  const CellStyle s = normalize(bad);
  EXPECT_EQ(s.textHeight, 0.18);
  EXPECT_EQ(s.marginH, 0.0);
  EXPECT_EQ(s.marginV, 1e9);
  EXPECT_EQ(s.align, 4);
  EXPECT_EQ(s.precision, 8);
  EXPECT_EQ(s.textStyle, "Standard");
  EXPECT_EQ(s.name, std::string(255, 'n'));

  CellStyle fine = cell_style_data_default();
  fine.align = 9;
  fine.textHeight = 2e9;
  fine.name = "\xC3\xA9t\xC3\xA9";
  const CellStyle f = normalize(fine);
  EXPECT_EQ(f.align, 9);
  EXPECT_EQ(f.textHeight, 1e9);
  EXPECT_EQ(f.name, "\xC3\xA9t\xC3\xA9");
  CellStyle zero_align;
  zero_align.align = 0;
  EXPECT_EQ(normalize(zero_align).align, 4);

  // Names are cut by characters, not bytes.
  CellStyle wide;
  std::string name;
  for (int i = 0; i < 300; ++i) name += "\xC3\xA9";
  wide.name = name;
  EXPECT_EQ(normalize(wide).name.size(), 255u * 2);
}

TEST(CellStyleRules, DataDefault) {
  const CellStyle d = cell_style_data_default();
  EXPECT_EQ(d.name, "Data");
  EXPECT_EQ(d.textStyle, "Standard");
  EXPECT_EQ(d.textHeight, 0.18);
  EXPECT_EQ(d.marginH, 0.06);
  EXPECT_EQ(d.marginV, 0.06);
  EXPECT_TRUE(d.textColor.is_by_block());
  EXPECT_FALSE(d.fill.has_value());
  EXPECT_EQ(d.align, 4);
  EXPECT_EQ(d.format, CellFormat::General);
  EXPECT_EQ(d.precision, 2);
  EXPECT_FALSE(d.merge);
  for (const CellBorder& b : d.borders) {
    EXPECT_TRUE(b.visible);
    EXPECT_TRUE(b.color.is_by_block());
    EXPECT_EQ(b.lineweight, Lineweight::by_block());
  }
  EXPECT_EQ(normalize(d), d);
}

}  // namespace
}  // namespace tessary::doc
