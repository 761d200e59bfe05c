#include "dxf/code_page.hpp"

#include <iconv.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <utility>

#include <spdlog/spdlog.h>

#include "color/white_space.hpp"
#include "doc/unicode_text.hpp"

namespace tessary::dxf {
namespace {

// The DOS code pages 437, 850 and 852: code points of the bytes 0x80 to 0xFF.
constexpr std::array<char16_t, 128> kCP437{{
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF,
    0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA,
    0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557,
    0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559,
    0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4,
    0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
}};

constexpr std::array<char16_t, 128> kCP850{{
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF,
    0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x00D7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA,
    0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x00AE, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x00C1, 0x00C2, 0x00C0, 0x00A9, 0x2563, 0x2551, 0x2557,
    0x255D, 0x00A2, 0x00A5, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x00E3, 0x00C3,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x00A4, 0x00F0, 0x00D0, 0x00CA, 0x00CB,
    0x00C8, 0x0131, 0x00CD, 0x00CE, 0x00CF, 0x2518, 0x250C, 0x2588, 0x2584, 0x00A6, 0x00CC, 0x2580,
    0x00D3, 0x00DF, 0x00D4, 0x00D2, 0x00F5, 0x00D5, 0x00B5, 0x00FE, 0x00DE, 0x00DA, 0x00DB, 0x00D9,
    0x00FD, 0x00DD, 0x00AF, 0x00B4, 0x00AD, 0x00B1, 0x2017, 0x00BE, 0x00B6, 0x00A7, 0x00F7, 0x00B8,
    0x00B0, 0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2, 0x25A0, 0x00A0,
}};

constexpr std::array<char16_t, 128> kCP852{{
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x016F, 0x0107, 0x00E7, 0x0142, 0x00EB, 0x0150, 0x0151,
    0x00EE, 0x0179, 0x00C4, 0x0106, 0x00C9, 0x0139, 0x013A, 0x00F4, 0x00F6, 0x013D, 0x013E, 0x015A,
    0x015B, 0x00D6, 0x00DC, 0x0164, 0x0165, 0x0141, 0x00D7, 0x010D, 0x00E1, 0x00ED, 0x00F3, 0x00FA,
    0x0104, 0x0105, 0x017D, 0x017E, 0x0118, 0x0119, 0x00AC, 0x017A, 0x010C, 0x015F, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x00C1, 0x00C2, 0x011A, 0x015E, 0x2563, 0x2551, 0x2557,
    0x255D, 0x017B, 0x017C, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x0102, 0x0103,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x00A4, 0x0111, 0x0110, 0x010E, 0x00CB,
    0x010F, 0x0147, 0x00CD, 0x00CE, 0x011B, 0x2518, 0x250C, 0x2588, 0x2584, 0x0162, 0x016E, 0x2580,
    0x00D3, 0x00DF, 0x00D4, 0x0143, 0x0144, 0x0148, 0x0160, 0x0161, 0x0154, 0x00DA, 0x0155, 0x0170,
    0x00FD, 0x00DD, 0x0163, 0x00B4, 0x00AD, 0x02DD, 0x02DB, 0x02C7, 0x02D8, 0x00A7, 0x00F7, 0x00B8,
    0x00B0, 0x00A8, 0x02D9, 0x0171, 0x0158, 0x0159, 0x25A0, 0x00A0,
}};

// windows-1252 as the encoding standard defines it: the bytes 0x80 to 0x9F
// (five of which stand for the C1 controls of the same number); 0xA0 and
// above are Latin-1.
constexpr std::array<char16_t, 32> kWindows1252High{{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
}};

struct NameRow {
  std::string_view names;  // normalised names, separated by blanks
  CodePage page;
};

const std::array<NameRow, 27>& code_page_rows() {
  static const std::array<NameRow, 27> rows{{
      {"UTF8 UTF_8 UNICODE", CodePage::utf8_or_ansi()},
      {"ASCII ANSI_1252 ISO8859_1 ISO_8859_1", CodePage::standard("windows-1252")},
      {"ANSI_874", CodePage::standard("windows-874")},
      {"ANSI_1250", CodePage::standard("windows-1250")},
      {"ANSI_1251", CodePage::standard("windows-1251")},
      {"ANSI_1253", CodePage::standard("windows-1253")},
      {"ANSI_1254 ISO8859_9 ISO_8859_9", CodePage::standard("windows-1254")},
      {"ANSI_1255", CodePage::standard("windows-1255")},
      {"ANSI_1256", CodePage::standard("windows-1256")},
      {"ANSI_1257", CodePage::standard("windows-1257")},
      {"ANSI_1258", CodePage::standard("windows-1258")},
      {"ANSI_932 DOS932 SHIFT_JIS", CodePage::standard("Shift_JIS")},
      {"ANSI_936 GB2312 GBK", CodePage::standard("GBK")},
      {"ANSI_949 KOREAN KSC5601", CodePage::standard("EUC-KR")},
      {"ANSI_950 BIG5", CodePage::standard("Big5")},
      {"ISO8859_2 ISO_8859_2", CodePage::standard("ISO-8859-2")},
      {"ISO8859_3 ISO_8859_3", CodePage::standard("ISO-8859-3")},
      {"ISO8859_4 ISO_8859_4", CodePage::standard("ISO-8859-4")},
      {"ISO8859_5 ISO_8859_5", CodePage::standard("ISO-8859-5")},
      {"ISO8859_6 ISO_8859_6", CodePage::standard("ISO-8859-6")},
      {"ISO8859_7 ISO_8859_7", CodePage::standard("ISO-8859-7")},
      {"ISO8859_8 ISO_8859_8", CodePage::standard("ISO-8859-8")},
      {"MACINTOSH MAC_ROMAN", CodePage::standard("macintosh")},
      {"DOS866", CodePage::standard("IBM866")},
      {"DOS437", CodePage::dos(437)},
      {"DOS850", CodePage::dos(850)},
      {"DOS852", CodePage::dos(852)},
  }};
  return rows;
}

// The converter name under which iconv decodes a standard encoding the way
// the encoding standard does: its Shift_JIS is code page 932, its GBK the
// GB18030 decoder, its EUC-KR code page 949 and its Big5 the HKSCS set.
const char* iconv_name(std::string_view encoding) {
  if (encoding == "Shift_JIS") return "CP932";
  if (encoding == "GBK") return "GB18030";
  if (encoding == "EUC-KR") return "CP949";
  if (encoding == "Big5") return "BIG5-HKSCS";
  if (encoding == "macintosh") return "MACINTOSH";
  if (encoding == "IBM866") return "IBM866";
  if (encoding == "windows-874") return "WINDOWS-874";
  if (encoding.starts_with("windows-")) {
    static const std::array<const char*, 9> cp{"CP1250", "CP1251", "CP1252", "CP1253", "CP1254",
                                               "CP1255", "CP1256", "CP1257", "CP1258"};
    const char last = encoding.back();
    if (encoding.size() == 12 && last >= '0' && last <= '8') return cp[size_t(last - '0')];
  }
  if (encoding.starts_with("ISO-8859-")) {
    static const std::array<const char*, 9> iso{"",           "",           "ISO-8859-2",
                                                "ISO-8859-3", "ISO-8859-4", "ISO-8859-5",
                                                "ISO-8859-6", "ISO-8859-7", "ISO-8859-8"};
    const char last = encoding.back();
    if (encoding.size() == 10 && last >= '2' && last <= '8') return iso[size_t(last - '0')];
  }
  return nullptr;
}

// One iconv converter to UTF-8, closed with its owner.
class Iconv {
 public:
  explicit Iconv(const char* from) : cd_(iconv_open("UTF-8", from)) {}
  ~Iconv() {
    if (ok()) iconv_close(cd_);
  }
  Iconv(const Iconv&) = delete;
  Iconv& operator=(const Iconv&) = delete;
  bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

  // Converts all of `in`; a byte that starts no valid sequence becomes one
  // U+FFFD (or makes the call fail when `strict`).
  bool convert(std::string_view in, std::string& out, bool strict) {
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    char* src = const_cast<char*>(in.data());
    size_t left = in.size();
    char buf[4096];
    while (left > 0) {
      char* dst = buf;
      size_t room = sizeof buf;
      const size_t r = iconv(cd_, &src, &left, &dst, &room);
      out.append(buf, size_t(dst - buf));
      if (r != static_cast<size_t>(-1)) continue;
      if (errno == E2BIG) continue;
      if (strict) return false;
      out += "\xEF\xBF\xBD";
      if (errno == EINVAL) break;  // a sequence cut off by the end
      ++src;
      --left;
      iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    }
    char* dst = buf;
    size_t room = sizeof buf;
    iconv(cd_, nullptr, nullptr, &dst, &room);
    out.append(buf, size_t(dst - buf));
    return true;
  }

 private:
  iconv_t cd_;
};

bool is_ascii(std::string_view bytes) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const size_t n = bytes.size();
  size_t i = 0;
  // Eight bytes at a time: any high bit set means non-ASCII.
  for (; i + 8 <= n; i += 8) {
    uint64_t w;
    std::memcpy(&w, p + i, 8);
    if (w & 0x8080808080808080ull) return false;
  }
  for (; i < n; ++i)
    if (p[i] & 0x80) return false;
  return true;
}

std::string decode_windows_1252(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 8);
  for (const char ch : bytes) {
    const auto b = static_cast<unsigned char>(ch);
    if (b < 0x80)
      out.push_back(ch);
    else if (b < 0xA0)
      doc::append_utf8(out, kWindows1252High[b - 0x80]);
    else
      doc::append_utf8(out, b);
  }
  return out;
}

std::string decode_dos(std::string_view bytes, uint16_t page) {
  const auto& table = page == 437 ? kCP437 : page == 850 ? kCP850 : kCP852;
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 4);
  for (const char ch : bytes) {
    const auto b = static_cast<unsigned char>(ch);
    if (b < 0x80)
      out.push_back(ch);
    else
      doc::append_utf8(out, table[b - 0x80]);
  }
  return out;
}

std::string decode_standard(std::string_view bytes, std::string_view encoding) {
  if (encoding == "windows-1252") return decode_windows_1252(bytes);
  const char* name = iconv_name(encoding);
  Iconv cd(name ? name : "WINDOWS-1252");
  if (!cd.ok()) return decode_windows_1252(bytes);
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 2);
  cd.convert(bytes, out, false);
  return out;
}

void warn_unknown_code_page(std::string_view name) {
  constexpr const char* kTarget = "tessary_dxf::codepage";
  auto logger = spdlog::get(kTarget);
  if (!logger) logger = spdlog::default_logger();
  if (logger) logger->warn("DXF: unknown code page `{}`; reading the text as ANSI_1252", name);
}

std::string_view trim_line(std::string_view line) {
  const auto blank = [](char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f';
  };
  while (!line.empty() && blank(line.front())) line.remove_prefix(1);
  while (!line.empty() && blank(line.back())) line.remove_suffix(1);
  return line;
}

bool iequals_ascii(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'a' && x <= 'z') x = char(x - 32);
    if (y >= 'a' && y <= 'z') y = char(y - 32);
    if (x != y) return false;
  }
  return true;
}

// The code page an ASCII file's header names; the default when none, when
// the header ends first, or (with the warning) when the name is unknown.
CodePage header_code_page(std::string_view text) {
  size_t pos = 0;
  const auto next_line = [&](std::string_view& line, bool& ended_by_lf) {
    if (pos >= text.size()) return false;
    const size_t lf = text.find('\n', pos);
    ended_by_lf = lf != std::string_view::npos;
    const size_t end = ended_by_lf ? lf : text.size();
    line = text.substr(pos, end - pos);
    pos = ended_by_lf ? lf + 1 : text.size();
    return true;
  };
  std::string_view line;
  bool lf = false;
  while (next_line(line, lf)) {
    const std::string_view t = trim_line(line);
    if (t == "ENDSEC") break;
    if (!iequals_ascii(t, "$DWGCODEPAGE")) continue;
    std::string_view code;
    if (!next_line(code, lf) || trim_line(code) != "3" || !lf) break;
    std::string_view raw_name;
    bool unused = false;
    std::string name;
    if (next_line(raw_name, unused))
      name = std::move(decode_with_code_page(raw_name, CodePage::utf8_or_ansi())).take();
    name = std::string(trim_line(name));
    if (auto page = encoding_for_code_page(name)) return *page;
    warn_unknown_code_page(name);
    break;
  }
  return CodePage::utf8_or_ansi();
}

}  // namespace

std::optional<CodePage> encoding_for_code_page(std::string_view name) {
  const std::string_view trimmed = color::trim_white_space(name);
  std::string norm;
  norm.reserve(trimmed.size());
  for (char c : trimmed) {
    if (c >= 'a' && c <= 'z') c = char(c - 32);
    if (c == ' ' || c == '-') c = '_';
    norm.push_back(c);
  }
  if (norm.empty()) return std::nullopt;
  for (const NameRow& row : code_page_rows()) {
    std::string_view names = row.names;
    while (!names.empty()) {
      const size_t blank = names.find(' ');
      const std::string_view one = names.substr(0, blank);
      if (one == norm) return row.page;
      if (blank == std::string_view::npos) break;
      names.remove_prefix(blank + 1);
    }
  }
  return std::nullopt;
}

bool is_valid_utf8(std::string_view bytes) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const size_t n = bytes.size();
  size_t i = 0;
  while (i < n) {
    if (p[i] < 0x80) {
      // Runs of ASCII, eight bytes at a time.
      while (i + 8 <= n) {
        uint64_t w;
        std::memcpy(&w, p + i, 8);
        if (w & 0x8080808080808080ull) break;
        i += 8;
      }
      while (i < n && p[i] < 0x80) ++i;
      continue;
    }
    const unsigned char b = p[i];
    size_t len;
    unsigned char lo = 0x80, hi = 0xBF;
    if (b >= 0xC2 && b <= 0xDF) {
      len = 2;
    } else if (b >= 0xE0 && b <= 0xEF) {
      len = 3;
      if (b == 0xE0) lo = 0xA0;  // overlong
      if (b == 0xED) hi = 0x9F;  // surrogates
    } else if (b >= 0xF0 && b <= 0xF4) {
      len = 4;
      if (b == 0xF0) lo = 0x90;
      if (b == 0xF4) hi = 0x8F;
    } else {
      return false;
    }
    if (i + len > n) return false;
    if (p[i + 1] < lo || p[i + 1] > hi) return false;
    for (size_t k = 2; k < len; ++k)
      if ((p[i + k] & 0xC0) != 0x80) return false;
    i += len;
  }
  return true;
}

DecodedText decode_with_code_page(std::string_view bytes, const CodePage& page) {
  switch (page.form) {
    case CodePage::Form::Utf8OrAnsi:
      if (is_valid_utf8(bytes)) return DecodedText::borrowed(bytes);
      return DecodedText::owned(decode_windows_1252(bytes));
    case CodePage::Form::Standard:
      if (is_ascii(bytes)) return DecodedText::borrowed(bytes);
      return DecodedText::owned(decode_standard(bytes, page.encoding));
    case CodePage::Form::DosTable:
      if (is_ascii(bytes)) return DecodedText::borrowed(bytes);
      return DecodedText::owned(decode_dos(bytes, page.dos_page));
  }
  return DecodedText::borrowed(bytes);
}

DecodedText decode_dxf_bytes(std::string_view bytes) {
  if (is_valid_utf8(bytes)) return DecodedText::borrowed(bytes);
  return decode_with_code_page(bytes, header_code_page(bytes));
}

DecodedText decode_binary_text(BinaryTextState& state, int32_t code, std::string_view bytes) {
  const CodePage page =
      state.utf8 ? CodePage::utf8_or_ansi() : state.code_page.value_or(CodePage::utf8_or_ansi());
  DecodedText decoded = decode_with_code_page(bytes, page);
  const std::string_view text = decoded.text();
  const auto announced = std::exchange(state.announced, BinaryTextState::Announced::Other);
  const std::string_view trimmed = color::trim_white_space(text);
  if (code == 9) {
    if (trimmed == "$ACADVER") state.announced = BinaryTextState::Announced::AcadVer;
    if (trimmed == "$DWGCODEPAGE") state.announced = BinaryTextState::Announced::DwgCodePage;
  } else if (code == 1 && announced == BinaryTextState::Announced::AcadVer) {
    int64_t version = 0;
    const std::string_view digits = trimmed.starts_with("AC") ? trimmed.substr(2) : "";
    bool numeric = !digits.empty();
    for (const char c : digits) numeric = numeric && c >= '0' && c <= '9';
    if (numeric) {
      // More digits than any version has are simply a large number.
      version = digits.size() > 9 ? 1'000'000'000 : std::stoll(std::string(digits));
    }
    state.utf8 = numeric && version >= 1021;
  } else if (code == 3 && announced == BinaryTextState::Announced::DwgCodePage) {
    state.code_page = encoding_for_code_page(text);
    if (!state.code_page) warn_unknown_code_page(trimmed);
  }
  return decoded;
}

std::optional<std::string> decode_two_bytes(int escape_digit, uint8_t high, uint8_t low) {
  const char* name = escape_digit == 1   ? "CP932"
                     : escape_digit == 2 ? "BIG5-HKSCS"
                     : escape_digit == 3 ? "CP949"
                     : escape_digit == 5 ? "GB18030"
                                         : nullptr;
  if (!name) return std::nullopt;
  Iconv cd(name);
  if (!cd.ok()) return std::nullopt;
  const char in[2] = {static_cast<char>(high), static_cast<char>(low)};
  std::string out;
  if (!cd.convert(std::string_view(in, 2), out, true) || out.empty()) return std::nullopt;
  return out;
}

}  // namespace tessary::dxf
