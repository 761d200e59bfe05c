#include "velkarin/io/dwg/checksum.hpp"

#include <algorithm>

namespace velkarin {

uint32_t ac18_checksum(uint32_t seed, std::span<const uint8_t> bytes) {
  uint32_t sum1 = seed & 0xFFFF;
  uint32_t sum2 = seed >> 16;
  size_t at = 0;
  while (at < bytes.size()) {
    const size_t block = std::min<size_t>(0x15B0, bytes.size() - at);
    for (size_t i = 0; i < block; ++i) {
      sum1 += bytes[at + i];
      sum2 += sum1;
    }
    sum1 %= 0xFFF1;
    sum2 %= 0xFFF1;
    at += block;
  }
  return (sum2 << 16) | sum1;
}

}  // namespace velkarin
