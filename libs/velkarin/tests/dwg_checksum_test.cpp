// CRC-64 variants, length seeds, page checksums and Reed-Solomon code words
// of the DWG containers against the format's published values.

#include <gtest/gtest.h>

#include <random>
#include <string_view>
#include <vector>

#include "velkarin/io/dwg/ac21_page.hpp"
#include "velkarin/io/dwg/checksum.hpp"
#include "velkarin/io/dwg/crc.hpp"
#include "velkarin/io/dwg/reed_solomon.hpp"

namespace velkarin {
namespace {

using Bytes = std::vector<uint8_t>;

Bytes text(std::string_view s) { return Bytes(s.begin(), s.end()); }

TEST(Crc64, ReordersPairsOfEachBlock) {
  const std::pair<const char*, const char*> cases[] = {
      {"abcdefgh", "ghefcdab"},
      {"abcdefghijk", "ghefcdabijk"},
      {"abcdefghijkl", "ghefcdabklij"},
      {"abcdefghijklm", "ghefcdabklijm"},
      {"", ""},
      {"abc", "abc"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(reorder_crc64_blocks(text(in)), text(out)) << in;
}

TEST(Crc64, PublishedValues) {
  struct Case {
    const char* data;
    uint64_t seed;
    uint64_t ecma;
    uint64_t reflected;
  };
  const Case cases[] = {
      {"abcdefgh", 0, 0x83AABA85930F5220ULL, 0xDD3EC8DD73B2DF42ULL},
      {"abc", 0, 0x048B813AF9F49702ULL, 0xF10896EFC03E0514ULL},
      {"", 0, 0, 0xFFFFFFFFFFFFFFFFULL},
      {"", 0x1234, 0x1234, ~uint64_t{0x1234}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(crc64_ecma(c.seed, text(c.data)), c.ecma) << c.data;
    EXPECT_EQ(crc64_reflected(c.seed, text(c.data)), c.reflected) << c.data;
  }
}

// Bit-at-a-time references over the reordered bytes: the table-driven,
// eight-bytes-at-a-time forms must agree for every length and seed.
uint64_t ecma_reference(uint64_t seed, const Bytes& data) {
  if (data.empty()) return seed;
  uint64_t reg = ~seed;
  for (uint8_t b : reorder_crc64_blocks(data)) {
    reg ^= uint64_t{b} << 56;
    for (int k = 0; k < 8; ++k) reg = (reg >> 63) ? (reg << 1) ^ 0x42F0E1EBA9EA3693ULL : reg << 1;
  }
  return ~reg;
}

uint64_t reflected_reference(uint64_t seed, const Bytes& data) {
  uint64_t reg = ~seed;
  for (uint8_t b : reorder_crc64_blocks(data)) {
    reg ^= b;
    for (int k = 0; k < 8; ++k) reg = (reg & 1) ? (reg >> 1) ^ 0x95AC9329AC4BC9B5ULL : reg >> 1;
  }
  return reg;
}

uint32_t page_checksum_reference(uint32_t seed, const Bytes& data) {
  const uint32_t x = (static_cast<uint32_t>(data.size()) + seed) * 0x343FDU + 0x269EC3U;
  uint32_t s1 = x & 0xFFFF, s2 = x >> 16;
  const Bytes r = reorder_crc64_blocks(data);
  for (size_t i = 0; i < r.size(); ++i) {
    s1 += r[i];
    s2 += s1;
    if ((i + 1) % 5552 == 0 || i + 1 == r.size()) {
      s1 %= 0xFFF1;
      s2 %= 0xFFF1;
    }
  }
  return (s2 << 16) | s1;
}

TEST(Crc64, FastFormsMatchBitwiseReference) {
  std::mt19937_64 rng(99);
  for (size_t n : {size_t{1}, size_t{3}, size_t{4}, size_t{7}, size_t{8}, size_t{9}, size_t{15},
                   size_t{64}, size_t{5551}, size_t{5552}, size_t{5553}, size_t{20000},
                   size_t{3 * 4096}, size_t{3 * 4096 + 13}, size_t{7 * 4096 + 24}}) {
    Bytes data(n);
    for (auto& b : data) b = static_cast<uint8_t>(rng());
    const uint64_t seed = rng();
    EXPECT_EQ(crc64_ecma(seed, data), ecma_reference(seed, data)) << n;
    EXPECT_EQ(crc64_reflected(seed, data), reflected_reference(seed, data)) << n;
    EXPECT_EQ(ac21_page_checksum(0, data), page_checksum_reference(0, data)) << n;
    EXPECT_EQ(ac21_page_checksum(7, data), page_checksum_reference(7, data)) << n;
  }
}

TEST(Crc64, LengthSeeds) {
  EXPECT_EQ(ac21_length_seed_ecma(0x110), kAc21MetadataCrcSeed);
  EXPECT_EQ(ac21_length_seed_reflected(16), kAc21HeaderCrcSeed);
  // 100,000 bytes: the first step exceeds 32 bits and overlaps the shifted
  // second step in the OR.
  const uint64_t x1 = 100000ULL * 214013ULL + 2531011ULL;
  const uint64_t x2 = x1 * 214013ULL + 2531011ULL;
  EXPECT_GT(x1, 0xFFFFFFFFULL);
  EXPECT_EQ(ac21_length_seed_reflected(100000), (x2 << 32) | x1);
  // The ECMA seed equals (lcg(n) << 32) + lcg(lcg(n)) + n.
  for (uint32_t n : {0u, 1u, 0x110u, 100000u}) {
    const uint64_t l1 = n * 214013ULL + 2531011ULL;
    const uint64_t l2 = l1 * 214013ULL + 2531011ULL;
    EXPECT_EQ(ac21_length_seed_ecma(n), (l1 << 32) + l2 + n) << n;
  }
}

TEST(Crc64, PageAndMetadataChecksums) {
  EXPECT_EQ(ac21_page_checksum(0, text("abc")), 0x42B76BE0u);
  EXPECT_EQ(ac21_page_checksum(0, {}), 0x00269EC3u);
  Bytes meta(0x110, 0);
  EXPECT_EQ(ac21_metadata_checksum(meta), 0x492F24322C394CABULL);
  meta[0x10C] = 0x55;
  EXPECT_EQ(ac21_metadata_checksum(meta), 0x492F24322C394CABULL);
  meta[0x107] = 1;
  EXPECT_NE(ac21_metadata_checksum(meta), 0x492F24322C394CABULL);
}

TEST(Ac18Checksum, ReducesOncePerBlock) {
  // 5552 bytes of 0xFF: sums reduced once at the end; 5553: twice.
  for (size_t n : {size_t{5552}, size_t{5553}, size_t{0}, size_t{3}}) {
    Bytes data(n, 0xFF);
    uint32_t s1 = 0x1234, s2 = 0x5678;
    for (size_t i = 0; i < n; ++i) {
      s1 += 0xFF;
      s2 += s1;
      if ((i + 1) % 5552 == 0 || i + 1 == n) {
        s1 %= 0xFFF1;
        s2 %= 0xFFF1;
      }
    }
    EXPECT_EQ(ac18_checksum(0x56781234, data), (s2 << 16) | s1) << n;
  }
}

// --- Reed-Solomon ----------------------------------------------------------

uint8_t gf_mul(uint8_t a, uint8_t b, unsigned poly) {
  unsigned r = 0, x = a;
  for (; b; b >>= 1) {
    if (b & 1) r ^= x;
    x <<= 1;
    if (x & 0x100) x ^= poly;
  }
  return static_cast<uint8_t>(r);
}

// w(alpha^e) with byte 0 the highest coefficient.
uint8_t evaluate(const Bytes& word, unsigned e, unsigned poly) {
  uint8_t alpha_e = 1;
  for (unsigned i = 0; i < e; ++i) alpha_e = gf_mul(alpha_e, 2, poly);
  uint8_t acc = 0;
  for (uint8_t c : word) acc = gf_mul(acc, alpha_e, poly) ^ c;
  return acc;
}

TEST(ReedSolomon, PublishedParity) {
  struct Case {
    unsigned k;
    unsigned poly;
    Bytes parity;
  };
  const Case cases[] = {
      {251, 0x11D, {0x22, 0xCF, 0x2A, 0xC4}},
      {239,
       0x169,
       {0xFC, 0xCF, 0x07, 0x25, 0x23, 0xF2, 0xB7, 0xDB, 0x55, 0x1D, 0x93, 0xE4, 0x5E, 0x11, 0x91,
        0x31}},
  };
  for (const auto& c : cases) {
    Bytes out(255);
    reed_solomon_encode_interleaved(text("abc"), out, 1, c.k, c.poly);
    EXPECT_EQ(Bytes(out.begin() + c.k, out.end()), c.parity) << c.k;
    EXPECT_EQ(Bytes(out.begin(), out.begin() + 3), text("abc"));
  }
}

TEST(ReedSolomon, InterleavesAndPadsCodeWords) {
  Bytes out(510);
  reed_solomon_encode_interleaved(text("abcdef"), out, 2, 3, 0x11D);
  EXPECT_EQ(Bytes(out.begin(), out.begin() + 6), text("adbecf"));

  // Code words past the input are all zero; every code word is a multiple
  // of the generator, so it vanishes at alpha^k .. alpha^254.
  std::mt19937 rng(5);
  Bytes input(600);
  for (auto& b : input) b = static_cast<uint8_t>(rng());
  for (const auto& [k, poly] : {std::pair{251u, 0x11Du}, std::pair{239u, 0x169u}}) {
    const size_t c = 4;
    Bytes encoded(255 * c);
    reed_solomon_encode_interleaved(input, encoded, c, k, poly);
    for (size_t j = 0; j < c; ++j) {
      Bytes word(255);
      for (size_t i = 0; i < 255; ++i) word[i] = encoded[i * c + j];
      for (unsigned e = k; e < 255; ++e) ASSERT_EQ(evaluate(word, e, poly), 0) << k << " " << j;
      if (j * k >= input.size()) {
        EXPECT_EQ(word, Bytes(255, 0));
      }
    }
    // De-interleaving gives the message back.
    const Bytes decoded = decode_ac21_page(encoded, input.size(), c, k, input.size(), input.size());
    EXPECT_EQ(decoded, input);
  }
  Bytes zeros(255);
  reed_solomon_encode_interleaved(Bytes(10, 0), zeros, 1, 251, 0x11D);
  EXPECT_EQ(zeros, Bytes(255, 0));
}

TEST(Ac21Page, ShortEncodedBytesReadAsZeros) {
  const Bytes page = decode_ac21_page(Bytes{1, 2}, 16, 2, 251, 16, 16);
  EXPECT_EQ(page.size(), 16u);
  EXPECT_EQ(page[0], 1);
  EXPECT_EQ(page[1], 0);  // byte 1 of code word 0 lies at 2, past the end
}

}  // namespace
}  // namespace velkarin
