#include <cstring>

#include <fmt/format.h>

#include "velkarin/io/dxf/reader/pair_reader.hpp"
#include "velkarin/io/dxf/reader/text_conversions.hpp"
#include "velkarin/text/number_text.hpp"
#include "velkarin/text/utf8.hpp"

namespace velkarin {

namespace {

// What a value line holds that keeps it from being used as it stands.
struct LineScan {
  bool non_ascii = false;
  bool backslash = false;
  bool caret = false;
};

LineScan scan(std::string_view text) {
  LineScan s;
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    s.non_ascii |= c >= 0x80;
    s.backslash |= c == '\\';
    s.caret |= c == '^';
  }
  return s;
}

// The code of a code line: blanks, an optional sign and up to nine digits
// are read on the spot (such a line is plain ASCII, so it needs no UTF-8
// check); anything else goes through the full rule.
std::optional<int32_t> plain_code_number(std::string_view line) {
  const auto digit = [&](size_t k) { return line[k] >= '0' && line[k] <= '9'; };
  size_t i = 0;
  while (i < line.size() && line[i] == ' ') ++i;
  bool negative = false;
  if (i < line.size() && (line[i] == '-' || line[i] == '+')) negative = line[i++] == '-';
  const size_t first = i;
  int32_t value = 0;
  while (i < line.size() && i - first < 9 && digit(i)) value = value * 10 + (line[i++] - '0');
  const bool some = i > first;
  const bool more = i < line.size() && digit(i);
  while (i < line.size() && line[i] == ' ') ++i;
  if (some && !more && i == line.size()) return negative ? -value : value;
  return std::nullopt;
}

std::span<const uint8_t> bytes_of(std::string_view text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// Code pages that map some ASCII byte elsewhere must see every line.
bool keeps_ascii(const CodePage& page) {
  return !(page.kind == CodePage::Kind::Dos && page.dos_number == 864);
}

}  // namespace

AsciiPairReader::AsciiPairReader(std::vector<uint8_t> input) : input_(std::move(input)) {}

std::optional<std::string_view> AsciiPairReader::next_line() {
  if (position_ >= input_.size()) return std::nullopt;
  const char* begin = reinterpret_cast<const char*>(input_.data()) + position_;
  const size_t left = input_.size() - position_;
  const void* newline = std::memchr(begin, '\n', left);
  size_t length = newline ? static_cast<size_t>(static_cast<const char*>(newline) - begin) : left;
  position_ += newline ? length + 1 : length;
  ++lines_;
  if (length > 0 && begin[length - 1] == '\r') --length;
  return std::string_view(begin, length);
}

std::expected<void, Error> AsciiPairReader::rewind() {
  pushed_.reset();
  position_ = 0;
  lines_ = 0;
  location_ = {};
  return {};
}

std::expected<std::optional<DxfPair>, Error> AsciiPairReader::read_group() {
  location_.offset = position_;
  const uint64_t line = lines_ + 1;
  location_.line = line;

  const auto code_line = next_line();
  if (!code_line) return std::optional<DxfPair>();
  auto code = plain_code_number(*code_line);
  if (!code) {
    if (!is_valid_utf8(*code_line))
      return std::unexpected(Error::parse(fmt::format("Invalid UTF-8 in code at line {}", line)));
    code = parse_decimal_i32(trim_unicode_space(*code_line));
  }
  if (!code) {
    return std::unexpected(
        Error::parse(fmt::format("Invalid DXF code at line {}: '{}'", line, *code_line)));
  }

  const auto value_line = next_line();
  if (!value_line) {
    return std::unexpected(
        Error::parse(fmt::format("Unexpected EOF after code {} at line {}", *code, line)));
  }

  // Plain ASCII without escapes is the common case: the pair borrows the
  // line from the input.
  const LineScan s = scan(*value_line);
  const bool decode_page = code_page_ && (s.non_ascii || !keeps_ascii(*code_page_));
  if (!decode_page && !s.backslash && !s.caret && (!s.non_ascii || is_valid_utf8(*value_line))) {
    std::optional<DxfPair> pair(std::in_place, DxfPair::parse_borrowed(*code, *value_line));
    update_location(location_, *pair);
    return pair;
  }
  DxfPair pair;
  {
    std::string text;
    if (decode_page) {
      text = CodePage::decode(bytes_of(*value_line), *code_page_).text;
    } else if (!s.non_ascii || is_valid_utf8(*value_line)) {
      text = std::string(*value_line);
    } else {
      text = latin1_to_text(bytes_of(*value_line));
    }
    if (s.backslash && has_text_escapes(text)) text = decode_text_escapes(text);
    if (text.find('^') != std::string::npos) text = decode_caret_escapes(text);
    pair = DxfPair::parse(*code, std::move(text));
  }
  update_location(location_, pair);
  return std::optional<DxfPair>(std::move(pair));
}

void update_location(DxfLocation& location, const DxfPair& pair) {
  switch (pair.code) {
    case 0:
      location.record_type = std::string(pair.text());
      location.handle.reset();
      break;
    case 5:
      if (location.record_type && *location.record_type == "DIMSTYLE") break;
      location.handle = parse_hex_u64(pair.text());
      break;
    case 105:
      location.handle = parse_hex_u64(pair.text());
      break;
    default:
      break;
  }
}

Error dxf_input_ended() { return Error::io(0, "failed to fill whole buffer"); }

}  // namespace velkarin
