#include "velkarin/io/dwg/file_headers/file_header_ac18.hpp"

#include <zlib.h>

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

namespace {

void put_le(uint8_t* at, uint64_t value, size_t bytes) {
  for (size_t i = 0; i < bytes; ++i) at[i] = static_cast<uint8_t>(value >> (8 * i));
}

}  // namespace

void write_ac18_page_header(std::vector<uint8_t>& out, uint32_t section_id,
                            const Ac18PageHeaderFields& page, uint32_t page_type) {
  uint8_t h[32];
  put_le(h, page_type, 4);
  put_le(h + 4, section_id, 4);
  put_le(h + 8, page.data_size, 4);
  put_le(h + 12, page.page_size, 4);
  put_le(h + 16, page.start_offset, 8);
  put_le(h + 24, page.header_checksum, 4);
  put_le(h + 28, page.data_checksum, 4);
  out.insert(out.end(), h, h + 32);
}

std::array<uint8_t, 0x6C> build_ac18_inner_header(const Ac18InnerHeaderValues& v) {
  std::array<uint8_t, 0x6C> h{};
  std::copy(kAc18InnerHeaderId.begin(), kAc18InnerHeaderId.end(), h.begin());
  uint8_t* p = h.data();
  put_le(p + 0x10, 0x6C, 4);
  put_le(p + 0x14, 4, 4);
  put_le(p + 0x24, 1, 4);
  put_le(p + 0x28, v.last_page_number, 4);
  put_le(p + 0x2C, v.last_page_end_address, 8);
  put_le(p + 0x34, v.second_header_address, 8);
  put_le(p + 0x3C, v.gap_amount, 4);
  put_le(p + 0x40, v.page_count, 4);
  put_le(p + 0x44, 0x20, 4);
  put_le(p + 0x48, 0x80, 4);
  put_le(p + 0x4C, 0x40, 4);
  put_le(p + 0x50, v.page_map_page_number, 4);
  put_le(p + 0x54, v.page_map_offset, 8);
  put_le(p + 0x5C, v.section_map_page_number, 4);
  put_le(p + 0x60, v.page_array_size, 4);
  const uLong crc = crc32(crc32(0L, Z_NULL, 0), h.data(), static_cast<uInt>(h.size()));
  put_le(p + 0x68, crc, 4);
  const auto& mask = ac18_mask_sequence();
  for (size_t i = 0; i < h.size(); ++i) h[i] ^= mask[i];
  return h;
}

}  // namespace velkarin
