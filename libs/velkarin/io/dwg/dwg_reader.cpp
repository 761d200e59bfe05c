#include "velkarin/io/dwg/dwg_reader.hpp"

#include <algorithm>

#include <fmt/format.h>

namespace velkarin {

std::expected<DwgFileHeader, Error> read_dwg_file_header(DwgReader& reader) {
  if (reader.length() < 6) {
    reader.position = reader.length();
    return std::unexpected(unexpected_end_of_file());
  }
  reader.position = 6;
  DwgFileHeader header;
  header.version_text = utf8_lossy(reader.bytes.subspan(0, 6));
  const auto family = dwg_family_from_code(reader.bytes.subspan(0, 6));
  if (!family) return std::unexpected(Error::unsupported_version(header.version_text));
  header.family = *family;
  reader.info(fmt::format("Reading DWG file version: {} ({})", header.version_text,
                          dwg_family_name(*family)));
  std::expected<void, Error> read;
  switch (*family) {
    case DwgFamily::AC12:
    case DwgFamily::AC15:
      read = read_ac15_file_header(reader, header);
      break;
    case DwgFamily::AC18:
    case DwgFamily::AC24:
      read = read_file_header_fields(reader, header);
      if (read) read = read_ac18_file_header(reader, header);
      break;
    case DwgFamily::AC21:
      read = read_file_header_fields(reader, header);
      if (read) read = read_ac21_file_header(reader, header);
      break;
    case DwgFamily::AC9:
      return std::unexpected(Error::unsupported_version(header.version_text));
  }
  if (!read) return std::unexpected(read.error());
  return header;
}

Error unexpected_end_of_file() { return Error::io(0, "failed to fill whole buffer"); }

std::expected<std::span<const uint8_t>, Error> DwgReader::read_exact(uint64_t n) {
  if (position > bytes.size() || n > bytes.size() - position) {
    position = bytes.size();
    return std::unexpected(unexpected_end_of_file());
  }
  auto out = bytes.subspan(static_cast<size_t>(position), static_cast<size_t>(n));
  position += n;
  return out;
}

std::expected<std::span<const uint8_t>, Error> DwgReader::read_exact_at(uint64_t offset,
                                                                        uint64_t n) {
  position = offset;
  return read_exact(n);
}

void DwgReader::info(std::string message) {
  push_warning(log, WarningKind::Summary, std::move(message));
}

void DwgReader::warn(std::string message) {
  push_warning(log, WarningKind::Error, std::move(message));
}

void DwgReader::tell_progress(uint32_t per_mille) const {
  if (progress && *progress) (*progress)(per_mille);
}

void DwgReader::report_failsafe(std::vector<ReadDiagnostic>& diagnostics, std::string_view code,
                                ReadStage stage, std::optional<std::string> section,
                                std::string message) {
  warn(message);
  ReadDiagnostic d = ReadDiagnostic::make(code, stage, std::move(message));
  d.section = std::move(section);
  push_reader_diagnostic(diagnostics, std::move(d));
}

// UTF-8 with every invalid sequence replaced by U+FFFD.
std::string utf8_lossy(std::span<const uint8_t> bytes) {
  std::string out;
  out.reserve(bytes.size());
  size_t i = 0;
  while (i < bytes.size()) {
    const uint8_t c = bytes[i];
    size_t len = 0;
    if (c < 0x80) {
      out += static_cast<char>(c);
      ++i;
      continue;
    }
    if (c >= 0xC2 && c <= 0xDF) {
      len = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
      len = 3;
    } else if (c >= 0xF0 && c <= 0xF4) {
      len = 4;
    }
    size_t k = 1;
    bool ok = len != 0;
    for (; ok && k < len; ++k) {
      if (i + k >= bytes.size() || (bytes[i + k] & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      const uint8_t cc = bytes[i + k];
      if (k == 1) {
        if (c == 0xE0 && cc < 0xA0) {
          ok = false;
          break;
        }
        if (c == 0xED && cc > 0x9F) {
          ok = false;
          break;
        }
        if (c == 0xF0 && cc < 0x90) {
          ok = false;
          break;
        }
        if (c == 0xF4 && cc > 0x8F) {
          ok = false;
          break;
        }
      }
    }
    if (ok) {
      out.append(reinterpret_cast<const char*>(bytes.data() + i), len);
      i += len;
    } else {
      out += "\xEF\xBF\xBD";
      i += std::max<size_t>(k, 1);
    }
  }
  return out;
}

}  // namespace velkarin
