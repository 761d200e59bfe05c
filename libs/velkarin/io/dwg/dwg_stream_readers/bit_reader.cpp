#include "velkarin/io/dwg/dwg_stream_readers/bit_reader.hpp"
#include "velkarin/text/utf8.hpp"

#include <limits>

#include "velkarin/text/nul_bytes.hpp"

namespace velkarin {

namespace {}  // namespace

uint8_t dwg_generation(DwgVersion version) {
  const std::optional<DwgFamily> family = dwg_version_family(version);
  return family ? static_cast<uint8_t>(*family) : 2;
}

BitReader::BitReader(std::shared_ptr<const std::vector<uint8_t>> data, DwgVersion version,
                     CodePage page)
    : code_page(page),
      data_(std::move(data)),
      version_(version),
      generation_(dwg_generation(version)) {
  if (!data_) data_ = std::make_shared<const std::vector<uint8_t>>();
  const uint64_t n = data_->size();
  bit_limit_ = n > (uint64_t{1} << 60) - 1 ? std::numeric_limits<int64_t>::max()
                                           : static_cast<int64_t>(n * 8);
}

uint64_t BitReader::remaining_bits() const {
  const uint64_t limit = std::min<uint64_t>(static_cast<uint64_t>(std::max<int64_t>(bit_limit_, 0)),
                                            static_cast<uint64_t>(data_->size()) * 8);
  return bit_pos_ >= limit ? 0 : limit - bit_pos_;
}

void BitReader::fail(const char* message) {
  if (error_.empty()) error_ = message;
}

bool BitReader::take(uint64_t bits) {
  if (failed()) return false;
  if (bits > remaining_bits()) {
    fail(kReadPastEnd);
    return false;
  }
  return true;
}

uint8_t BitReader::read_bit() {
  if (!take(1)) return 0;
  const uint8_t byte = (*data_)[bit_pos_ / 8];
  const uint8_t bit = (byte >> (7 - bit_pos_ % 8)) & 1;
  ++bit_pos_;
  return bit;
}

uint8_t BitReader::read_2bits() {
  if (!take(2)) return 0;
  const uint8_t high = read_bit();
  return static_cast<uint8_t>((high << 1) | read_bit());
}

uint8_t BitReader::read_rc() {
  if (!take(8)) return 0;
  uint8_t value = 0;
  for (int i = 0; i < 8; ++i) value = static_cast<uint8_t>((value << 1) | read_bit());
  return value;
}

uint16_t BitReader::read_rs() {
  if (!take(16)) return 0;
  const uint8_t low = read_rc();
  return static_cast<uint16_t>(low | (read_rc() << 8));
}

int16_t BitReader::read_bs() {
  switch (read_2bits()) {
    case 0:
      return static_cast<int16_t>(read_rs());
    case 1:
      return read_rc();
    case 2:
      return 0;
    default:
      return failed() ? 0 : 256;
  }
}

int32_t BitReader::read_bl() {
  switch (read_2bits()) {
    case 0: {
      if (!take(32)) return 0;
      uint32_t value = 0;
      for (int i = 0; i < 4; ++i) value |= static_cast<uint32_t>(read_rc()) << (8 * i);
      return static_cast<int32_t>(value);
    }
    case 1:
      return read_rc();
    default:
      return 0;
  }
}

void BitReader::read_raw_bytes_into(std::span<uint8_t> out) {
  size_t i = 0;
  if (!failed()) {
    const uint64_t available = remaining_bits() / 8;
    for (; i < out.size() && i < available; ++i) out[i] = read_rc();
    if (i < out.size()) fail(kReadPastEnd);
  }
  for (; i < out.size(); ++i) out[i] = 0;
}

std::string BitReader::read_variable_text() {
  const int16_t length = read_bs();
  if (failed() || length <= 0) return {};
  const uint64_t units = static_cast<uint16_t>(length);
  const bool wide = version_ >= DwgVersion::AC1021;
  const uint64_t bytes = wide ? units * 2 : units;
  // The length comes from the file: never allocate more than is left.
  if (bytes * 8 > remaining_bits()) {
    fail(kReadPastEnd);
    return {};
  }
  std::vector<uint8_t> raw(bytes);
  read_raw_bytes_into(raw);
  if (wide) return strip_nul_bytes(utf16le_to_utf8(raw));
  const std::string decoded = CodePage::decode(raw, code_page).text;
  return decode_multibyte_escapes(strip_nul_bytes(decoded));
}

}  // namespace velkarin
