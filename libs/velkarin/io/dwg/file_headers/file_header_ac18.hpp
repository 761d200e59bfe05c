#pragma once
// Constants of the R2004-family container layout: the mask sequence, the
// inner header identifier, page types and the data-page header mask.

#include <array>
#include <cstdint>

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

}  // namespace velkarin
