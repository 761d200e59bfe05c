#pragma once
// CRC-64 variants, length seeds and the data-page checksum of the R2007
// container. Every function sees its input through the container's 16-bit
// pair reordering of each 8-byte block.

#include <cstdint>
#include <span>
#include <vector>

namespace velkarin {

std::vector<uint8_t> reorder_crc64_blocks(std::span<const uint8_t> data);

// ECMA-182 polynomial, most significant bit first; empty data gives the seed.
uint64_t crc64_ecma(uint64_t seed, std::span<const uint8_t> data);
// Reflected polynomial, no final complement; empty data gives ~seed.
uint64_t crc64_reflected(uint64_t seed, std::span<const uint8_t> data);

uint64_t ac21_length_seed_ecma(uint32_t length);
uint64_t ac21_length_seed_reflected(uint32_t length);

// The metadata block must hold at least 0x110 bytes; its own check field
// (0x108..0x10F) never enters the value.
uint64_t ac21_metadata_checksum(std::span<const uint8_t> metadata);

uint32_t ac21_page_checksum(uint32_t seed, std::span<const uint8_t> data);

// The CRC-16 of the header and classes sections: reflected, polynomial
// 0x8005 (table polynomial 0xA001), no final XOR; sections start it from
// kDwgSectionCrcSeed. Empty data gives the seed.
uint16_t dwg_crc16(uint16_t seed, std::span<const uint8_t> data);
inline constexpr uint16_t kDwgSectionCrcSeed = 0xC0C1;

inline constexpr uint64_t kAc21MetadataCrcSeed = 0x039EE765BA56191AULL;
inline constexpr uint64_t kAc21HeaderCrcSeed = 0xBDEE0F0A005ADE93ULL;

}  // namespace velkarin
