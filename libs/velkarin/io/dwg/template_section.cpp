#include "velkarin/io/dwg/template_section.hpp"

#include <algorithm>

#include <fmt/format.h>

namespace velkarin {

namespace {

uint16_t u16_at(std::span<const uint8_t> b, size_t at) {
  return static_cast<uint16_t>(b[at] | (b[at + 1] << 8));
}
uint32_t u32_at(std::span<const uint8_t> b, size_t at) {
  return uint32_t{b[at]} | (uint32_t{b[at + 1]} << 8) | (uint32_t{b[at + 2]} << 16) |
         (uint32_t{b[at + 3]} << 24);
}

// A length-prefixed text; an empty text once the data has run out.
std::string next_text(std::span<const uint8_t> b, size_t& at, bool utf16, const CodePage& page) {
  if (b.size() - at < 2) {
    at = b.size();
    return {};
  }
  const size_t length = u16_at(b, at);
  at += 2;
  const size_t bytes = utf16 ? 2 * length : length;
  const size_t take = std::min(bytes, b.size() - at);
  const auto raw = b.subspan(at, take);
  at += take;
  std::string text;
  if (utf16) {
    std::u32string units;
    for (size_t i = 0; i + 1 < raw.size(); i += 2)
      units += static_cast<char32_t>(raw[i] | (raw[i + 1] << 8));
    for (size_t i = 0; i < units.size(); ++i) {
      char32_t u = units[i];
      if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
          units[i + 1] <= 0xDFFF) {
        u = 0x10000 + ((u - 0xD800) << 10) + (units[i + 1] - 0xDC00);
        ++i;
      } else if (u >= 0xD800 && u <= 0xDFFF) {
        u = 0xFFFD;
      }
      append_utf8(text, u);
    }
  } else {
    text = CodePage::decode(raw, page).text;
  }
  // The stored lengths count a terminating NUL; it is no part of the text.
  while (!text.empty() && text.back() == '\0') text.pop_back();
  return text;
}

}  // namespace

std::expected<int16_t, Error> read_template_section(std::span<const uint8_t> bytes,
                                                    DwgVersion version) {
  if (bytes.size() < 2) return std::unexpected(Error::invalid_format("Truncated Template length"));
  const int16_t length = static_cast<int16_t>(u16_at(bytes, 0));
  if (length < 0)
    return std::unexpected(Error::invalid_format("Negative Template description length"));
  const size_t description = version >= DwgVersion::AC1021 ? 2 * size_t(length) : size_t(length);
  if (bytes.size() < description + 4)
    return std::unexpected(Error::invalid_format("Truncated Template payload"));
  const uint16_t measurement = u16_at(bytes, 2 + description);
  if (measurement >= 2)
    return std::unexpected(
        Error::invalid_format(fmt::format("Invalid MEASUREMENT value: {}", measurement)));
  return static_cast<int16_t>(measurement);
}

std::optional<DwgPreview> read_dwg_preview(std::span<const uint8_t> bytes, uint64_t address) {
  if (bytes.size() <= 20 || !std::equal(std::begin(kPreviewStartSentinel),
                                        std::end(kPreviewStartSentinel), bytes.begin()))
    return std::nullopt;
  const size_t count = bytes[20];
  for (size_t i = 0; i < count; ++i) {
    const size_t at = 21 + 9 * i;
    if (at + 9 > bytes.size()) break;
    const uint8_t code = bytes[at];
    const uint64_t start = u32_at(bytes, at + 1);
    const uint64_t size = u32_at(bytes, at + 5);
    if (code != 2 && code != 3 && code != 6) continue;
    if (start < address) return std::nullopt;
    const uint64_t relative = start - address;
    if (size == 0 || relative > bytes.size() || size > bytes.size() - relative) continue;
    DwgPreview preview;
    preview.kind = code == 2 ? 0 : code == 3 ? 1 : 2;
    preview.bytes.assign(bytes.begin() + static_cast<std::ptrdiff_t>(relative),
                         bytes.begin() + static_cast<std::ptrdiff_t>(relative + size));
    return preview;
  }
  return std::nullopt;
}

SummaryInfo read_summary_info(std::span<const uint8_t> bytes, bool utf16, const CodePage& page) {
  SummaryInfo info;
  size_t at = 0;
  for (std::string* field :
       {&info.title, &info.subject, &info.author, &info.keywords, &info.comments,
        &info.last_saved_by, &info.revision_number, &info.hyperlink_base})
    *field = next_text(bytes, at, utf16, page);
  if (bytes.size() - at >= 24)
    at += 24;
  else
    return info;
  if (bytes.size() - at < 2) return info;
  const size_t count = std::min<size_t>(u16_at(bytes, at), 256);
  at += 2;
  for (size_t i = 0; i < count && at < bytes.size(); ++i) {
    std::string name = next_text(bytes, at, utf16, page);
    std::string value = next_text(bytes, at, utf16, page);
    if (name.empty() && value.empty()) break;
    info.custom.emplace_back(std::move(name), std::move(value));
  }
  return info;
}

}  // namespace velkarin
