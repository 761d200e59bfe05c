#pragma once
// Builds DWG bit strings for reader tests: each call appends one primitive,
// most significant bit first, in the simplest form the readers accept.

#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace velkarin::testing {

class BitBuilder {
 public:
  BitBuilder& bit(unsigned b) {
    if (count_ % 8 == 0) bytes_.push_back(0);
    if (b) bytes_.back() |= static_cast<uint8_t>(0x80 >> (count_ % 8));
    ++count_;
    return *this;
  }
  // The low n bits of v, high bit first.
  BitBuilder& bits(uint64_t v, unsigned n) {
    for (unsigned i = n; i-- > 0;) bit((v >> i) & 1);
    return *this;
  }
  // '0' and '1' characters; anything else is skipped.
  BitBuilder& pattern(std::string_view p) {
    for (char c : p)
      if (c == '0' || c == '1') bit(c == '1');
    return *this;
  }
  BitBuilder& rc(uint8_t v) { return bits(v, 8); }
  BitBuilder& raw(std::initializer_list<uint8_t> bytes) {
    for (uint8_t b : bytes) rc(b);
    return *this;
  }
  BitBuilder& rs(uint16_t v) { return rc(v & 0xFF).rc(v >> 8); }
  BitBuilder& rl(uint32_t v) { return rs(v & 0xFFFF).rs(v >> 16); }
  BitBuilder& rd(double d) {
    const uint64_t v = std::bit_cast<uint64_t>(d);
    for (int i = 0; i < 8; ++i) rc(static_cast<uint8_t>(v >> (8 * i)));
    return *this;
  }
  BitBuilder& bb(unsigned code) { return bits(code, 2); }
  // BS: 0 and 256 in their short forms, 1..255 as one byte, else raw.
  BitBuilder& bs(uint16_t v) {
    if (v == 0) return bb(2);
    if (v == 256) return bb(3);
    if (v < 256) return bb(1).rc(static_cast<uint8_t>(v));
    return bb(0).rs(v);
  }
  BitBuilder& bl(uint32_t v) {
    if (v == 0) return bb(2);
    if (v < 256) return bb(1).rc(static_cast<uint8_t>(v));
    return bb(0).rl(v);
  }
  BitBuilder& bd(double d) {
    if (d == 1.0) return bb(1);
    if (d == 0.0 && !std::signbit(d)) return bb(2);
    return bb(0).rd(d);
  }
  BitBuilder& bd3(double x, double y, double z) { return bd(x).bd(y).bd(z); }
  // TV before R2007: a BS length and the bytes.
  BitBuilder& tv(std::string_view text) {
    bs(static_cast<uint16_t>(text.size()));
    for (char c : text) rc(static_cast<uint8_t>(c));
    return *this;
  }
  // TV from R2007: a BS count of UTF-16 units (ASCII text only here).
  BitBuilder& tu(std::string_view text) {
    bs(static_cast<uint16_t>(text.size()));
    for (char c : text) rs(static_cast<uint8_t>(c));
    return *this;
  }
  // A handle reference: code nibble, the value's byte count, the bytes.
  BitBuilder& handle(unsigned code, uint64_t value) {
    unsigned n = 0;
    for (uint64_t v = value; v != 0; v >>= 8) ++n;
    rc(static_cast<uint8_t>((code << 4) | n));
    for (unsigned i = n; i-- > 0;) rc(static_cast<uint8_t>(value >> (8 * i)));
    return *this;
  }
  BitBuilder& append(const BitBuilder& other) {
    for (size_t i = 0; i < other.count_; ++i) bit((other.bytes_[i / 8] >> (7 - i % 8)) & 1);
    return *this;
  }
  // Zero bits up to the next byte boundary.
  BitBuilder& align() {
    while (count_ % 8 != 0) bit(0);
    return *this;
  }

  size_t size_bits() const { return count_; }
  const std::vector<uint8_t>& bytes() const { return bytes_; }

 private:
  std::vector<uint8_t> bytes_;
  size_t count_ = 0;
};

}  // namespace velkarin::testing
