#include "velkarin/io/dwg/dwg_stream_readers/merged_reader.hpp"

#include <algorithm>
#include <bit>

namespace velkarin {

MergedReader MergedReader::make(std::vector<uint8_t> bytes, DwgVersion version,
                                int64_t handle_start_bit, const CodePage& code_page) {
  auto data = std::make_shared<const std::vector<uint8_t>>(std::move(bytes));
  MergedReader reader;
  reader.main = BitReader(data, version, code_page);
  if (dwg_generation(version) >= 4) {
    reader.whole_record = data;
    reader.streams_pending = true;
    return reader;
  }
  const uint64_t start_byte =
      handle_start_bit <= 0 ? 0 : static_cast<uint64_t>(handle_start_bit) / 8;
  std::vector<uint8_t> handle_bytes;
  if (start_byte < data->size()) {
    handle_bytes.assign(data->begin() + static_cast<std::ptrdiff_t>(start_byte), data->end());
  }
  reader.handle_stream = BitReader(
      std::make_shared<const std::vector<uint8_t>>(std::move(handle_bytes)), version, code_page);
  reader.handle_start_bit = handle_start_bit;
  reader.main_end_bit = handle_start_bit;
  return reader;
}

uint64_t MergedReader::read_handle() {
  BitReader& stream = handle_stream ? *handle_stream : main;
  const uint8_t header = stream.read_rc();
  const uint8_t code = header >> 4;
  const uint8_t counter = header & 0x0F;
  if (counter > 8) {
    stream.latch_error("Handle reference longer than 8 bytes");
    return 0;
  }
  uint64_t value = 0;
  for (uint8_t i = 0; i < counter; ++i) value = (value << 8) | stream.read_rc();
  if (stream.failed()) return 0;
  switch (code) {
    case 0x6:
      return own_handle + 1;
    case 0x8:
      return own_handle - 1;
    case 0xA:
      return own_handle + value;
    case 0xC:
      return own_handle - value;
    default:
      return value;
  }
}

Vec3 MergedReader::read_3bit_double() {
  double values[3] = {0.0, 0.0, 0.0};
  for (double& v : values) {
    switch (main.read_2bits()) {
      case 0: {
        uint8_t raw[8];
        main.read_raw_bytes_into(raw);
        uint64_t bits = 0;
        for (int i = 7; i >= 0; --i) bits = (bits << 8) | raw[i];
        v = std::bit_cast<double>(bits);
        break;
      }
      case 1:
        v = 1.0;
        break;
      default:
        v = 0.0;
        break;
    }
  }
  return {values[0], values[1], values[2]};
}

uint32_t MergedReader::checked_count(int64_t count) {
  if (count <= 0) return 0;
  const int64_t remaining = std::max<int64_t>(main.bit_limit() - main.bit_position(), 0);
  if (count > remaining) {
    main.latch_error("Count exceeds the remaining record data");
    return 0;
  }
  return static_cast<uint32_t>(count);
}

}  // namespace velkarin
