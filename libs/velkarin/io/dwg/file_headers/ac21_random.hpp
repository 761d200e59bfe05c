#pragma once
// The deterministic word source of the R2007 writer: seeds the container
// stores and filler bytes. A Mersenne-Twister state without tempering.

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace velkarin {

struct Ac21RandomStream {
  std::array<uint32_t, 624> state{};
  std::array<uint32_t, 128> block{};  // state[0..127] right after seeding
  size_t position = 128;

  void regenerate();
  uint64_t next_u64();
  // Bits 0..9 of `value` carried at bits 59, 53, ..., 5 among random bits.
  uint64_t next_masked_u64(uint64_t value);
  void fill(std::span<uint8_t> out);
};

Ac21RandomStream ac21_pseudo_random_bytes(uint64_t seed);

// UTF-16 code units of UTF-8 text; characters beyond the basic plane as pairs.
std::vector<uint16_t> encode_utf16_units(std::string_view text);

}  // namespace velkarin
