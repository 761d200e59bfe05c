#include "velkarin/io/dwg/file_headers/file_header_ac18.hpp"

namespace velkarin {

const std::array<uint8_t, 256>& ac18_mask_sequence() {
  static const std::array<uint8_t, 256> mask = [] {
    std::array<uint8_t, 256> m{};
    uint32_t s = 1;
    for (auto& b : m) {
      s = s * 0x343FDU + 0x269EC3U;
      b = static_cast<uint8_t>((s >> 16) & 0xFF);
    }
    return m;
  }();
  return mask;
}

}  // namespace velkarin
