#include "velkarin/io/dxf/code_page.hpp"

#include <iconv.h>

#include <fmt/format.h>
#include <array>
#include <cerrno>

namespace velkarin {

namespace {

std::string lower_ascii(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

constexpr std::array<std::string_view, 45> kNumberNames = {
    "",          "ASCII",     "ISO8859-1", "ISO8859-2", "ISO8859-3", "ISO8859-4", "ISO8859-5",
    "ISO8859-6", "ISO8859-7", "ISO8859-8", "ISO8859-9", "DOS437",    "DOS850",    "DOS852",
    "DOS855",    "DOS857",    "DOS860",    "DOS861",    "DOS863",    "DOS864",    "DOS865",
    "DOS869",    "ANSI_932",  "MAC-ROMAN", "BIG5",      "KOREAN",    "JOHAB",     "DOS866",
    "ANSI_1250", "ANSI_1251", "ANSI_1252", "GB2312",    "ANSI_1253", "ANSI_1254", "ANSI_1255",
    "ANSI_1256", "ANSI_1257", "ANSI_874",  "ANSI_932",  "GB2312",    "KOREAN",    "BIG5",
    "JOHAB",     "UTF-8",     "ANSI_1258"};

constexpr std::array<uint16_t, 11> kDosNumbers = {437, 850, 852, 855, 857, 860,
                                                  861, 863, 864, 865, 869};

// The code page and number of a lower-cased name; none for unknown names.
struct NameRow {
  CodePage page;
  uint16_t number;
};

std::optional<NameRow> lookup(std::string_view name) {
  const std::string n = lower_ascii(name);
  if (n.empty()) return NameRow{CodePage::windows_1252(), 30};
  if (n == "ascii") return NameRow{CodePage::utf8(), 1};
  if (n == "utf-8" || n == "utf8" || n == "unicode") return NameRow{CodePage::utf8(), 43};
  for (std::string_view prefix : {"iso8859-", "iso_8859-"}) {
    if (n.size() <= prefix.size() || n.compare(0, prefix.size(), prefix) != 0) continue;
    const std::string_view rest = std::string_view(n).substr(prefix.size());
    static constexpr std::array<std::string_view, 10> kIso = {
        "",           "",           "ISO-8859-2", "ISO-8859-3", "ISO-8859-4",
        "ISO-8859-5", "ISO-8859-6", "ISO-8859-7", "ISO-8859-8", ""};
    if (rest.size() == 1 && rest[0] >= '1' && rest[0] <= '9') {
      const int d = rest[0] - '0';
      const CodePage page = d == 1   ? CodePage::windows_1252()
                            : d == 9 ? CodePage::standard("windows-1254")
                                     : CodePage::standard(kIso[d]);
      return NameRow{page, static_cast<uint16_t>(d + 1)};
    }
    if (rest == "10") return NameRow{CodePage::standard("ISO-8859-10"), 30};
    if (rest == "13") return NameRow{CodePage::standard("ISO-8859-13"), 30};
    if (rest == "14") return NameRow{CodePage::standard("ISO-8859-14"), 30};
    if (rest == "15") return NameRow{CodePage::standard("ISO-8859-15"), 30};
  }
  for (size_t i = 0; i < kDosNumbers.size(); ++i)
    if (n == fmt::format("dos{}", kDosNumbers[i]))
      return NameRow{CodePage::dos(kDosNumbers[i]), static_cast<uint16_t>(11 + i)};
  if (n == "dos866") return NameRow{CodePage::standard("IBM866"), 27};
  if (n == "dos932" || n == "ansi_932") return NameRow{CodePage::standard("Shift_JIS"), 22};
  if (n == "dos950" || n == "ansi_950" || n == "big5")
    return NameRow{CodePage::standard("Big5"), 24};
  if (n == "korean" || n == "ansi_949") return NameRow{CodePage::standard("EUC-KR"), 25};
  if (n == "johab") return NameRow{CodePage::johab(), 26};
  if (n == "gb2312" || n == "ansi_936") return NameRow{CodePage::standard("GBK"), 31};
  if (n == "mac-roman") return NameRow{CodePage::standard("macintosh"), 23};
  if (n == "ansi_874") return NameRow{CodePage::standard("windows-874"), 37};
  static constexpr std::array<uint16_t, 9> kAnsiNumbers = {28, 29, 30, 32, 33, 34, 35, 36, 44};
  static constexpr std::array<std::string_view, 9> kAnsiPages = {
      "windows-1250", "windows-1251", "windows-1252", "windows-1253", "windows-1254",
      "windows-1255", "windows-1256", "windows-1257", "windows-1258"};
  for (int k = 0; k < 9; ++k) {
    if (n == fmt::format("ansi_{}", 1250 + k))
      return NameRow{CodePage::standard(kAnsiPages[k]), kAnsiNumbers[k]};
    if (n == fmt::format("ansi{}", 1250 + k))
      return NameRow{CodePage::windows_1252(), kAnsiNumbers[k]};
  }
  if (n == "koi8-r") return NameRow{CodePage::standard("KOI8-R"), 30};
  if (n == "koi8-u") return NameRow{CodePage::standard("KOI8-U"), 30};
  return std::nullopt;
}

// The converter's name of a page.
std::string iconv_name(const CodePage& page) {
  switch (page.kind) {
    case CodePage::Kind::Utf8:
      return "UTF-8";
    case CodePage::Kind::Dos:
      return fmt::format("CP{}", page.dos_number);
    case CodePage::Kind::Johab:
      return "JOHAB";
    case CodePage::Kind::Standard:
      break;
  }
  const std::string_view e = page.encoding;
  if (e.starts_with("windows-")) return fmt::format("CP{}", e.substr(8));
  if (e == "macintosh") return "MACINTOSH";
  if (e == "Shift_JIS") return "SHIFT_JIS";
  if (e == "Big5") return "BIG5";
  return std::string(e);
}

class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Converter() {
    if (ok()) iconv_close(cd_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;
  bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
  iconv_t get() const { return cd_; }

 private:
  iconv_t cd_;
};

}  // namespace

CodePage CodePage::from_name(std::string_view name) {
  if (auto row = lookup(name)) return row->page;
  return windows_1252();
}

std::optional<CodePage> CodePage::find(std::string_view name) {
  if (auto row = lookup(name)) return row->page;
  return std::nullopt;
}

uint16_t dwg_code_page_number(std::string_view name) {
  if (auto row = lookup(name)) return row->number;
  return 30;
}

std::string dwg_code_page_name(uint16_t number) {
  if (number >= 1 && number <= 44) return std::string(kNumberNames[number]);
  return "ANSI_1252";
}

CodePage code_page_from_dwg_number(uint16_t number) {
  const CodePage page = CodePage::from_name(dwg_code_page_name(number));
  return page.kind == CodePage::Kind::Utf8 ? CodePage::windows_1252() : page;
}

DecodedText CodePage::decode(std::span<const uint8_t> bytes, const CodePage& page) {
  if (page.kind == Kind::Johab) return johab_decode(bytes);
  DecodedText out;
  if (page.kind == Kind::Utf8) {
    const std::string_view view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    for (char32_t c : utf8_code_points(view)) append_utf8(out.text, c);
    // Only invalid input produces the replacement character it did not contain.
    out.replaced = out.text.size() != view.size() || out.text != view;
    return out;
  }
  Converter cv("UTF-8", iconv_name(page).c_str());
  if (!cv.ok()) {
    out = decode(bytes, utf8());
    return out;
  }
  out.text.reserve(bytes.size() * 2);
  size_t at = 0;
  char buffer[256];
  while (at < bytes.size()) {
    char* in = const_cast<char*>(reinterpret_cast<const char*>(bytes.data() + at));
    size_t in_left = bytes.size() - at;
    char* o = buffer;
    size_t o_left = sizeof buffer;
    const size_t r = iconv(cv.get(), &in, &in_left, &o, &o_left);
    out.text.append(buffer, static_cast<size_t>(o - buffer));
    at = bytes.size() - in_left;
    if (r == static_cast<size_t>(-1) && errno != E2BIG) {
      // An invalid or cut-off sequence: one replacement, then resynchronise.
      append_utf8(out.text, U'\uFFFD');
      out.replaced = true;
      ++at;
      iconv(cv.get(), nullptr, nullptr, nullptr, nullptr);
    }
  }
  return out;
}

std::optional<std::vector<uint8_t>> CodePage::encode_strict(std::string_view text,
                                                            const CodePage& page) {
  std::vector<uint8_t> out;
  if (page.kind == Kind::Utf8) return std::vector<uint8_t>(text.begin(), text.end());
  if (page.kind == Kind::Johab) {
    for (char32_t c : utf8_code_points(text)) {
      auto bytes = johab_encode_char(c);
      if (!bytes) return std::nullopt;
      out.insert(out.end(), bytes->begin(), bytes->end());
    }
    return out;
  }
  Converter cv(iconv_name(page).c_str(), "UTF-8");
  if (!cv.ok()) return std::nullopt;
  char* in = const_cast<char*>(text.data());
  size_t in_left = text.size();
  char buffer[256];
  while (in_left > 0) {
    char* o = buffer;
    size_t o_left = sizeof buffer;
    const size_t r = iconv(cv.get(), &in, &in_left, &o, &o_left);
    out.insert(out.end(), buffer, o);
    if (r == static_cast<size_t>(-1) && errno != E2BIG) return std::nullopt;
    if (r != static_cast<size_t>(-1) && r > 0) return std::nullopt;  // lossy substitution
  }
  char* o = buffer;
  size_t o_left = sizeof buffer;
  iconv(cv.get(), nullptr, nullptr, &o, &o_left);
  out.insert(out.end(), buffer, o);
  return out;
}

std::vector<uint8_t> CodePage::encode_text(std::string_view text, const CodePage& page) {
  std::vector<uint8_t> out;
  for (char32_t c : utf8_code_points(text)) {
    std::string one;
    append_utf8(one, c);
    if (auto bytes = encode_strict(one, page)) {
      out.insert(out.end(), bytes->begin(), bytes->end());
      continue;
    }
    auto escape = [&](uint32_t unit) {
      const std::string e = fmt::format("\\U+{:04X}", unit);
      out.insert(out.end(), e.begin(), e.end());
    };
    if (c >= 0x10000) {
      escape(0xD800 + ((c - 0x10000) >> 10));
      escape(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
      escape(c);
    }
  }
  return out;
}

namespace {

// Four characters as a 16-bit hexadecimal number; a leading '+' is a sign.
std::optional<uint32_t> hex4(const std::u32string& s, size_t at) {
  if (at + 4 > s.size()) return std::nullopt;
  uint32_t v = 0;
  for (size_t i = 0; i < 4; ++i) {
    const char32_t c = s[at + i];
    if (i == 0 && c == U'+') continue;
    uint32_t d;
    if (c >= U'0' && c <= U'9')
      d = c - U'0';
    else if (c >= U'a' && c <= U'f')
      d = c - U'a' + 10;
    else if (c >= U'A' && c <= U'F')
      d = c - U'A' + 10;
    else
      return std::nullopt;
    v = v * 16 + d;
  }
  return v;
}

bool is_unicode_escape(const std::u32string& s, size_t i) {
  return i + 7 <= s.size() && s[i] == U'\\' && s[i + 1] == U'U' && s[i + 2] == U'+';
}

}  // namespace

std::string decode_unicode_escapes(std::string_view text) {
  if (text.find("\\U+") == std::string_view::npos) return std::string(text);
  const std::u32string s = utf8_code_points(text);
  std::string out;
  size_t i = 0;
  while (i < s.size()) {
    if (is_unicode_escape(s, i)) {
      if (auto v = hex4(s, i + 3)) {
        if (*v >= 0xD800 && *v <= 0xDBFF && is_unicode_escape(s, i + 7)) {
          if (auto w = hex4(s, i + 10); w && *w >= 0xDC00 && *w <= 0xDFFF) {
            append_utf8(out, 0x10000 + (*v - 0xD800) * 0x400 + (*w - 0xDC00));
            i += 14;
            continue;
          }
        }
        if (*v < 0xD800 || *v > 0xDFFF) append_utf8(out, *v);
        i += 7;
        continue;
      }
    }
    append_utf8(out, s[i]);
    ++i;
  }
  return out;
}

std::string decode_multibyte_escapes(std::string_view text) {
  if (text.find("\\M+") == std::string_view::npos) return std::string(text);
  static const std::array<CodePage, 6> kPages = {CodePage{},
                                                 CodePage::standard("Shift_JIS"),
                                                 CodePage::standard("Big5"),
                                                 CodePage::standard("EUC-KR"),
                                                 CodePage::johab(),
                                                 CodePage::standard("GBK")};
  const std::u32string s = utf8_code_points(text);
  std::string out;
  size_t i = 0;
  while (i < s.size()) {
    if (i + 8 <= s.size() && s[i] == U'\\' && s[i + 1] == U'M' && s[i + 2] == U'+' &&
        s[i + 3] >= U'1' && s[i + 3] <= U'5') {
      if (auto v = hex4(s, i + 4)) {
        const uint8_t pair[2] = {static_cast<uint8_t>(*v >> 8), static_cast<uint8_t>(*v & 0xFF)};
        const DecodedText d = CodePage::decode(pair, kPages[s[i + 3] - U'0']);
        if (!d.replaced) {
          out += d.text;
          i += 8;
          continue;
        }
      }
    }
    append_utf8(out, s[i]);
    ++i;
  }
  return out;
}

std::string decode_text_escapes(std::string_view text) {
  return decode_unicode_escapes(decode_multibyte_escapes(text));
}

}  // namespace velkarin
