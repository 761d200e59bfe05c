#pragma once
// The R2007 container: its metadata record and the fixed table of section
// names with their hash codes, encodings and page sizes.

#include <array>
#include <cstdint>
#include <expected>
#include <optional>
#include <span>
#include <string_view>

#include "velkarin/error.hpp"

namespace velkarin {

inline constexpr uint64_t kAc21HeaderBlockOffset = 0x80;
inline constexpr uint64_t kAc21HeaderBlockSize = 0x400;
inline constexpr uint64_t kAc21PageAreaStart = 0x480;
inline constexpr size_t kAc21HeaderRecordSize = 717;  // 3 x 239
inline constexpr size_t kAc21MetadataSize = 0x110;

// The 0x110-byte metadata block, 34 little-endian 64-bit fields in order.
struct Ac21Metadata {
  uint64_t header_size = 0;
  uint64_t file_size = 0;
  uint64_t pages_map_crc_compressed = 0;
  uint64_t pages_map_correction_factor = 0;
  uint64_t pages_map_crc_seed = 0;
  uint64_t pages_map2_offset = 0;
  uint64_t pages_map2_id = 0;
  uint64_t pages_map_offset = 0;
  uint64_t pages_map_id = 0;
  uint64_t header2_offset = 0;
  uint64_t pages_map_size_compressed = 0;
  uint64_t pages_map_size_uncompressed = 0;
  uint64_t pages_amount = 0;
  uint64_t pages_max_id = 0;
  uint64_t unknown_0x20 = 0;
  uint64_t unknown_0x40 = 0;
  uint64_t pages_map_crc_uncompressed = 0;
  uint64_t unknown_0xf800 = 0;
  uint64_t unknown_4 = 0;
  uint64_t unknown_1 = 0;
  uint64_t sections_amount = 0;
  uint64_t sections_map_crc_uncompressed = 0;
  uint64_t sections_map_size_compressed = 0;
  uint64_t sections_map2_id = 0;
  uint64_t sections_map_id = 0;
  uint64_t sections_map_size_uncompressed = 0;
  uint64_t sections_map_crc_compressed = 0;
  uint64_t sections_map_correction_factor = 0;
  uint64_t sections_map_crc_seed = 0;
  uint64_t stream_version = 0;
  uint64_t crc_seed = 0;
  uint64_t crc_seed_encoded = 0;
  uint64_t random_seed = 0;
  uint64_t header_crc64 = 0;

  bool operator==(const Ac21Metadata&) const = default;
};
static_assert(sizeof(Ac21Metadata) == kAc21MetadataSize);

std::expected<Ac21Metadata, Error> ac21_read_metadata(std::span<const uint8_t> bytes);

struct Ac21SectionName {
  std::string_view name;
  uint32_t hash_code;
  uint32_t encoding;  // 1 stored, 4 compressed
  uint32_t max_page_size;
};

// The fourteen names in section-map order.
const std::array<Ac21SectionName, 14>& ac21_section_names();
// Row of an exact (case-sensitive) name, or none.
std::optional<size_t> ac21_section_index(std::string_view name);

}  // namespace velkarin
