#include "velkarin/io/dwg/decompressor_ac18.hpp"

#include <algorithm>
#include <cstring>

namespace velkarin {

namespace {

// Room kept behind the logical end so that copies may move whole words.
constexpr size_t kSlack = 16;

struct Decoder {
  const uint8_t* in;
  size_t n;
  size_t pos = 0;
  uint8_t* out;
  size_t produced = 0;
  size_t limit;  // the expected size, cut to what the buffer holds

  size_t room() const { return limit - produced; }
  size_t available() const { return n - pos; }

  // Zero bytes add 255 each, the closing non-zero byte its value. `complete`
  // is false when the input ends inside the run of zeros.
  uint64_t extension(bool& complete) {
    uint64_t total = 0;
    while (pos < n) {
      const uint8_t b = in[pos++];
      if (b != 0) {
        complete = true;
        return total + b;
      }
      total += 255;
    }
    complete = false;
    return total;
  }

  void literals(uint64_t count) {
    const size_t take = static_cast<size_t>(std::min<uint64_t>({count, available(), room()}));
    std::memcpy(out + produced, in + pos, take);
    produced += take;
    pos += take;
  }

  void copy(uint64_t length, uint64_t distance) {
    size_t len = static_cast<size_t>(std::min<uint64_t>(length, room()));
    if (len == 0) return;
    if (produced == 0) {
      // Nothing to copy from yet: every source byte lies at the output's end.
      std::memset(out, 0, len);
      produced = len;
      return;
    }
    const size_t d = static_cast<size_t>(std::min<uint64_t>(distance, produced));
    uint8_t* dst = out + produced;
    const uint8_t* src = dst - d;
    if (d == 1) {
      std::memset(dst, *src, len);
    } else if (d >= 8) {
      // Word moves: each source word lies fully before its destination.
      size_t i = 0;
      for (; i + 8 <= len; i += 8) std::memcpy(dst + i, src + i, 8);
      for (; i < len; ++i) dst[i] = src[i];
    } else {
      for (size_t i = 0; i < len; ++i) dst[i] = src[i];
    }
    produced += len;
  }
};

}  // namespace

std::vector<uint8_t> decompress_ac18(std::span<const uint8_t> input, uint64_t expected_size) {
  std::vector<uint8_t> result;
  if (expected_size == 0 || input.empty()) return result;
  // A stream cannot produce more than 255 bytes per input byte plus the
  // longest short forms, so a size read from a damaged file never reserves
  // more than the input can fill.
  const uint64_t reachable = static_cast<uint64_t>(input.size()) * 256 + 64;
  const size_t limit = static_cast<size_t>(std::min(expected_size, reachable));
  result.resize(limit + kSlack);

  Decoder d{input.data(), input.size(), 0, result.data(), 0, limit};

  // Leading literal run.
  const uint8_t b0 = d.in[0];
  if (b0 < 0x10) {
    d.pos = 1;
    uint64_t count = b0 + 3;
    if (b0 == 0) {
      bool complete = true;
      count = 0x12 + (d.n > 1 ? d.extension(complete) : 0);
    }
    d.literals(count);
  }

  while (d.room() > 0 && d.pos < d.n) {
    const uint8_t op = d.in[d.pos++];
    if (op == 0x11) break;
    if (op < 0x10) {
      uint64_t count = op + 3;
      if (op == 0) {
        bool complete = true;
        count = 0x12 + d.extension(complete);
      }
      if (d.pos >= d.n) break;
      d.literals(count);
      continue;
    }
    uint64_t length = 0;
    uint64_t distance = 0;
    unsigned trailing = 0;
    if (op >= 0x40) {
      if (d.pos >= d.n) break;
      const uint8_t b1 = d.in[d.pos++];
      length = (op >> 4) - 1;
      distance = ((uint64_t{b1} << 2) | ((op >> 2) & 3)) + 1;
      trailing = op & 3;
    } else {
      // Long copies: the length in the opcode or, when its bits are zero, a
      // run of extension bytes; then two bytes holding the offset and the
      // count of trailing literals. Opcodes 0x20-0x3F reach near, 0x10-0x1F
      // beyond 16 KiB.
      const bool near = op >= 0x20;
      length = near ? (op & 0x1F) + 2 : (op & 7) + 2;
      if (length == 2) {
        bool complete = false;
        length = d.extension(complete) + (near ? 0x21 : 9);
        if (!complete) break;
      }
      if (d.available() < 2) break;
      const uint8_t b1 = d.in[d.pos];
      const uint8_t b2 = d.in[d.pos + 1];
      d.pos += 2;
      const uint64_t offset = (uint64_t{b2} << 6) | (b1 >> 2);
      distance = near ? offset + 1 : 0x4000 + (uint64_t{op & 8u} << 11) + offset;
      trailing = b1 & 3;
    }
    d.copy(length, distance);
    if (trailing != 0 && d.pos < d.n) d.literals(trailing);
  }

  result.resize(d.produced);
  return result;
}

}  // namespace velkarin
