#include <cstring>

#include "velkarin/io/dxf/reader/pair_reader.hpp"
#include "velkarin/io/dxf/reader/text_conversions.hpp"
#include "velkarin/text/utf8.hpp"

namespace velkarin {

namespace {

template <typename T>
T little_endian(const uint8_t* p) {
  T value;
  std::memcpy(&value, p, sizeof value);  // the library runs on little-endian hosts only
  return value;
}

bool is_ascii(std::string_view text) {
  for (const char c : text)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

}  // namespace

std::expected<std::unique_ptr<BinaryPairReader>, Error> BinaryPairReader::make(
    std::vector<uint8_t> input) {
  std::unique_ptr<BinaryPairReader> reader(new BinaryPairReader(std::move(input)));
  if (auto ok = reader->check_start(); !ok) return std::unexpected(std::move(ok.error()));
  const uint8_t a = reader->input_[22];
  const uint8_t b = reader->input_[23];
  reader->one_byte_codes_ = a == 0 && b >= 32 && b <= 126;
  return reader;
}

std::expected<void, Error> BinaryPairReader::check_start() {
  if (input_.size() < kBinaryDxfSentinel.size()) return std::unexpected(dxf_input_ended());
  if (std::memcmp(input_.data(), kBinaryDxfSentinel.data(), kBinaryDxfSentinel.size()) != 0)
    return std::unexpected(Error::parse("Invalid binary DXF sentinel"));
  if (input_.size() < kBinaryDxfSentinel.size() + 2) return std::unexpected(dxf_input_ended());
  position_ = kBinaryDxfSentinel.size();
  return {};
}

std::expected<void, Error> BinaryPairReader::rewind() {
  pushed_.reset();
  location_ = {};
  return check_start();
}

DxfPair BinaryPairReader::read_string(int32_t code) {
  const char* begin = reinterpret_cast<const char*>(input_.data()) + position_;
  const size_t left = input_.size() - position_;
  const void* nul = std::memchr(begin, 0, left);
  const size_t length = nul ? static_cast<size_t>(static_cast<const char*>(nul) - begin) : left;
  position_ += nul ? length + 1 : length;
  const std::string_view raw(begin, length);

  const bool plain = code_page_ ? is_ascii(raw) : is_valid_utf8(raw);
  if (plain && raw.find('\\') == std::string_view::npos) return DxfPair::parse_borrowed(code, raw);
  std::string text;
  if (plain) {
    text = std::string(raw);
  } else if (code_page_) {
    text = CodePage::decode({reinterpret_cast<const uint8_t*>(begin), length}, *code_page_).text;
  } else {
    // Each malformed sequence becomes U+FFFD.
    size_t i = 0;
    while (i < raw.size()) append_utf8(text, next_code_point(raw, i));
  }
  if (has_text_escapes(text)) text = decode_text_escapes(text);
  return DxfPair::parse(code, std::move(text));
}

std::expected<std::optional<DxfPair>, Error> BinaryPairReader::read_group() {
  location_.offset = position_;
  location_.line.reset();
  const size_t size = input_.size();
  const uint8_t* data = input_.data();

  int32_t code = 0;
  if (one_byte_codes_) {
    if (position_ >= size) return std::optional<DxfPair>();
    const uint8_t first = data[position_++];
    if (first == 255) {
      if (size - position_ < 2) return std::unexpected(dxf_input_ended());
      code = little_endian<int16_t>(data + position_);
      position_ += 2;
    } else {
      code = first;
    }
  } else {
    // A code that cannot be read in full is the end of the stream.
    if (size - position_ < 2) {
      position_ = size;
      return std::optional<DxfPair>();
    }
    code = little_endian<int16_t>(data + position_);
    position_ += 2;
  }

  const auto need = [&](size_t n) { return size - position_ >= n; };
  DxfPair pair;
  switch (DxfGroupCode::value_type(code)) {
    case DxfValueKind::Boolean:
      if (!need(1)) return std::unexpected(dxf_input_ended());
      pair = DxfPair::from_value(code, DxfGroupValue::boolean(data[position_] != 0));
      position_ += 1;
      break;
    case DxfValueKind::Byte:
    case DxfValueKind::Int16:
      if (!need(2)) return std::unexpected(dxf_input_ended());
      pair = DxfPair::from_value(code,
                                 DxfGroupValue::integer(little_endian<int16_t>(data + position_)));
      position_ += 2;
      break;
    case DxfValueKind::Int32:
      if (!need(4)) return std::unexpected(dxf_input_ended());
      pair = DxfPair::from_value(code,
                                 DxfGroupValue::integer(little_endian<int32_t>(data + position_)));
      position_ += 4;
      break;
    case DxfValueKind::Int64:
      if (!need(8)) return std::unexpected(dxf_input_ended());
      pair = DxfPair::from_value(code,
                                 DxfGroupValue::integer(little_endian<int64_t>(data + position_)));
      position_ += 8;
      break;
    case DxfValueKind::Real:
      if (!need(8)) return std::unexpected(dxf_input_ended());
      pair =
          DxfPair::from_value(code, DxfGroupValue::real(little_endian<double>(data + position_)));
      position_ += 8;
      break;
    case DxfValueKind::Binary: {
      if (!need(1)) return std::unexpected(dxf_input_ended());
      const size_t n = data[position_];
      if (!need(1 + n)) return std::unexpected(dxf_input_ended());
      pair = DxfPair::parse(code, bytes_to_hex({data + position_ + 1, n}));
      position_ += 1 + n;
      break;
    }
    default:
      pair = read_string(code);
      break;
  }
  update_location(location_, pair);
  return std::optional<DxfPair>(std::move(pair));
}

}  // namespace velkarin
