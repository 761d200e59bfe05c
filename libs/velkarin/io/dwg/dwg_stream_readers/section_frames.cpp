#include "velkarin/io/dwg/dwg_stream_readers/section_frames.hpp"

#include <algorithm>

#include <fmt/format.h>

namespace velkarin {

namespace {

// The frame's data begins four bytes later in the newest layouts.
size_t data_start(DwgVersion version, uint8_t maintenance_release) {
  const bool extra =
      version == DwgVersion::AC1032 ||
      ((version == DwgVersion::AC1024 || version == DwgVersion::AC1027) && maintenance_release > 3);
  return extra ? 24 : 20;
}

int32_t i32_at(std::span<const uint8_t> b, size_t at) {
  return static_cast<int32_t>(uint32_t{b[at]} | (uint32_t{b[at + 1]} << 8) |
                              (uint32_t{b[at + 2]} << 16) | (uint32_t{b[at + 3]} << 24));
}

}  // namespace

std::expected<DxfClassCollection, Error> read_classes_section(std::span<const uint8_t> bytes,
                                                              DwgVersion version,
                                                              uint8_t maintenance_release,
                                                              const CodePage&) {
  if (bytes.size() < 20) return std::unexpected(Error::invalid_format("Classes section too short"));
  if (!std::equal(std::begin(kClassesSectionSentinel), std::end(kClassesSectionSentinel),
                  bytes.begin()))
    return std::unexpected(Error::invalid_format("Classes section start sentinel mismatch"));
  const int32_t size = i32_at(bytes, 16);
  const size_t start = data_start(version, maintenance_release);
  if (size < 0 || start + static_cast<uint64_t>(size) > bytes.size())
    return std::unexpected(Error::invalid_format("Classes section data truncated"));
  return std::unexpected(Error::not_implemented("decoding of the classes section"));
}

std::expected<HeaderVariables, Error> read_header_section(std::span<const uint8_t> bytes,
                                                          DwgVersion version,
                                                          uint8_t maintenance_release,
                                                          const CodePage&) {
  if (bytes.size() <= 35) return std::unexpected(Error::invalid_format("Header section too short"));
  if (!std::equal(std::begin(kHeaderSectionSentinel), std::end(kHeaderSectionSentinel),
                  bytes.begin()))
    return std::unexpected(Error::invalid_format("Header section start sentinel mismatch"));
  const int32_t size = i32_at(bytes, 16);
  if (size < 0) return std::unexpected(Error::invalid_format("Header section has a negative size"));
  const size_t start = data_start(version, maintenance_release);
  if (start + static_cast<uint64_t>(size) > bytes.size())
    return std::unexpected(Error::invalid_format(
        fmt::format("Header section extends past input: offset={}, size={}, input={}", start, size,
                    bytes.size())));
  return std::unexpected(Error::not_implemented("decoding of the header variables"));
}

}  // namespace velkarin
