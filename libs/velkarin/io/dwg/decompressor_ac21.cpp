#include "velkarin/io/dwg/decompressor_ac21.hpp"

#include <algorithm>
#include <array>
#include <cstring>
#include <initializer_list>
#include <utility>

namespace velkarin {

namespace {

using Order = std::array<std::array<uint8_t, 32>, 32>;

// Each row as runs of consecutive stored positions (first, last).
Order build_order() {
  using Runs = std::initializer_list<std::pair<int, int>>;
  const std::array<Runs, 32> rows{{
      {},
      {{0, 0}},
      {{1, 1}, {0, 0}},
      {{2, 2}, {1, 1}, {0, 0}},
      {{0, 3}},
      {{4, 4}, {0, 3}},
      {{5, 5}, {1, 4}, {0, 0}},
      {{6, 6}, {5, 5}, {1, 4}, {0, 0}},
      {{0, 7}},
      {{8, 8}, {0, 7}},
      {{9, 9}, {1, 8}, {0, 0}},
      {{10, 10}, {9, 9}, {1, 8}, {0, 0}},
      {{8, 11}, {0, 7}},
      {{12, 12}, {8, 11}, {0, 7}},
      {{13, 13}, {9, 12}, {1, 8}, {0, 0}},
      {{14, 14}, {13, 13}, {9, 12}, {1, 8}, {0, 0}},
      {{8, 15}, {0, 7}},
      {{9, 16}, {8, 8}, {0, 7}},
      {{17, 17}, {9, 16}, {1, 8}, {0, 0}},
      {{18, 18}, {17, 17}, {16, 16}, {8, 15}, {0, 7}},
      {{16, 19}, {8, 15}, {0, 7}},
      {{20, 20}, {16, 19}, {8, 15}, {0, 7}},
      {{21, 21}, {20, 20}, {16, 19}, {8, 15}, {0, 7}},
      {{22, 22}, {21, 21}, {20, 20}, {16, 19}, {8, 15}, {0, 7}},
      {{16, 23}, {8, 15}, {0, 7}},
      {{17, 24}, {16, 16}, {8, 15}, {0, 7}},
      {{25, 25}, {17, 24}, {16, 16}, {8, 15}, {0, 7}},
      {{26, 26}, {25, 25}, {17, 24}, {16, 16}, {8, 15}, {0, 7}},
      {{24, 27}, {16, 23}, {8, 15}, {0, 7}},
      {{28, 28}, {24, 27}, {16, 23}, {8, 15}, {0, 7}},
      {{29, 29}, {28, 28}, {24, 27}, {16, 23}, {8, 15}, {0, 7}},
      {{30, 30}, {26, 29}, {18, 25}, {10, 17}, {2, 9}, {1, 1}, {0, 0}},
  }};
  Order order{};
  for (size_t r = 0; r < rows.size(); ++r) {
    size_t i = 0;
    for (const auto& [first, last] : rows[r])
      for (int s = first; s <= last; ++s) order[r][i++] = static_cast<uint8_t>(s);
  }
  return order;
}

const Order& literal_order() {
  static const Order order = build_order();
  return order;
}

struct Stream {
  std::span<const uint8_t> in;
  std::span<uint8_t> out;
  uint32_t p;
  uint32_t end;
  uint32_t o = 0;
  bool broken = false;

  bool has(uint32_t count) const { return uint64_t{p} + count <= in.size(); }

  uint8_t byte() {
    if (p >= in.size()) {
      broken = true;
      return 0;
    }
    return in[p++];
  }

  // Places n literal bytes; false when either slice is too short.
  bool literal_run(uint64_t n) {
    if (uint64_t{p} + n > in.size() || uint64_t{o} + n > out.size()) return false;
    const uint8_t* src = in.data() + p;
    uint8_t* dst = out.data() + o;
    while (n >= 32) {
      std::memcpy(dst, src + 24, 8);
      std::memcpy(dst + 8, src + 16, 8);
      std::memcpy(dst + 16, src + 8, 8);
      std::memcpy(dst + 24, src, 8);
      src += 32;
      dst += 32;
      n -= 32;
      p += 32;
      o += 32;
    }
    if (n > 0) {
      const auto& row = literal_order()[n];
      for (size_t i = 0; i < n; ++i) dst[i] = src[row[i]];
      p += static_cast<uint32_t>(n);
      o += static_cast<uint32_t>(n);
    }
    return true;
  }

  void copy(uint32_t length, uint32_t offset) {
    if (offset <= o && o < out.size()) {
      const size_t avail = out.size() - o;
      const size_t n = std::min<size_t>(length, avail);
      uint8_t* dst = out.data() + o;
      const uint8_t* src = dst - offset;
      if (offset >= 8) {
        size_t i = 0;
        for (; i + 8 <= n; i += 8) std::memcpy(dst + i, src + i, 8);
        for (; i < n; ++i) dst[i] = src[i];
      } else if (offset == 1) {
        std::memset(dst, *src, n);
      } else {
        for (size_t i = 0; i < n; ++i) dst[i] = src[i];
      }
    }
    o += length;  // advances even when nothing was copied
  }

  // Reads the operands of the copy form selected by `op`, performs it and
  // returns the last byte (its low bits announce a short literal run).
  bool copy_op(uint8_t op, uint8_t& last) {
    uint32_t length = 0;
    uint32_t offset = 0;
    const unsigned nibble = op >> 4;
    if (nibble == 0) {
      if (!has(2)) return false;
      const uint8_t a = in[p], b = in[p + 1];
      p += 2;
      length = (op & 0x0F) + 19 + ((b & 0x80) ? 16 : 0);
      offset = a + ((b & 0x78u) << 5) + 1;
      last = b;
    } else if (nibble == 1) {
      if (!has(2)) return false;
      const uint8_t a = in[p], b = in[p + 1];
      p += 2;
      length = (op & 0x0F) + 3;
      offset = a + ((b & 0xF8u) << 5) + 1;
      last = b;
    } else if (nibble == 2 && !(op & 8)) {
      if (!has(3)) return false;
      const uint8_t a = in[p], b = in[p + 1], c = in[p + 2];
      p += 3;
      length = (c & 0xF8u) + (op & 7u);
      offset = a + (uint32_t{b} << 8);
      last = c;
    } else if (nibble == 2) {
      if (!has(4)) return false;
      const uint8_t a = in[p], b = in[p + 1], c = in[p + 2], d = in[p + 3];
      p += 4;
      length = (op & 7u) + 8u * c + ((d & 0xF8u) << 8) + 256;
      offset = a + (uint32_t{b} << 8) + 1;
      last = d;
    } else {
      if (!has(1)) return false;
      const uint8_t b = in[p++];
      length = op >> 4;
      offset = (op & 0x0F) + ((b & 0xF8u) << 1) + 1;
      last = b;
    }
    copy(length, offset);
    return true;
  }
};

}  // namespace

std::span<const uint8_t> ac21_literal_order(unsigned r) {
  if (r == 0 || r > 31) return {};
  return std::span<const uint8_t>(literal_order()[r].data(), r);
}

bool copy_ac21_literal(std::span<const uint8_t> input, size_t at, std::span<uint8_t> output,
                       size_t out, unsigned r) {
  if (r == 0 || r > 31 || at + r > input.size() || out + r > output.size()) return false;
  const auto& row = literal_order()[r];
  for (unsigned i = 0; i < r; ++i) output[out + i] = input[at + row[i]];
  return true;
}

void decompress_ac21(std::span<const uint8_t> input, uint32_t start, uint32_t compressed_length,
                     std::span<uint8_t> output) {
  if (start >= input.size()) return;
  Stream s{input, output, start, static_cast<uint32_t>(start + compressed_length)};
  uint8_t op = s.in[s.p++];
  uint32_t k = 0;
  if (s.p >= s.end) return;
  if ((op >> 4) == 2) {
    if (uint64_t{start} + 4 > input.size()) return;
    k = input[start + 3] & 7u;
    s.p = start + 4;
  }
  // The opcode byte of a literal phase and its pending short count.
  for (;;) {
    if (s.p >= s.end) return;  // step 2
    // Literal phase.
    uint64_t n = k;
    if (k == 0) {
      n = uint64_t{op} + 8;
      if (n == 23) {
        const uint8_t x = s.byte();
        if (s.broken) return;
        if (x < 0xFF) {
          n = uint64_t{x} + 23;
        } else {
          n = 278;
          for (;;) {
            if (!s.has(2)) return;
            const uint32_t w = input[s.p] | (uint32_t{input[s.p + 1]} << 8);
            s.p += 2;
            n += w;
            if (w != 0xFFFF) break;
          }
        }
      }
    }
    if (!s.literal_run(n)) return;
    if (s.p >= s.end) return;  // step 4
    op = s.byte();
    // Copy phase, repeated while copies follow copies.
    for (;;) {
      uint8_t last = 0;
      if (!s.copy_op(op, last)) return;
      k = last & 7u;
      if (k > 0) break;  // back to step 2 with a short run
      if (s.p >= s.end) return;
      op = s.byte();
      if ((op >> 4) == 0x0F) {
        op &= 0x0F;
        continue;
      }
      if ((op >> 4) == 0) break;  // literal-length opcode, k = 0
    }
  }
}

void decompress_ac21_any_size(std::span<const uint8_t> input, uint32_t start,
                              uint32_t compressed_length, std::span<uint8_t> output) {
  if (output.size() >= 32) {
    decompress_ac21(input, start, compressed_length, output);
    return;
  }
  std::array<uint8_t, 32> scratch{};
  decompress_ac21(input, start, compressed_length, scratch);
  std::copy_n(scratch.begin(), output.size(), output.begin());
}

}  // namespace velkarin
