#include "velkarin/io/dxf/reader/text_conversions.hpp"

#include <fmt/format.h>

#include "velkarin/text/number_text.hpp"
#include "velkarin/text/utf8.hpp"

namespace velkarin {

namespace {

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

void replace_all(std::string& text, std::string_view from, std::string_view to) {
  if (text.find(from) == std::string::npos) return;
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  while (true) {
    const size_t at = text.find(from, i);
    if (at == std::string::npos) break;
    out.append(text, i, at - i);
    out += to;
    i = at + from.size();
  }
  out.append(text, i, std::string::npos);
  text = std::move(out);
}

}  // namespace

bool has_text_escapes(std::string_view text) {
  for (size_t i = text.find('\\'); i != std::string_view::npos; i = text.find('\\', i + 1)) {
    if (i + 2 < text.size() && (text[i + 1] == 'U' || text[i + 1] == 'M') && text[i + 2] == '+')
      return true;
  }
  return false;
}

std::string decode_caret_escapes(std::string_view text) {
  std::string out(text);
  if (text.find('^') == std::string_view::npos) return out;
  replace_all(out, "^J", "\n");
  replace_all(out, "^M", "\r");
  replace_all(out, "^I", "\t");
  replace_all(out, "^ ", "^");
  return out;
}

std::expected<std::vector<uint8_t>, Error> hex_pairs_to_bytes(std::string_view text, int32_t code) {
  const auto refuse = [code] {
    return std::unexpected(
        Error::parse(fmt::format("Invalid text value for binary DXF group {}", code)));
  };
  text = trim_unicode_space(text);
  if (text.size() % 2 != 0) return refuse();
  std::vector<uint8_t> bytes;
  bytes.reserve(text.size() / 2);
  for (size_t i = 0; i < text.size(); i += 2) {
    const int hi = hex_value(text[i]);
    const int lo = hex_value(text[i + 1]);
    if (hi < 0 || lo < 0) return refuse();
    bytes.push_back(static_cast<uint8_t>(hi * 16 + lo));
  }
  return bytes;
}

std::expected<std::vector<uint8_t>, Error> r12_hex_bytes(std::string_view text) {
  std::vector<uint8_t> bytes;
  const size_t even = text.size() - text.size() % 2;
  bytes.reserve(even / 2);
  for (size_t i = 0; i < even; i += 2) {
    std::string_view piece = text.substr(i, 2);
    // A "+" takes one of the two characters, so its piece is one digit.
    if (piece.front() == '+') piece.remove_prefix(1);
    int value = 0;
    bool ok = !piece.empty();
    for (const char c : piece) {
      const int d = hex_value(c);
      if (d < 0) ok = false;
      value = value * 16 + (d < 0 ? 0 : d);
    }
    if (!ok) return std::unexpected(Error::parse("Invalid R12 binary hex string"));
    bytes.push_back(static_cast<uint8_t>(value));
  }
  return bytes;
}

std::expected<std::vector<double>, Error> r12_linetype_dashes(std::span<const CodeText> groups) {
  std::vector<double> dashes;
  for (const CodeText& g : groups) {
    if (g.code != 49) continue;
    const auto value = parse_decimal_real(g.text);
    if (!value) return std::unexpected(Error::parse("Invalid AC1009 linetype dash"));
    dashes.push_back(*value);
  }
  return dashes;
}

std::string bytes_to_hex(std::span<const uint8_t> bytes) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out;
  out.resize(bytes.size() * 2);
  for (size_t i = 0; i < bytes.size(); ++i) {
    out[2 * i] = kDigits[bytes[i] >> 4];
    out[2 * i + 1] = kDigits[bytes[i] & 0xF];
  }
  return out;
}

std::string decode_single_byte(std::span<const uint8_t> bytes, uint16_t code_page,
                               std::span<const char32_t, 128> upper, bool& replaced) {
  std::string out;
  out.reserve(bytes.size());
  for (const uint8_t b : bytes) {
    char32_t c = 0xFFFD;
    if (code_page == 864 && b == 0x25) {
      c = 0x066A;
    } else if (code_page == 864 && (b == 0x9B || b == 0x9C || b == 0x9F)) {
      c = 0xFFFD;
    } else if (code_page == 869 &&
               ((b >= 0x80 && b <= 0x85) || b == 0x87 || b == 0x93 || b == 0x94)) {
      c = 0xFFFD;
    } else if (b < 0x80) {
      c = b;
    } else {
      c = upper[b - 0x80];
    }
    if (c == 0xFFFD) replaced = true;
    append_utf8(out, c);
  }
  return out;
}

std::string latin1_to_text(std::span<const uint8_t> bytes) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 4);
  for (const uint8_t b : bytes) {
    if (b < 0x80) {
      out += static_cast<char>(b);
    } else {
      out += static_cast<char>(0xC0 | (b >> 6));
      out += static_cast<char>(0x80 | (b & 0x3F));
    }
  }
  return out;
}

std::string printable_ascii(std::span<const uint8_t> bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (const uint8_t b : bytes) out += (b >= 32 && b <= 126) ? static_cast<char>(b) : ' ';
  return out;
}

std::string sanitize_record_name(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    const size_t start = i;
    const char32_t c = next_code_point(text, i);
    if (c < 32 || (c >= 127 && c <= 159)) continue;
    switch (c) {
      case '"':
      case '*':
      case ',':
      case '/':
      case ':':
      case ';':
      case '<':
      case '=':
      case '>':
      case '?':
      case '\\':
      case '`':
      case '|':
        continue;
      default:
        out.append(text, start, i - start);
    }
  }
  return out;
}

std::string name_key(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    if (c >= 'a' && c <= 'z') {
      out += static_cast<char>(c - 'a' + 'A');
    } else if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) {
      out += c;
    }
  }
  return out;
}

std::vector<std::string> parse_name_list(std::string_view text) {
  std::vector<std::string> names;
  size_t start = 0;
  while (start <= text.size()) {
    size_t comma = text.find(',', start);
    if (comma == std::string_view::npos) comma = text.size();
    const std::string_view piece = trim_unicode_space(text.substr(start, comma - start));
    if (!piece.empty()) {
      std::string name(piece);
      for (char& c : name)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
      names.push_back(std::move(name));
    }
    start = comma + 1;
  }
  return names;
}

void lowercase_name_map(std::unordered_map<uint64_t, std::string>& map, uint64_t handle,
                        std::string_view name) {
  std::string lower(name);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  map.insert_or_assign(handle, std::move(lower));
}

}  // namespace velkarin
