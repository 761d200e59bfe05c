#include "velkarin/io/dwg/handles_section.hpp"

#include <optional>

namespace velkarin {

namespace {

std::optional<uint64_t> unsigned_mc(std::span<const uint8_t> b, size_t& at, size_t end) {
  uint64_t value = 0;
  for (unsigned shift = 0; at < end && shift < 64; shift += 7) {
    const uint8_t byte = b[at++];
    value |= uint64_t{byte & 0x7Fu} << shift;
    if (!(byte & 0x80)) return value;
  }
  return std::nullopt;
}

std::optional<int64_t> signed_mc(std::span<const uint8_t> b, size_t& at, size_t end) {
  uint64_t value = 0;
  for (unsigned shift = 0; at < end && shift < 64; shift += 7) {
    const uint8_t byte = b[at++];
    if (!(byte & 0x80)) {
      value |= uint64_t{byte & 0x3Fu} << shift;
      const int64_t v = static_cast<int64_t>(value);
      return (byte & 0x40) ? -v : v;
    }
    value |= uint64_t{byte & 0x7Fu} << shift;
  }
  return std::nullopt;
}

}  // namespace

ObjectMap read_handles_section(std::span<const uint8_t> bytes) {
  ObjectMap map;
  size_t at = 0;
  while (bytes.size() - at >= 2) {
    const size_t size = (size_t{bytes[at]} << 8) | bytes[at + 1];
    if (size < 3 || size > 2048) break;
    const size_t end = std::min(bytes.size(), at + size);
    size_t p = at + 2;
    uint64_t handle = 0;
    int64_t offset = 0;
    while (p < end) {
      const auto dh = unsigned_mc(bytes, p, end);
      const auto doff = dh ? signed_mc(bytes, p, end) : std::nullopt;
      if (!dh || !doff) break;
      handle += *dh;
      offset = static_cast<int64_t>(static_cast<uint64_t>(offset) + static_cast<uint64_t>(*doff));
      map[handle] = offset;
    }
    at = end;
    if (bytes.size() - at < 2) break;
    at += 2;  // the chunk's check value
  }
  return map;
}

}  // namespace velkarin
