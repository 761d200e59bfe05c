#include "velkarin/entities/ac18_copy.hpp"

namespace velkarin {

void write_ac18_length_opcode(std::vector<uint8_t>& out, uint8_t base, uint32_t n, uint32_t t) {
  if (n <= t) {
    out.push_back(static_cast<uint8_t>(base | (n - 2)));
    return;
  }
  out.push_back(base);
  uint32_t r = n - t;
  while (r >= 256) {
    out.push_back(0);
    r -= 255;
  }
  out.push_back(static_cast<uint8_t>(r));
}

void write_ac18_copy(std::vector<uint8_t>& out, uint32_t offset, uint32_t length,
                     uint32_t following_literals) {
  const uint32_t l = following_literals <= 3 ? following_literals : 0;
  if (length < 15 && offset <= 1024) {
    out.push_back(static_cast<uint8_t>(((length + 1) << 4) | (((offset - 1) & 3) << 2) | l));
    out.push_back(static_cast<uint8_t>((offset - 1) >> 2));
    return;
  }
  uint32_t f = 0;
  if (offset <= 0x4000) {
    f = offset - 1;
    write_ac18_length_opcode(out, 0x20, length, 33);
  } else {
    f = offset - 0x4000;
    const uint8_t base = (f & 0x4000) ? 0x18 : 0x10;
    write_ac18_length_opcode(out, base, length, 9);
  }
  out.push_back(static_cast<uint8_t>(((f << 2) & 0xFF) | l));
  out.push_back(static_cast<uint8_t>((f >> 6) & 0xFF));
}

}  // namespace velkarin
