// Byte-exact behaviour of the DWG page codecs: the R2004 LZ77 stream and
// the R2007 page compression, with damaged streams kept in bounds.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "velkarin/io/dwg/compression.hpp"
#include "velkarin/io/dwg/decompressor_ac18.hpp"
#include "velkarin/io/dwg/decompressor_ac21.hpp"

namespace velkarin {
namespace {

using Bytes = std::vector<uint8_t>;

Bytes ac18_compress(const Bytes& in) {
  std::vector<int32_t> table(kAc18HashTableSize);
  return compress_ac18(table, in, 0, in.size());
}

TEST(Ac18Decompressor, DecodesTheDocumentedStreams) {
  struct Case {
    const char* name;
    Bytes input;
    uint64_t expected_size;
    Bytes output;
  };
  const Case cases[] = {
      {"end instruction only", {0x11, 0x00, 0x00}, 10, {}},
      {"leading run",
       {0x02, 0x41, 0x42, 0x43, 0x44, 0x45, 0x11, 0, 0},
       100,
       {0x41, 0x42, 0x43, 0x44, 0x45}},
      {"leading run cut by expected size",
       {0x02, 0x41, 0x42, 0x43, 0x44, 0x45, 0x11, 0, 0},
       3,
       {0x41, 0x42, 0x43}},
      {"copy from empty output", {0x50, 0x00, 0x11}, 10, {0, 0, 0, 0}},
      {"expected size zero", {0x02, 0x41, 0x42, 0x43, 0x44, 0x45}, 0, {}},
      {"empty input", {}, 50, {}},
      {"copy distance beyond output starts at its first byte",
       {0x01, 0x41, 0x42, 0x43, 0x44, 0x44, 0x02, 0x11},
       100,
       {0x41, 0x42, 0x43, 0x44, 0x41, 0x42, 0x43}},
      {"instruction cut off keeps earlier bytes",
       {0x02, 0x41, 0x42, 0x43, 0x44, 0x45, 0x21, 0x00},
       100,
       {0x41, 0x42, 0x43, 0x44, 0x45}},
      {"extension cut off inside zeros", {0x01, 1, 2, 3, 4, 0x20, 0x00, 0x00}, 100, {1, 2, 3, 4}},
      {"distance one repeats a byte with trailing literals",
       {0x01, 7, 7, 7, 9, 0x41, 0x00, 0xAA},
       100,
       {7, 7, 7, 9, 9, 9, 9, 0xAA}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(decompress_ac18(c.input, c.expected_size), c.output) << c.name;
  }
}

TEST(Ac18Compressor, WritesTheDocumentedStreams) {
  Bytes counting(24);
  for (int i = 0; i < 24; ++i) counting[i] = static_cast<uint8_t>(i);
  Bytes counting_out{0x00, 0x06};
  counting_out.insert(counting_out.end(), counting.begin(), counting.end());
  counting_out.insert(counting_out.end(), {0x11, 0x00, 0x00});

  Bytes abcd;
  for (int i = 0; i < 8; ++i) abcd.insert(abcd.end(), {0x61, 0x62, 0x63, 0x64});
  Bytes abcd_out{0x05, 0x61, 0x62, 0x63, 0x64, 0x61, 0x62, 0x63,
                 0x64, 0x36, 0x0C, 0x00, 0x11, 0x00, 0x00};

  EXPECT_EQ(ac18_compress(Bytes(32, 0)),
            (Bytes{0x02, 0, 0, 0, 0, 0, 0x39, 0x00, 0x00, 0x11, 0x00, 0x00}));
  EXPECT_EQ(ac18_compress(counting), counting_out);
  EXPECT_EQ(ac18_compress(abcd), abcd_out);
}

TEST(Ac18Compressor, RoundTripsAndStaysDeterministic) {
  std::mt19937 rng(1234);
  auto random_bytes = [&](size_t n, int alphabet) {
    Bytes b(n);
    for (auto& v : b) v = static_cast<uint8_t>(rng() % alphabet);
    return b;
  };
  std::vector<Bytes> inputs = {
      Bytes(4, 9),           random_bytes(5, 256),      random_bytes(23, 3), random_bytes(24, 2),
      random_bytes(1000, 4), random_bytes(0x7400, 256), Bytes(0x7400, 0)};
  // Repeats 0x4000 to 0xBFFF back: only the far forms reach them.
  for (size_t gap : {size_t{0x4001}, size_t{0x8000}, size_t{0xBFFF}}) {
    Bytes block = random_bytes(300, 256);
    Bytes far = random_bytes(70000, 256);
    std::copy(block.begin(), block.end(), far.begin() + 100);
    std::copy(block.begin(), block.end(), far.begin() + 100 + gap);
    inputs.push_back(far);
  }
  for (const auto& in : inputs) {
    const Bytes packed = ac18_compress(in);
    EXPECT_EQ(decompress_ac18(packed, in.size()), in) << "size " << in.size();
    EXPECT_EQ(ac18_compress(in), packed);
  }
  // A repeat 0xC000 bytes back is out of reach: the stream stays longer
  // than one with a reachable repeat.
  Bytes block = random_bytes(2000, 256);
  Bytes near = random_bytes(70000, 256), beyond = near;
  std::copy(block.begin(), block.end(), near.begin() + 10);
  std::copy(block.begin(), block.end(), near.begin() + 10 + 0xBF00);
  std::copy(block.begin(), block.end(), beyond.begin() + 10);
  std::copy(block.begin(), block.end(), beyond.begin() + 10 + 0xC000);
  EXPECT_LT(ac18_compress(near).size() + 1500, ac18_compress(beyond).size());
  EXPECT_EQ(decompress_ac18(ac18_compress(beyond), beyond.size()), beyond);
}

TEST(Ac18Decompressor, DamagedStreamsStayWithinExpectedSize) {
  std::mt19937 rng(77);
  for (int round = 0; round < 2000; ++round) {
    Bytes in(rng() % 200);
    for (auto& b : in) b = static_cast<uint8_t>(rng());
    const uint64_t expected = (round % 3 == 0) ? (1ULL << 40) : rng() % 5000;
    const Bytes out = decompress_ac18(in, expected);
    EXPECT_LE(out.size(), expected);
    EXPECT_LE(out.size(), in.size() * 256 + 64);
  }
}

// --- R2007 ---------------------------------------------------------------

Bytes ac21_decode(const Bytes& in, size_t out_size) {
  Bytes out(out_size, 0);
  decompress_ac21(in, 0, static_cast<uint32_t>(in.size()), out);
  return out;
}

// The output of one literal run of stored bytes 0, 1, 2, ... per the
// documented order: 32-byte blocks with groups of 8 reversed, then a row.
Bytes stored_run(size_t n) {
  Bytes b(n);
  for (size_t i = 0; i < n; ++i) b[i] = static_cast<uint8_t>(i * 7 + 1);
  return b;
}

TEST(Ac21Decompressor, FirstRunLengths) {
  struct Case {
    Bytes opcode;
    size_t length;
  };
  const Case cases[] = {{{0x00}, 8},
                        {{0x0E}, 22},
                        {{0x0F, 0x00}, 23},
                        {{0x0F, 0xFE}, 277},
                        {{0x0F, 0xFF, 0x00, 0x00}, 278},
                        {{0x0F, 0xFF, 0xFF, 0xFF, 0x00, 0x00}, 65813},
                        {{0x0F, 0xFF, 0xFF, 0xFF, 0x02, 0x00}, 65815}};
  for (const auto& c : cases) {
    Bytes in = c.opcode;
    const Bytes run = stored_run(c.length);
    in.insert(in.end(), run.begin(), run.end());
    const Bytes out = ac21_decode(in, c.length);
    // The last stored byte of a whole 32-byte block lands at its position 7.
    if (c.length >= 32) {
      EXPECT_EQ(out[7], run[31]) << c.length;
    }
    // The whole run arrived: every stored byte appears once.
    Bytes sorted_out = out, sorted_run = run;
    std::sort(sorted_out.begin(), sorted_out.end());
    std::sort(sorted_run.begin(), sorted_run.end());
    EXPECT_EQ(sorted_out, sorted_run) << c.length;
  }
}

TEST(Ac21Decompressor, LiteralOrderOfBlocksAndTails) {
  auto expect_order = [](size_t n, const std::vector<size_t>& positions) {
    Bytes in;
    if (n <= 22) {
      in.push_back(static_cast<uint8_t>(n - 8));
    } else {
      in.insert(in.end(), {0x0F, static_cast<uint8_t>(n - 23)});
    }
    const Bytes run = stored_run(n);
    in.insert(in.end(), run.begin(), run.end());
    const Bytes out = ac21_decode(in, n);
    ASSERT_EQ(positions.size(), n);
    for (size_t i = 0; i < n; ++i) EXPECT_EQ(out[i], run[positions[i]]) << n << " at " << i;
  };
  auto block = [](size_t base) {
    std::vector<size_t> v;
    for (size_t g : {24, 16, 8, 0})
      for (size_t i = 0; i < 8; ++i) v.push_back(base + g + i);
    return v;
  };
  auto concat = [](std::vector<size_t> a, std::vector<size_t> b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  auto range = [](size_t first, size_t last) {
    std::vector<size_t> v;
    for (size_t i = first; i <= last; ++i) v.push_back(i);
    return v;
  };
  expect_order(9, concat({8}, range(0, 7)));
  expect_order(10, concat(concat({9}, range(1, 8)), {0}));
  expect_order(32, block(0));
  expect_order(33, concat(block(0), {32}));
  std::vector<size_t> row31 = {30};
  for (auto r : {range(26, 29), range(18, 25), range(10, 17), range(2, 9)})
    row31.insert(row31.end(), r.begin(), r.end());
  row31.insert(row31.end(), {1, 0});
  for (auto& v : row31) v += 32;
  expect_order(63, concat(block(0), row31));
  expect_order(64, concat(block(0), block(32)));
}

TEST(Ac21Decompressor, ShortRunsFollowTheirRow) {
  // Four-byte prefix announcing a first run of 5 bytes: s4 s0 s1 s2 s3.
  const Bytes five = ac21_decode({0x20, 0, 0, 0x05, 1, 2, 3, 4, 5}, 5);
  EXPECT_EQ(five, (Bytes{5, 1, 2, 3, 4}));
  const Bytes three = ac21_decode({0x20, 0, 0, 0x03, 1, 2, 3}, 3);
  EXPECT_EQ(three, (Bytes{3, 2, 1}));
}

TEST(Ac21Decompressor, CopyForms) {
  // Offset 1, length 10 after the single byte X repeats it.
  EXPECT_EQ(ac21_decode({0x20, 0, 0, 0x01, 0x58, 0x17, 0x00, 0x00}, 11), Bytes(11, 0x58));

  // An offset beyond the output position copies nothing but still advances:
  // the following 8-byte run starts at position 4.
  {
    Bytes in{0x20, 0, 0, 0x01, 0x58, 0x30, 0xF8, 0x00};
    const Bytes run = stored_run(8);
    in.insert(in.end(), run.begin(), run.end());
    Bytes expected{0x58, 0, 0, 0};
    expected.insert(expected.end(), run.begin(), run.end());
    EXPECT_EQ(ac21_decode(in, 12), expected);
  }

  // Word-offset form: field 16 copies from 16 back; long form: field 16
  // copies from 17 back.
  {
    Bytes in{0x08};
    const Bytes run = stored_run(16);
    in.insert(in.end(), run.begin(), run.end());
    in.insert(in.end(), {0x24, 16, 0, 0});
    const Bytes out = ac21_decode(in, 20);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(out[16 + i], out[i]);
  }
  {
    Bytes in{0x09};
    const Bytes run = stored_run(17);
    in.insert(in.end(), run.begin(), run.end());
    in.insert(in.end(), {0x28, 16, 0, 0, 0});
    const Bytes out = ac21_decode(in, 17 + 256);
    for (int i = 0; i < 256; ++i) ASSERT_EQ(out[17 + i], out[i % 17]) << i;
  }

  // 0xF5 right after a literal run: short copy of 15 bytes.
  {
    Bytes in{0x00};
    const Bytes run = stored_run(8);
    in.insert(in.end(), run.begin(), run.end());
    in.insert(in.end(), {0xF5, 0x00});  // offset (5) + 0 + 1 = 6
    const Bytes out = ac21_decode(in, 23);
    for (int i = 0; i < 15; ++i) EXPECT_EQ(out[8 + i], out[2 + i]);
  }
  // 0xF5 after a copy with literal bits 0: long-offset medium, opcode 5,
  // length 5 + 19 = 24, offset A + 1.
  {
    Bytes in{0x00};
    const Bytes run = stored_run(8);
    in.insert(in.end(), run.begin(), run.end());
    in.insert(in.end(), {0x10, 0x07, 0x00});  // medium: length 3, offset 8
    in.insert(in.end(), {0xF5, 0x03, 0x00});  // long-offset medium: 24 from 4 back
    const Bytes out = ac21_decode(in, 8 + 3 + 24);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(out[8 + i], out[i]);
    for (int i = 0; i < 24; ++i) EXPECT_EQ(out[11 + i], out[7 + i]);
  }
}

TEST(Ac21Decompressor, DamagedStreamsStayInBounds) {
  std::mt19937 rng(4242);
  for (int round = 0; round < 3000; ++round) {
    Bytes in(1 + rng() % 300);
    for (auto& b : in) b = static_cast<uint8_t>(rng());
    Bytes out(rng() % 400, 0);
    const uint32_t start = static_cast<uint32_t>(rng() % (in.size() + 2));
    const uint32_t length = (round % 4 == 0) ? 0xFFFFFFFFu : static_cast<uint32_t>(rng() % 500);
    decompress_ac21(in, start, length, out);
    Bytes small(rng() % 40, 0);
    decompress_ac21_any_size(in, start, length, small);
  }
  SUCCEED();
}

}  // namespace
}  // namespace velkarin
