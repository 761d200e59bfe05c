#include "velkarin/io/dwg/file_headers/file_header_ac21.hpp"

#include <cstring>
#include <type_traits>

#include <fmt/format.h>

namespace velkarin {

std::expected<Ac21Metadata, Error> ac21_read_metadata(std::span<const uint8_t> bytes) {
  if (bytes.size() < kAc21MetadataSize)
    return std::unexpected(Error::invalid_format(
        fmt::format("AC1021 metadata buffer too small: {} bytes, expected at least 0x110 (272)",
                    bytes.size())));
  std::array<uint64_t, 34> words{};
  for (size_t i = 0; i < words.size(); ++i) {
    uint64_t v = 0;
    for (size_t b = 0; b < 8; ++b) v |= uint64_t{bytes[i * 8 + b]} << (8 * b);
    words[i] = v;
  }
  Ac21Metadata m;
  static_assert(std::is_trivially_copyable_v<Ac21Metadata>);
  std::memcpy(static_cast<void*>(&m), words.data(), sizeof m);
  return m;
}

const std::array<Ac21SectionName, 14>& ac21_section_names() {
  static constexpr std::array<Ac21SectionName, 14> names{{
      {"AcDb:Security", 0x4A0204EA, 1, 0xF800},
      {"AcDb:FileDepList", 0x6C4205CA, 1, 0x100},
      {"AcDb:VBAProject", 0x586E0544, 1, 0xF800},
      {"AcDb:AppInfo", 0x3FA0043E, 1, 0x300},
      {"AcDb:Preview", 0x40AA0473, 1, 0x400},
      {"AcDb:SummaryInfo", 0x717A060F, 1, 0x80},
      {"AcDb:RevHistory", 0x60A205B3, 4, 0x1000},
      {"AcDb:AcDbObjects", 0x674C05A9, 4, 0xF800},
      {"AcDb:ObjFreeSpace", 0x77E2061F, 4, 0xF800},
      {"AcDb:Template", 0x4A1404CE, 4, 0x400},
      {"AcDb:Handles", 0x3F6E0450, 4, 0xF800},
      {"AcDb:Classes", 0x3F54045F, 4, 0xF800},
      {"AcDb:AuxHeader", 0x54F0050A, 4, 0x800},
      {"AcDb:Header", 0x32B803D9, 4, 0x800},
  }};
  return names;
}

std::optional<size_t> ac21_section_index(std::string_view name) {
  const auto& names = ac21_section_names();
  for (size_t i = 0; i < names.size(); ++i)
    if (names[i].name == name) return i;
  return std::nullopt;
}

}  // namespace velkarin
