#include "dxf/group_stream.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

#include <fmt/format.h>

#include "color/white_space.hpp"
#include "doc/unicode_text.hpp"
#include "dxf/code_page.hpp"

namespace tessary::dxf {

std::string DxfReadError::message() const {
  switch (kind) {
    case Kind::NotDxf:
      return "not a DXF file";
    case Kind::BadGroupCode:
      return fmt::format("line {}: bad group code `{}`", line, text);
    case Kind::UnexpectedEof:
      return "unexpected end of file";
    case Kind::TooLarge:
      return fmt::format("drawing too large: {} DXF group codes, more than the {} Tessary reads",
                         groups, limit);
  }
  return {};
}

namespace {

bool ascii_space(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Trimmed of Unicode white space; ASCII ends take the short way.
std::string_view trim(std::string_view s) {
  while (!s.empty() && ascii_space(s.front())) s.remove_prefix(1);
  while (!s.empty() && ascii_space(s.back())) s.remove_suffix(1);
  if (!s.empty() && (static_cast<unsigned char>(s.front()) >= 0x80 ||
                     static_cast<unsigned char>(s.back()) >= 0x80))
    return color::trim_white_space(s);
  return s;
}

// An optionally signed decimal integer that fits 32 bits.
bool parse_code(std::string_view s, int32_t& out) {
  if (s.empty()) return false;
  bool negative = false;
  if (s.front() == '+' || s.front() == '-') {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  if (s.empty() || s.size() > 11) return false;
  int64_t v = 0;
  for (const char c : s) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  if (negative) v = -v;
  if (v < INT32_MIN || v > INT32_MAX) return false;
  out = static_cast<int32_t>(v);
  return true;
}

int64_t read_int_text(std::string_view trimmed) {
  int64_t i = 0;
  if (parse_dxf_int(trimmed, i)) return i;
  return DxfValue::text(trimmed).as_int();
}

double read_real_text(std::string_view trimmed) {
  double r = 0.0;
  if (!parse_dxf_real(trimmed, r) || !std::isfinite(r)) return 0.0;
  return r;
}

DxfValue text_value(std::string_view raw) {
  if (has_dxf_escapes(raw)) return DxfValue::text(decode_dxf_text(raw));
  return DxfValue::text(raw);
}

DxfValue value_from_line(int32_t code, std::string_view line) {
  switch (value_kind_for_code(code)) {
    case DxfValueKind::Text: {
      while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
      return text_value(line);
    }
    case DxfValueKind::Real:
      return DxfValue::real(read_real_text(trim(line)));
    case DxfValueKind::Int16:
    case DxfValueKind::Int32:
    case DxfValueKind::Int64:
      return DxfValue::integer(read_int_text(trim(line)));
    case DxfValueKind::Bool: {
      int64_t i = 0;
      return DxfValue::boolean(parse_dxf_int(trim(line), i) && i != 0);
    }
    case DxfValueKind::Binary:
      return DxfValue::binary(trim(line));
  }
  return DxfValue::text(line);
}

std::expected<DxfGroups, DxfReadError> read_text_groups_sized(std::string_view text, uint64_t limit,
                                                              uint64_t expect) {
  DxfGroups groups;
  // Real files hold a group per 13 bytes or so; a file of blank lines must
  // not make the reader reserve for groups it does not hold.
  groups.reserve(static_cast<size_t>(std::min<uint64_t>({expect, limit, text.size() / 12}) + 1));
  const char* const begin = text.data();
  const char* const end = begin + text.size();
  const char* p = begin;
  bool pieces_left = true;  // n line feeds make n + 1 pieces
  uint64_t line = 0;
  const auto next_piece = [&](std::string_view& piece) {
    if (!pieces_left) return false;
    const void* lf = std::memchr(p, '\n', static_cast<size_t>(end - p));
    ++line;
    if (lf == nullptr) {
      piece = std::string_view(p, static_cast<size_t>(end - p));
      p = end;
      pieces_left = false;
    } else {
      const char* at = static_cast<const char*>(lf);
      piece = std::string_view(p, static_cast<size_t>(at - p));
      p = at + 1;
    }
    return true;
  };

  std::string_view piece;
  while (next_piece(piece)) {
    const std::string_view code_text = trim(piece);
    if (code_text.empty()) continue;
    int32_t code = 0;
    if (!parse_code(code_text, code)) {
      // At most 40 characters, never cut inside one.
      const auto chars = doc::decode_utf8(code_text);
      std::vector<char32_t> first(chars.begin(),
                                  chars.begin() + std::min<size_t>(chars.size(), 40));
      return std::unexpected(DxfReadError::bad_group_code(doc::encode_utf8(first), line));
    }
    std::string_view value_line;
    if (!next_piece(value_line)) return std::unexpected(DxfReadError::unexpected_eof());
    groups.push_back(DxfGroup{value_from_line(code, value_line), code});
    if (groups.size() > limit)
      return std::unexpected(DxfReadError::too_large(groups.size(), limit));
    if (code == 0 && groups.back().value.text_view() == "EOF") break;
  }
  if (groups.empty()) return std::unexpected(DxfReadError::not_dxf());
  return groups;
}

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Four hexadecimal digits at s[at..at+4) as a number, or -1.
int hex4(std::string_view s, size_t at) {
  if (at + 4 > s.size()) return -1;
  int v = 0;
  for (size_t i = 0; i < 4; ++i) {
    const int d = hex_digit(s[at + i]);
    if (d < 0) return -1;
    v = v * 16 + d;
  }
  return v;
}

// The length of the UTF-8 sequence that starts with byte b (1 for a stray byte).
size_t utf8_length(unsigned char b) {
  if (b >= 0xF0) return 4;
  if (b >= 0xE0) return 3;
  if (b >= 0xC0) return 2;
  return 1;
}

template <class T>
bool take(std::string_view body, size_t& pos, T& out) {
  if (body.size() - pos < sizeof(T)) return false;
  std::memcpy(&out, body.data() + pos, sizeof(T));
  pos += sizeof(T);
  return true;
}

}  // namespace

bool has_dxf_escapes(std::string_view text) {
  size_t at = text.find('\\');
  while (at != std::string_view::npos) {
    if (at + 2 < text.size() && (text[at + 1] == 'U' || text[at + 1] == 'M') && text[at + 2] == '+')
      return true;
    at = text.find('\\', at + 1);
  }
  return false;
}

std::string decode_dxf_text(std::string_view text) {
  if (!has_dxf_escapes(text)) return std::string(text);
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (c != '\\' || i + 2 >= text.size() || text[i + 2] != '+') {
      out.push_back(c);
      ++i;
      continue;
    }
    if (text[i + 1] == 'M' && i + 3 < text.size()) {
      const char digit = text[i + 3];
      const int unit = hex4(text, i + 4);
      if ((digit == '1' || digit == '2' || digit == '3' || digit == '5') && unit >= 0) {
        const auto decoded = decode_two_bytes(digit - '0', static_cast<uint8_t>(unit >> 8),
                                              static_cast<uint8_t>(unit & 0xFF));
        if (decoded && !decoded->empty()) {
          out.append(*decoded, 0, utf8_length(static_cast<unsigned char>((*decoded)[0])));
          i += 8;
          continue;
        }
      }
    } else if (text[i + 1] == 'U') {
      const int unit = hex4(text, i + 3);
      if (unit >= 0 && (unit < 0xD800 || unit > 0xDFFF)) {
        doc::append_utf8(out, static_cast<char32_t>(unit));
        i += 7;
        continue;
      }
      if (unit >= 0xD800 && unit <= 0xDBFF && i + 14 <= text.size() &&
          text.compare(i + 7, 3, "\\U+") == 0) {
        const int low = hex4(text, i + 10);
        if (low >= 0xDC00 && low <= 0xDFFF) {
          const char32_t cp =
              0x10000 + ((char32_t(unit) - 0xD800) << 10) + (char32_t(low) - 0xDC00);
          doc::append_utf8(out, cp);
          i += 14;
          continue;
        }
      }
    }
    out.push_back('\\');
    ++i;
  }
  return out;
}

std::expected<DxfGroups, DxfReadError> read_text_groups(std::string_view text, uint64_t limit) {
  const auto lines = static_cast<uint64_t>(std::count(text.begin(), text.end(), '\n'));
  return read_text_groups_sized(text, limit, (lines + 1) / 2);
}

std::expected<DxfGroups, DxfReadError> read_binary_groups(std::string_view body, uint64_t limit) {
  if (body.empty()) return std::unexpected(DxfReadError::not_dxf());
  if (body.size() == 1) return std::unexpected(DxfReadError::unexpected_eof());
  DxfGroups groups;
  // A group takes at least three bytes; a rough guess spares most regrowth.
  groups.reserve(static_cast<size_t>(std::min<uint64_t>(body.size() / 9, limit) + 1));
  BinaryTextState state;
  size_t pos = 0;
  const auto eof = [] { return std::unexpected(DxfReadError::unexpected_eof()); };
  // Files of the R12 format and before write each group code in one byte
  // (255 announcing a 16-bit code); their first group, 0 "SECTION", shows
  // it: a zero byte directly followed by text.
  const bool byte_codes = body[0] == '\0' && body[1] != '\0';
  while (pos < body.size()) {
    int32_t code = 0;
    if (byte_codes) {
      const auto b = static_cast<uint8_t>(body[pos++]);
      code = b;
      if (b == 255) {
        int16_t wide = 0;
        if (!take(body, pos, wide)) return eof();
        code = wide;
      }
    } else {
      if (body.size() - pos < 2) return eof();
      int16_t code16 = 0;
      take(body, pos, code16);
      code = code16;
      if (static_cast<uint16_t>(code16) == 255) {
        if (!take(body, pos, code16)) return eof();
        code = code16;
      }
    }
    DxfValue value;
    switch (value_kind_for_code(code)) {
      case DxfValueKind::Real: {
        double r = 0;
        if (!take(body, pos, r)) return eof();
        value = DxfValue::real(r);
        break;
      }
      case DxfValueKind::Int16: {
        int16_t v = 0;
        if (!take(body, pos, v)) return eof();
        value = DxfValue::integer(v);
        break;
      }
      case DxfValueKind::Int32: {
        int32_t v = 0;
        if (!take(body, pos, v)) return eof();
        value = DxfValue::integer(v);
        break;
      }
      case DxfValueKind::Int64: {
        int64_t v = 0;
        if (!take(body, pos, v)) return eof();
        value = DxfValue::integer(v);
        break;
      }
      case DxfValueKind::Bool: {
        uint8_t v = 0;
        if (!take(body, pos, v)) return eof();
        value = DxfValue::boolean(v != 0);
        break;
      }
      case DxfValueKind::Binary: {
        uint8_t n = 0;
        if (!take(body, pos, n)) return eof();
        if (body.size() - pos < n) return eof();
        static constexpr char kHex[] = "0123456789ABCDEF";
        std::string hex(size_t(n) * 2, '0');
        for (size_t k = 0; k < n; ++k) {
          const auto b = static_cast<unsigned char>(body[pos + k]);
          hex[2 * k] = kHex[b >> 4];
          hex[2 * k + 1] = kHex[b & 15];
        }
        pos += n;
        value = DxfValue::binary(hex);
        break;
      }
      case DxfValueKind::Text: {
        const void* zero = std::memchr(body.data() + pos, '\0', body.size() - pos);
        if (zero == nullptr) return eof();
        const size_t len = static_cast<size_t>(static_cast<const char*>(zero) - body.data()) - pos;
        const DecodedText text = decode_binary_text(state, code, body.substr(pos, len));
        pos += len + 1;
        value = text_value(text.text());
        break;
      }
    }
    groups.push_back(DxfGroup{std::move(value), code});
    if (groups.size() > limit)
      return std::unexpected(DxfReadError::too_large(groups.size(), limit));
    if (code == 0 && groups.back().value.text_view() == "EOF") break;
  }
  return groups;
}

std::expected<DxfGroups, DxfReadError> decode_dxf_input(std::string_view bytes, uint64_t limit) {
  if (bytes.size() >= BINARY_DXF_SENTINEL.size() && bytes.starts_with(BINARY_DXF_SENTINEL))
    return read_binary_groups(bytes.substr(BINARY_DXF_SENTINEL.size()), limit);
  const auto lines = static_cast<uint64_t>(std::count(bytes.begin(), bytes.end(), '\n'));
  const uint64_t estimate = (lines + 1) / 2;
  if (estimate > limit) return std::unexpected(DxfReadError::too_large(estimate, limit));
  const DecodedText text = decode_dxf_bytes(bytes);
  return read_text_groups_sized(text.text(), limit, estimate);
}

}  // namespace tessary::dxf
