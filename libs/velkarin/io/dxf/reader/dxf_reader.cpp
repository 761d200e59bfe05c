#include "velkarin/io/dxf/reader/dxf_reader.hpp"

#include <algorithm>
#include <cstring>

namespace velkarin {

std::expected<DxfReader, Error> DxfReader::from_bytes(std::vector<uint8_t> data) {
  DxfReader reader;
  reader.capacity_hint = std::max<size_t>(16, data.size() / 300);
  constexpr std::string_view kMarker = kBinaryDxfSentinel.substr(0, 18);
  std::unique_ptr<DxfPairReader> pairs;
  if (data.size() >= kMarker.size() &&
      std::memcmp(data.data(), kMarker.data(), kMarker.size()) == 0) {
    auto binary = BinaryPairReader::make(std::move(data));
    if (!binary) return std::unexpected(std::move(binary.error()));
    pairs = std::move(*binary);
  } else {
    pairs = std::make_unique<AsciiPairReader>(std::move(data));
  }
  reader.stream = std::make_unique<RecordingPairReader>(std::move(pairs));
  return reader;
}

}  // namespace velkarin
