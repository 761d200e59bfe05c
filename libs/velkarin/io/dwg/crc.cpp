#include "velkarin/io/dwg/crc.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

namespace velkarin {

namespace {

// Sixteen tables: entry k advances a byte through k further zero bytes, so
// sixteen input bytes fold into the register per step.
using Tables = std::array<std::array<uint64_t, 256>, 16>;

constexpr Tables make_ecma_tables() {
  constexpr uint64_t poly = 0x42F0E1EBA9EA3693ULL;
  Tables t{};
  for (uint64_t i = 0; i < 256; ++i) {
    uint64_t r = i << 56;
    for (int k = 0; k < 8; ++k) r = (r & (1ULL << 63)) ? (r << 1) ^ poly : (r << 1);
    t[0][i] = r;
  }
  for (size_t s = 1; s < 16; ++s)
    for (size_t i = 0; i < 256; ++i) t[s][i] = (t[s - 1][i] << 8) ^ t[0][t[s - 1][i] >> 56];
  return t;
}

constexpr Tables make_reflected_tables() {
  constexpr uint64_t poly = 0x95AC9329AC4BC9B5ULL;
  Tables t{};
  for (uint64_t i = 0; i < 256; ++i) {
    uint64_t r = i;
    for (int k = 0; k < 8; ++k) r = (r & 1) ? (r >> 1) ^ poly : (r >> 1);
    t[0][i] = r;
  }
  for (size_t s = 1; s < 16; ++s)
    for (size_t i = 0; i < 256; ++i) t[s][i] = (t[s - 1][i] >> 8) ^ t[0][t[s - 1][i] & 0xFF];
  return t;
}

constexpr std::array<uint16_t, 256> make_crc16_table() {
  std::array<uint16_t, 256> t{};
  for (unsigned i = 0; i < 256; ++i) {
    unsigned r = i;
    for (int k = 0; k < 8; ++k) r = (r & 1) ? (r >> 1) ^ 0xA001 : (r >> 1);
    t[i] = static_cast<uint16_t>(r);
  }
  return t;
}

constexpr std::array<uint16_t, 256> kCrc16 = make_crc16_table();
static_assert(kCrc16[1] == 0xC0C1);

constexpr Tables kEcma = make_ecma_tables();
constexpr Tables kReflected = make_reflected_tables();

uint64_t load_le64(const uint8_t* p) {
  uint64_t v;
  std::memcpy(&v, p, 8);
  if constexpr (std::endian::native == std::endian::big) v = __builtin_bswap64(v);
  return v;
}

// The reordered block b6 b7 b4 b5 b2 b3 b0 b1 read little-endian: the four
// 16-bit words of the block in reverse order.
uint64_t reordered_le(uint64_t x) {
  return (x >> 48) | ((x >> 16) & 0xFFFF0000ULL) | ((x << 16) & 0xFFFF00000000ULL) | (x << 48);
}

// The same block read big-endian: each 16-bit word byte-swapped in place.
uint64_t reordered_be(uint64_t x) {
  return ((x & 0x00FF00FF00FF00FFULL) << 8) | ((x >> 8) & 0x00FF00FF00FF00FFULL);
}

// The reordered form of the last n % 8 bytes, at most 7.
size_t reordered_tail(std::span<const uint8_t> data, uint8_t out[8]) {
  const size_t a = data.size() & ~size_t{7};
  const size_t t = data.size() - a;
  const uint8_t* p = data.data() + a;
  if (t >= 4) {
    out[0] = p[2];
    out[1] = p[3];
    out[2] = p[0];
    out[3] = p[1];
    for (size_t i = 4; i < t; ++i) out[i] = p[i];
  } else {
    for (size_t i = 0; i < t; ++i) out[i] = p[i];
  }
  return t;
}

inline uint64_t ecma_step16(uint64_t reg, const uint8_t* p) {
  const auto& T = kEcma;
  const uint64_t a = reg ^ reordered_be(load_le64(p));
  const uint64_t b = reordered_be(load_le64(p + 8));
  return T[15][a >> 56] ^ T[14][(a >> 48) & 0xFF] ^ T[13][(a >> 40) & 0xFF] ^
         T[12][(a >> 32) & 0xFF] ^ T[11][(a >> 24) & 0xFF] ^ T[10][(a >> 16) & 0xFF] ^
         T[9][(a >> 8) & 0xFF] ^ T[8][a & 0xFF] ^ T[7][b >> 56] ^ T[6][(b >> 48) & 0xFF] ^
         T[5][(b >> 40) & 0xFF] ^ T[4][(b >> 32) & 0xFF] ^ T[3][(b >> 24) & 0xFF] ^
         T[2][(b >> 16) & 0xFF] ^ T[1][(b >> 8) & 0xFF] ^ T[0][b & 0xFF];
}

inline uint64_t ecma_step8(uint64_t reg, const uint8_t* p) {
  const auto& T = kEcma;
  reg ^= reordered_be(load_le64(p));
  return T[7][reg >> 56] ^ T[6][(reg >> 48) & 0xFF] ^ T[5][(reg >> 40) & 0xFF] ^
         T[4][(reg >> 32) & 0xFF] ^ T[3][(reg >> 24) & 0xFF] ^ T[2][(reg >> 16) & 0xFF] ^
         T[1][(reg >> 8) & 0xFF] ^ T[0][reg & 0xFF];
}

inline uint64_t reflected_step16(uint64_t reg, const uint8_t* p) {
  const auto& T = kReflected;
  const uint64_t a = reg ^ reordered_le(load_le64(p));
  const uint64_t b = reordered_le(load_le64(p + 8));
  return T[15][a & 0xFF] ^ T[14][(a >> 8) & 0xFF] ^ T[13][(a >> 16) & 0xFF] ^
         T[12][(a >> 24) & 0xFF] ^ T[11][(a >> 32) & 0xFF] ^ T[10][(a >> 40) & 0xFF] ^
         T[9][(a >> 48) & 0xFF] ^ T[8][a >> 56] ^ T[7][b & 0xFF] ^ T[6][(b >> 8) & 0xFF] ^
         T[5][(b >> 16) & 0xFF] ^ T[4][(b >> 24) & 0xFF] ^ T[3][(b >> 32) & 0xFF] ^
         T[2][(b >> 40) & 0xFF] ^ T[1][(b >> 48) & 0xFF] ^ T[0][b >> 56];
}

inline uint64_t reflected_step8(uint64_t reg, const uint8_t* p) {
  const auto& T = kReflected;
  reg ^= reordered_le(load_le64(p));
  return T[7][reg & 0xFF] ^ T[6][(reg >> 8) & 0xFF] ^ T[5][(reg >> 16) & 0xFF] ^
         T[4][(reg >> 24) & 0xFF] ^ T[3][(reg >> 32) & 0xFF] ^ T[2][(reg >> 40) & 0xFF] ^
         T[1][(reg >> 48) & 0xFF] ^ T[0][reg >> 56];
}

template <uint64_t (*Step16)(uint64_t, const uint8_t*), uint64_t (*Step8)(uint64_t, const uint8_t*)>
uint64_t run_blocks(uint64_t reg, const uint8_t*& p, size_t bytes) {
  for (; bytes >= 16; bytes -= 16, p += 16) reg = Step16(reg, p);
  for (; bytes >= 8; bytes -= 8, p += 8) reg = Step8(reg, p);
  return reg;
}

uint64_t ecma_run(uint64_t reg, std::span<const uint8_t> data) {
  const uint8_t* p = data.data();
  reg = run_blocks<ecma_step16, ecma_step8>(reg, p, data.size() & ~size_t{7});
  uint8_t tail[8];
  const size_t t = reordered_tail(data, tail);
  for (size_t i = 0; i < t; ++i) reg = (reg << 8) ^ kEcma[0][(reg >> 56) ^ tail[i]];
  return reg;
}

uint64_t reflected_run(uint64_t reg, std::span<const uint8_t> data) {
  const uint8_t* p = data.data();
  reg = run_blocks<reflected_step16, reflected_step8>(reg, p, data.size() & ~size_t{7});
  uint8_t tail[8];
  const size_t t = reordered_tail(data, tail);
  for (size_t i = 0; i < t; ++i) reg = (reg >> 8) ^ kReflected[0][(reg ^ tail[i]) & 0xFF];
  return reg;
}

uint64_t lcg(uint64_t x) { return x * 0x343FDULL + 0x269EC3ULL; }

}  // namespace

std::vector<uint8_t> reorder_crc64_blocks(std::span<const uint8_t> data) {
  std::vector<uint8_t> out(data.size());
  const size_t a = data.size() & ~size_t{7};
  for (size_t i = 0; i < a; i += 8) {
    const uint8_t* b = data.data() + i;
    uint8_t* o = out.data() + i;
    o[0] = b[6];
    o[1] = b[7];
    o[2] = b[4];
    o[3] = b[5];
    o[4] = b[2];
    o[5] = b[3];
    o[6] = b[0];
    o[7] = b[1];
  }
  uint8_t tail[8];
  const size_t t = reordered_tail(data, tail);
  std::copy(tail, tail + t, out.begin() + static_cast<std::ptrdiff_t>(a));
  return out;
}

uint64_t crc64_ecma(uint64_t seed, std::span<const uint8_t> data) {
  if (data.empty()) return seed;
  return ~ecma_run(~seed, data);
}

uint64_t crc64_reflected(uint64_t seed, std::span<const uint8_t> data) {
  return reflected_run(~seed, data);
}

uint64_t ac21_length_seed_reflected(uint32_t length) {
  const uint64_t x1 = lcg(length);
  const uint64_t x2 = lcg(x1);
  return (x2 << 32) | x1;
}

uint64_t ac21_length_seed_ecma(uint32_t length) {
  return uint64_t{length} * 0x34407A9FC680AULL + 0x269F411E278E7AULL;
}

uint64_t ac21_metadata_checksum(std::span<const uint8_t> metadata) {
  std::array<uint8_t, 0x110> copy{};
  std::copy_n(metadata.begin(), std::min<size_t>(metadata.size(), 0x108), copy.begin());
  return crc64_ecma(kAc21MetadataCrcSeed, copy);
}

uint32_t ac21_page_checksum(uint32_t seed, std::span<const uint8_t> data) {
  const uint32_t n = static_cast<uint32_t>(data.size());
  const uint32_t x = (n + seed) * 0x343FDU + 0x269EC3U;
  uint32_t sum1 = x & 0xFFFF;
  uint32_t sum2 = x >> 16;
  // Blocks of 5552 bytes are a whole number of 8-byte groups, so only the
  // final block sees the reordering's tail.
  const size_t full = data.size() & ~size_t{7};
  size_t at = 0;
  uint8_t group[8];
  while (at < data.size()) {
    const size_t block_end = std::min<size_t>(at + 0x15B0, data.size());
    while (at + 8 <= block_end && at < full) {
      const uint8_t* b = data.data() + at;
      group[0] = b[6];
      group[1] = b[7];
      group[2] = b[4];
      group[3] = b[5];
      group[4] = b[2];
      group[5] = b[3];
      group[6] = b[0];
      group[7] = b[1];
      for (uint8_t v : group) {
        sum1 += v;
        sum2 += sum1;
      }
      at += 8;
    }
    if (at < block_end) {
      const size_t t = reordered_tail(data, group);
      for (size_t i = 0; i < t; ++i) {
        sum1 += group[i];
        sum2 += sum1;
      }
      at = block_end;
    }
    sum1 %= 0xFFF1;
    sum2 %= 0xFFF1;
  }
  return (sum2 << 16) | sum1;
}

uint16_t dwg_crc16(uint16_t seed, std::span<const uint8_t> data) {
  uint16_t crc = seed;
  for (uint8_t b : data) crc = static_cast<uint16_t>((crc >> 8) ^ kCrc16[(crc ^ b) & 0xFF]);
  return crc;
}

}  // namespace velkarin
