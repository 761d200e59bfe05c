#pragma once
// Small DXF inputs for the reader tests: ASCII text from (code, value) pairs,
// binary DXF bytes, and readers over them.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "velkarin/io/dxf/reader/pair_reader.hpp"

namespace velkarin::test {

using Groups = std::vector<std::pair<int, std::string>>;

// Code and value lines with LF ends.
inline std::string ascii_dxf(const Groups& groups) {
  std::string out;
  for (const auto& [code, value] : groups) {
    out += std::to_string(code);
    out += '\n';
    out += value;
    out += '\n';
  }
  return out;
}

inline std::vector<uint8_t> bytes_of(std::string_view text) {
  return std::vector<uint8_t>(text.begin(), text.end());
}

// A recording reader over ASCII text, as the driver reads it.
inline std::unique_ptr<DxfPairReader> recording_over(std::string_view text) {
  return std::make_unique<RecordingPairReader>(std::make_unique<AsciiPairReader>(bytes_of(text)));
}

inline std::unique_ptr<DxfPairReader> recording_over(const Groups& groups) {
  return recording_over(ascii_dxf(groups));
}

// The sentinel and sixteen-bit codes, then raw bytes.
inline std::vector<uint8_t> binary_dxf(const std::vector<uint8_t>& body) {
  std::vector<uint8_t> out(kBinaryDxfSentinel.begin(), kBinaryDxfSentinel.end());
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

// Every group of a reader until the end or an error (which it gives as the
// last entry with code -1 and the message as text).
inline Groups drain(DxfPairReader& reader) {
  Groups out;
  while (true) {
    auto next = reader.read_pair();
    if (!next) {
      out.emplace_back(-1, next.error().message());
      return out;
    }
    if (!*next) return out;
    out.emplace_back((*next)->code, std::string((*next)->text()));
  }
}

}  // namespace velkarin::test
