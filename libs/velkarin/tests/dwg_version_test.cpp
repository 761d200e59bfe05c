// Version codes and file layouts recognised from a file's first six bytes.

#include <gtest/gtest.h>

#include <vector>

#include "velkarin/dwg_version.hpp"
#include "velkarin/io/dwg/dwg_reader.hpp"

namespace velkarin {
namespace {

TEST(DwgVersionCodes, FamiliesAndVersions) {
  struct Case {
    const char* code;
    std::optional<DwgFamily> family;
    std::optional<DwgVersion> version;
  };
  const Case cases[] = {
      {"AC1009", DwgFamily::AC9, DwgVersion::AC1009},
      {"AD1009", DwgFamily::AC9, DwgVersion::AC1009},
      {"AC1012", DwgFamily::AC12, DwgVersion::AC1012},
      {"AC1014", DwgFamily::AC12, DwgVersion::AC1014},
      {"AD1015", DwgFamily::AC15, DwgVersion::AC1015},
      {"AC1018", DwgFamily::AC18, DwgVersion::AC1018},
      {"AC1021", DwgFamily::AC21, DwgVersion::AC1021},
      {"AC1024", DwgFamily::AC24, DwgVersion::AC1024},
      {"AC1027", DwgFamily::AC24, DwgVersion::AC1027},
      {"AC1032", DwgFamily::AC24, DwgVersion::AC1032},
      {"AC1099", std::nullopt, std::nullopt},
      {"AC10150", std::nullopt, std::nullopt},
      {"AC101", std::nullopt, std::nullopt},
      {"ac1015", std::nullopt, std::nullopt},
      {"AE1015", std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(dwg_family_from_code(c.code), c.family) << c.code;
    EXPECT_EQ(dwg_version_from_code(c.code), c.version) << c.code;
    if (c.version) {
      EXPECT_EQ(dwg_version_family(*c.version), c.family) << c.code;
    }
  }
  const std::vector<uint8_t> invalid{'A', 'C', 0xC3, '0', '1', '5'};
  EXPECT_EQ(dwg_family_from_code(invalid), std::nullopt);
  EXPECT_EQ(dwg_version_family(DwgVersion::Unknown), std::nullopt);
  EXPECT_EQ(dwg_version_name(DwgVersion::Unknown), "Unknown");
  EXPECT_EQ(dwg_version_code(DwgVersion::Unknown), "UNKNOWN");
  EXPECT_EQ(dwg_version_code(DwgVersion::AC1027), "AC1027");
  EXPECT_EQ(dwg_family_name(DwgFamily::AC24), "AC24");
  EXPECT_LT(DwgVersion::AC1018, DwgVersion::AC1021);
}

TEST(DwgVersionCodes, NewFileHeaderRecordIsEmpty) {
  const DwgFileHeader header;
  EXPECT_TRUE(header.sections.empty());
  EXPECT_TRUE(header.page_map.empty());
  EXPECT_TRUE(header.section_map.empty());
  EXPECT_EQ(header.objects_base, 0u);
  EXPECT_EQ(header.preview_address, 0);
  EXPECT_EQ(header.code_page, 0);
  EXPECT_EQ(header.maintenance_release, 0);
  EXPECT_FALSE(header.ac18_container);
}

}  // namespace
}  // namespace velkarin
