#pragma once
// Constants of the R2004-family container layout: the mask sequence, the
// inner header identifier, page types and the data-page header mask.

#include <array>
#include <cstdint>
#include <vector>

namespace velkarin {

// m[0..255] of the 32-bit linear congruential step starting at 1.
const std::array<uint8_t, 256>& ac18_mask_sequence();

inline constexpr uint64_t kAc18InnerHeaderOffset = 0x80;
inline constexpr uint64_t kAc18InnerHeaderSize = 0x6C;
inline constexpr uint64_t kAc18PageAreaStart = 0x100;
inline constexpr std::array<uint8_t, 12> kAc18InnerHeaderId = {'A', 'c', 'F', 's', 's', 'F',
                                                               'c', 'A', 'J', 'M', 'B', 0};
inline constexpr uint32_t kAc18PageMapType = 0x41630E3B;
inline constexpr uint32_t kAc18SectionMapType = 0x4163003B;
inline constexpr uint32_t kAc18DataPageType = 0x4163043B;
// Checked against drawings saved by other programs: their page headers
// unmask with this word (0x0692013A, as sometimes given, leaves them garbled).
inline constexpr uint32_t kAc18DataPageMask = 0x4164536B;
// Compressed sizes of system and data pages the readers accept.
inline constexpr uint32_t kAc18MaxCompressedSize = 10'000'000;

// The word that masks a data page header lying at `file_offset`.
inline uint32_t ac18_page_header_mask(uint64_t file_offset) {
  return static_cast<uint32_t>(file_offset) ^ kAc18DataPageMask;
}

// One data page as the page map and the page header describe it.
struct Ac18PageHeaderFields {
  uint32_t data_size = 0;     // bytes of (compressed) data after the header
  uint32_t page_size = 0;     // header, data and filler in the file
  uint64_t start_offset = 0;  // of the page's bytes within the section
  uint32_t header_checksum = 0;
  uint32_t data_checksum = 0;
};

// Appends the 32-byte data page header, unmasked, little-endian.
void write_ac18_page_header(std::vector<uint8_t>& out, uint32_t section_id,
                            const Ac18PageHeaderFields& page, uint32_t page_type);

struct Ac18InnerHeaderValues {
  uint32_t last_page_number = 0;
  uint64_t last_page_end_address = 0;
  uint64_t second_header_address = 0;
  uint32_t gap_amount = 0;
  uint32_t page_count = 0;
  uint32_t page_map_page_number = 0;
  uint64_t page_map_offset = 0;  // file offset minus 0x100
  uint32_t section_map_page_number = 0;
  uint32_t page_array_size = 0;
};

// The 0x6C-byte inner header with its CRC-32, masked.
std::array<uint8_t, 0x6C> build_ac18_inner_header(const Ac18InnerHeaderValues& values);

}  // namespace velkarin
