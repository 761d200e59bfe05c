#include "velkarin/io/dwg/dwg_stream_readers/bit_reader.hpp"

#include <bit>
#include <cstring>
#include <limits>

#include <fmt/format.h>

#include "velkarin/text/nul_bytes.hpp"
#include "velkarin/text/utf8.hpp"

namespace velkarin {

namespace {

constexpr uint64_t kMaxByteCount = uint64_t{1} << 61;  // n * 8 must fit a signed 64-bit count

int64_t bits_of(uint64_t bytes) {
  return bytes >= (uint64_t{1} << 60) ? std::numeric_limits<int64_t>::max()
                                      : static_cast<int64_t>(bytes * 8);
}

}  // namespace

Color dwg_color_from_value(uint32_t c, bool by_entity_marker) {
  if (c == 0xC0000000u) return Color::by_layer();
  if (by_entity_marker && c == 0xC8000000u) return Color::by_entity();
  if (c & 0x01000000u) {
    const uint8_t index = static_cast<uint8_t>(c & 0xFF);
    return index == 0 ? Color::by_block() : Color::index(index);
  }
  return Color::true_color(static_cast<uint8_t>(c >> 16), static_cast<uint8_t>(c >> 8),
                           static_cast<uint8_t>(c));
}

uint8_t dwg_generation(DwgVersion version) {
  const std::optional<DwgFamily> family = dwg_version_family(version);
  return family ? static_cast<uint8_t>(*family) : 2;
}

DwgVersion first_version_of_generation(uint8_t generation) {
  switch (generation) {
    case 0:
      return DwgVersion::AC1009;
    case 1:
      return DwgVersion::AC1012;
    case 2:
      return DwgVersion::AC1015;
    case 3:
      return DwgVersion::AC1018;
    case 4:
      return DwgVersion::AC1021;
    default:
      return DwgVersion::AC1024;
  }
}

BitReader::BitReader(std::shared_ptr<const std::vector<uint8_t>> data, DwgVersion version,
                     CodePage page)
    : code_page(page),
      data_(std::move(data)),
      generation_(dwg_generation(version)),
      version_(version) {
  if (!data_) {
    // Readers made without data (the streams a record reader starts with)
    // share one empty buffer rather than allocate one each.
    static const auto empty = std::make_shared<const std::vector<uint8_t>>();
    data_ = empty;
  }
  bytes_ = data_->data();
  length_ = data_->size();
  bit_limit_ = bits_of(length_);
}

BitReader BitReader::from_bytes(std::vector<uint8_t> bytes, uint8_t generation,
                                DwgVersion version) {
  BitReader reader(std::make_shared<const std::vector<uint8_t>>(std::move(bytes)), version);
  reader.generation_ = generation;
  return reader;
}

void BitReader::latch_error(std::string message) {
  if (error_.empty()) error_ = std::move(message);
}

std::optional<std::string> BitReader::first_error() const {
  if (error_.empty()) return std::nullopt;
  return error_;
}

uint64_t BitReader::remaining() const {
  if (bit_limit_ <= 0 || static_cast<uint64_t>(bit_limit_) <= pos_) return 0;
  return static_cast<uint64_t>(bit_limit_) - pos_;
}

bool BitReader::ensure_bits(uint64_t n) {
  if (failed()) return false;
  const uint64_t left = remaining();
  if (n <= left) return true;
  latch_error(
      fmt::format("Truncated DWG stream at bit {}: requested {} bits, {} remain", pos_, n, left));
  return false;
}

uint64_t BitReader::take(unsigned k) {
  const uint64_t byte = pos_ >> 3;
  const unsigned shift = static_cast<unsigned>(pos_ & 7);
  uint64_t word = 0;
  if (byte + 8 <= length_) {
    std::memcpy(&word, bytes_ + byte, 8);
    if constexpr (std::endian::native == std::endian::little) word = __builtin_bswap64(word);
  } else {
    // The bit limit never lies beyond the data, but a position that runs
    // past it loads zero bytes and says so.
    if (pos_ + k > length_ * 8) latch_error(kReadPastEnd);
    for (uint64_t i = 0; i < 8 && byte + i < length_; ++i)
      word |= uint64_t{bytes_[byte + i]} << (56 - 8 * i);
  }
  pos_ += k;
  return (word << shift) >> (64 - k);
}

uint8_t BitReader::read_bit() {
  if (!ensure_bits(1)) return 0;
  const uint8_t bit = (bytes_[pos_ >> 3] >> (7 - (pos_ & 7))) & 1;
  ++pos_;
  return bit;
}

uint8_t BitReader::read_2bits() {
  if (!ensure_bits(2)) return 0;
  return static_cast<uint8_t>(take(2));
}

uint8_t BitReader::read_raw_char() {
  if (!ensure_bits(8)) return 0;
  return static_cast<uint8_t>(take(8));
}

uint16_t BitReader::read_raw_short() {
  if (!ensure_bits(16)) return 0;
  const auto v = static_cast<uint16_t>(take(16));
  return static_cast<uint16_t>((v >> 8) | (v << 8));
}

int64_t BitReader::read_raw_long() {
  if (!ensure_bits(32)) return 0;
  const auto v = static_cast<uint32_t>(take(32));
  return static_cast<int32_t>(__builtin_bswap32(v));
}

double BitReader::read_raw_double() {
  if (!ensure_bits(64)) return 0.0;
  const uint64_t high = take(32);
  const uint64_t value = (high << 32) | take(32);
  return std::bit_cast<double>(__builtin_bswap64(value));
}

uint16_t BitReader::read_bit_short() {
  switch (read_2bits()) {
    case 0:
      return read_raw_short();
    case 1:
      return read_raw_char();
    case 2:
      return 0;
    default:
      return failed() ? 0 : 256;
  }
}

uint32_t BitReader::read_bit_long() {
  switch (read_2bits()) {
    case 0:
      return static_cast<uint32_t>(read_raw_long());
    case 1:
      return read_raw_char();
    default:
      return 0;
  }
}

uint64_t BitReader::read_bit_long_long() {
  if (!ensure_bits(3)) return 0;
  const auto count = static_cast<unsigned>(take(3));
  if (count == 0 || !ensure_bits(8 * count)) return 0;
  uint64_t value = 0;
  for (unsigned i = 0; i < count; ++i) value |= take(8) << (8 * i);
  return value;
}

double BitReader::read_bit_double() {
  switch (read_2bits()) {
    case 0:
      return read_raw_double();
    case 1:
      return 1.0;
    default:
      return 0.0;
  }
}

double BitReader::read_default_double(double fallback) {
  uint64_t bits = std::bit_cast<uint64_t>(fallback);
  auto low_four = [&] {
    uint64_t low = 0;
    for (int i = 0; i < 4; ++i) low |= uint64_t{read_raw_char()} << (8 * i);
    bits = (bits & 0xFFFFFFFF00000000ull) | low;
  };
  switch (read_2bits()) {
    case 0:
      return fallback;
    case 1:
      if (!ensure_bits(32)) return fallback;
      low_four();
      return std::bit_cast<double>(bits);
    case 2: {
      if (!ensure_bits(48)) return fallback;
      const uint64_t b4 = read_raw_char();
      const uint64_t b5 = read_raw_char();
      bits = (bits & 0xFFFF0000FFFFFFFFull) | (b4 << 32) | (b5 << 40);
      low_four();
      return std::bit_cast<double>(bits);
    }
    default:
      return failed() ? fallback : read_raw_double();
  }
}

Vec3 BitReader::read_3bit_double() {
  Vec3 v;
  v.x = read_bit_double();
  v.y = read_bit_double();
  v.z = read_bit_double();
  return v;
}

Vec3 BitReader::read_bit_extrusion() {
  if (version_ >= DwgVersion::AC1015 && read_bit() == 1) return {0.0, 0.0, 1.0};
  return read_3bit_double();
}

double BitReader::read_bit_thickness() {
  if (version_ >= DwgVersion::AC1015 && read_bit() == 1) return 0.0;
  return read_bit_double();
}

uint16_t BitReader::read_object_type() {
  if (version_ < DwgVersion::AC1024) return read_bit_short();
  const uint8_t code = read_2bits();
  const uint8_t low = read_raw_char();
  switch (code) {
    case 0:
      return low;
    case 1:
      return failed() ? 0 : static_cast<uint16_t>(low + 0x1F0);
    default:
      return static_cast<uint16_t>(low | (read_raw_char() << 8));
  }
}

std::string BitReader::read_text_here() {
  const auto count = static_cast<int16_t>(read_bit_short());
  if (count <= 0) return {};
  if (version_ < DwgVersion::AC1021) {
    const std::vector<uint8_t> raw = read_bytes(static_cast<uint64_t>(count));
    if (raw.empty()) return {};
    return decode_text_escapes(strip_nul_bytes(CodePage::decode(raw, code_page).text));
  }
  const std::vector<uint8_t> raw = read_bytes(2 * static_cast<uint64_t>(count));
  if (raw.empty()) return {};
  return strip_nul_bytes(utf16le_to_utf8(raw));
}

std::string BitReader::read_variable_text() {
  if (version_ < DwgVersion::AC1021 || string_cursor_ < 0) return read_text_here();
  const auto here = static_cast<int64_t>(pos_);
  seek_bit(string_cursor_);
  std::string text = read_text_here();
  string_cursor_ = static_cast<int64_t>(pos_);
  seek_bit(here);
  return text;
}

std::string BitReader::decode_code_page_text(std::span<const uint8_t> bytes) const {
  return decode_text_escapes(CodePage::decode(bytes, code_page).text);
}

Color BitReader::read_cmc_color() {
  if (version_ < DwgVersion::AC1018)
    return Color::from_index(static_cast<int16_t>(read_bit_short()));
  read_bit_short();
  const uint32_t value = read_bit_long();
  const uint8_t flags = read_raw_char();
  if (failed()) return Color::true_color(0, 0, 0);
  if (flags & 1) read_variable_text();
  if (flags & 2) read_variable_text();
  return dwg_color_from_value(value, true);
}

EntityColor BitReader::read_en_color() {
  EntityColor out;
  if (version_ < DwgVersion::AC1018) {
    out.color = Color::from_index(static_cast<int16_t>(read_bit_short()));
    return out;
  }
  const uint16_t flags = read_bit_short();
  if (flags == 0) return out;
  if (flags & 0x4000) {
    out.color = Color::from_index(static_cast<int16_t>(flags & 0x0FFF));
    out.book = true;
  } else if (flags & 0x8000) {
    out.color = dwg_color_from_value(read_bit_long(), false);
  } else {
    out.color = Color::from_index(static_cast<int16_t>(flags & 0x0FFF));
  }
  if (flags & 0x2000) out.transparency = Transparency::from_dxf_word(read_bit_long());
  if (failed()) return EntityColor{};
  return out;
}

uint64_t BitReader::read_handle_value(uint32_t n) {
  if (n > 8) {
    latch_error(kHandleTooLong);
    return 0;
  }
  if (n == 0 || !ensure_bits(8 * n)) return 0;
  uint64_t value = 0;
  for (uint32_t i = 0; i < n; ++i) value = (value << 8) | take(8);
  return value;
}

std::vector<uint8_t> BitReader::read_bytes(uint64_t n) {
  if (n >= kMaxByteCount) {
    latch_error(kByteLengthOverflow);
    return {};
  }
  if (!ensure_bits(n * 8)) return {};
  std::vector<uint8_t> out(static_cast<size_t>(n));
  read_raw_bytes_into(out);
  return out;
}

void BitReader::read_raw_bytes_into(std::span<uint8_t> out) {
  const uint64_t n = out.size();
  if (n >= kMaxByteCount) latch_error(kByteLengthOverflow);
  if (n == 0) return;
  if (!ensure_bits(n * 8)) {
    std::memset(out.data(), 0, out.size());
    return;
  }
  const uint64_t start = pos_ >> 3;
  const unsigned shift = static_cast<unsigned>(pos_ & 7);
  if (shift == 0) {
    std::memcpy(out.data(), bytes_ + start, out.size());
  } else {
    // The guard leaves the byte after the last one whole bits come from.
    const uint8_t* in = bytes_ + start;
    for (uint64_t i = 0; i < n; ++i)
      out[i] = static_cast<uint8_t>((in[i] << shift) | (in[i + 1] >> (8 - shift)));
  }
  pos_ += n * 8;
}

void BitReader::seek_bit(int64_t bit) {
  if (bit < 0 || bit > bits_of(length_)) {
    latch_error(kSeekOutside);
    return;
  }
  pos_ = static_cast<uint64_t>(bit);
}

uint8_t BitReader::read_string_bit() {
  if (string_cursor_ < 0) return 0;
  const auto here = static_cast<int64_t>(pos_);
  seek_bit(string_cursor_);
  const uint8_t bit = read_bit();
  string_cursor_ = static_cast<int64_t>(pos_);
  seek_bit(here);
  return bit;
}

int64_t BitReader::locate_string_stream(int64_t end_bit) {
  const int64_t limit_before = bit_limit_;
  seek_bit(end_bit);
  if (read_bit() == 0) {
    no_string_data_ = true;
    string_cursor_ = -1;
    string_end_ = end_bit;
    pos_ = length_ * 8;
    return end_bit;
  }
  int64_t p = end_bit - 16;
  seek_bit(p);
  uint64_t size = read_raw_short();
  if (size & 0x8000) {
    p = end_bit - 32;
    seek_bit(p);
    const uint64_t high = read_raw_short();
    size = (size & 0x7FFF) | (high << 15);
  }
  const int64_t start = p - static_cast<int64_t>(size);
  if (p > end_bit || start < 0 || end_bit >= limit_before) {
    latch_error(kInvalidTextStreamSize);
    no_string_data_ = true;
    return 0;
  }
  string_cursor_ = start;
  string_end_ = p;
  seek_bit(start);
  set_bit_limit(p);
  return start;
}

void BitReader::set_bit_limit(int64_t limit) {
  if (limit < 0 || limit > bits_of(length_)) {
    latch_error(kBoundaryOutside);
    return;
  }
  bit_limit_ = limit;
}

}  // namespace velkarin
