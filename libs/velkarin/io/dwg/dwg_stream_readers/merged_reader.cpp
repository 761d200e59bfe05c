#include "velkarin/io/dwg/dwg_stream_readers/merged_reader.hpp"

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
  const uint64_t start_byte = handle_start_bit <= 0 ? 0 : static_cast<uint64_t>(handle_start_bit) / 8;
  std::vector<uint8_t> handle_bytes;
  if (start_byte < data->size()) {
    handle_bytes.assign(data->begin() + static_cast<std::ptrdiff_t>(start_byte), data->end());
  }
  reader.handle_stream = BitReader(std::make_shared<const std::vector<uint8_t>>(std::move(handle_bytes)),
                                   version, code_page);
  reader.handle_start_bit = handle_start_bit;
  reader.main_end_bit = handle_start_bit;
  return reader;
}

}  // namespace velkarin
