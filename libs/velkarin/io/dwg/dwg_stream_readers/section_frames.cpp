#include "velkarin/io/dwg/dwg_stream_readers/section_frames.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "velkarin/io/dwg/dwg_reader.hpp"
#include "velkarin/io/dwg/dwg_stream_readers/classes_reader.hpp"

namespace velkarin {

std::expected<HeaderVariables, Error> read_header_section(std::span<const uint8_t> bytes,
                                                          DwgVersion version,
                                                          uint8_t maintenance_release,
                                                          const CodePage&) {
  if (bytes.size() <= 35) return std::unexpected(Error::invalid_format("Header section too short"));
  if (!std::equal(std::begin(kHeaderSectionSentinel), std::end(kHeaderSectionSentinel),
                  bytes.begin()))
    return std::unexpected(Error::invalid_format("Header section start sentinel mismatch"));
  const int32_t size = static_cast<int32_t>(le32(bytes, 16));
  if (size < 0) return std::unexpected(Error::invalid_format("Header section has a negative size"));
  const size_t start = section_frame_data_start(version, maintenance_release);
  if (start + static_cast<uint64_t>(size) > bytes.size())
    return std::unexpected(Error::invalid_format(
        fmt::format("Header section extends past input: offset={}, size={}, input={}", start, size,
                    bytes.size())));
  return std::unexpected(Error::not_implemented("decoding of the header variables"));
}

}  // namespace velkarin
