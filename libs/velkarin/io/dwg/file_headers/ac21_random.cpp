#include "velkarin/io/dwg/file_headers/ac21_random.hpp"

#include <algorithm>

#include "velkarin/io/dxf/johab.hpp"

namespace velkarin {

Ac21RandomStream ac21_pseudo_random_bytes(uint64_t seed) {
  Ac21RandomStream s;
  s.state[0] = static_cast<uint32_t>(seed) * 0x343FDU + 0x269EC3U;
  s.state[1] = static_cast<uint32_t>(seed >> 32) * 0x343FDU + 0x269EC3U;
  for (uint32_t i = 2; i < 624; ++i)
    s.state[i] = 0x6C078965U * (s.state[i - 1] ^ (s.state[i - 1] >> 30)) + i;
  std::copy_n(s.state.begin(), 128, s.block.begin());
  s.position = 128;
  return s;
}

void Ac21RandomStream::regenerate() {
  if (position < 624) return;
  for (size_t i = 0; i < 624; ++i) {
    const uint32_t next = state[(i + 1) % 624];
    const uint32_t y = (state[i] & 0x80000000U) | (next & 0x7FFFFFFFU);
    state[i] = state[(i + 397) % 624] ^ (y >> 1) ^ ((y & 1) ? 0x9908B0DFU : 0U);
  }
  position = 0;
}

uint64_t Ac21RandomStream::next_u64() {
  position += 2;
  // A pair must lie inside the state: after odd steps of fill() the pair
  // could otherwise start at its last word.
  if (position + 1 >= 624) position = std::max<size_t>(position, 624);
  regenerate();
  return uint64_t{state[position]} | (uint64_t{state[position + 1]} << 32);
}

uint64_t Ac21RandomStream::next_masked_u64(uint64_t value) {
  const uint64_t r = next_u64();
  uint64_t out = (r & 0xDF7DF7DFULL) | (r & (0xF7DF7DF7ULL << 32));
  for (unsigned k = 0; k < 10; ++k)
    if (value & (1ULL << k)) out |= 1ULL << (59 - 6 * k);
  return out;
}

void Ac21RandomStream::fill(std::span<uint8_t> out) {
  size_t word_index = 0;
  for (size_t at = 0; at < out.size(); at += 4, ++word_index) {
    uint32_t word;
    if (word_index < block.size()) {
      word = block[word_index];
    } else {
      ++position;
      regenerate();
      word = state[position];
    }
    for (size_t b = 0; b < 4 && at + b < out.size(); ++b)
      out[at + b] = static_cast<uint8_t>(word >> (8 * b));
  }
}

std::vector<uint16_t> encode_utf16_units(std::string_view text) {
  std::vector<uint16_t> units;
  for (char32_t c : utf8_code_points(text)) {
    if (c >= 0x10000) {
      units.push_back(static_cast<uint16_t>(0xD800 + ((c - 0x10000) >> 10)));
      units.push_back(static_cast<uint16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
    } else {
      units.push_back(static_cast<uint16_t>(c));
    }
  }
  return units;
}

}  // namespace velkarin
