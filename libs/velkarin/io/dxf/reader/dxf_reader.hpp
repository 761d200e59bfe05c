#pragma once
// A DXF file held in memory, prepared for `Document::read_dxf`: ASCII or
// binary told apart by the opening bytes, the matching group reader put
// behind a recording reader, so that the driver sees one kind of input.

#include <cstdint>
#include <expected>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "velkarin/error.hpp"
#include "velkarin/io/dxf/reader/pair_reader.hpp"

namespace velkarin {

struct DxfReader {
  // A code page (by its DXF name) to decode text in from the first group on.
  std::optional<std::string> code_page;
  // Failures of the stream and of sections become diagnostics and the read
  // goes on; off, the first failure ends the read with its error.
  bool failsafe = false;
  // The group stream, always a RecordingPairReader.
  std::unique_ptr<DxfPairReader> stream;
  // Records to reserve room for: one per 300 bytes, never fewer than 16.
  size_t capacity_hint = 16;

  // Binary when the data begins with the 18 characters "AutoCAD Binary DXF"
  // (case kept); its sentinel is checked here, so a wrong one fails with
  // "Invalid binary DXF sentinel" and a short one with an input error. Any
  // other data, the empty one included, is read as ASCII.
  static std::expected<DxfReader, Error> from_bytes(std::vector<uint8_t> data);
};

}  // namespace velkarin
