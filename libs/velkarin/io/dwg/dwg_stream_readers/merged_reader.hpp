#pragma once
// The reader of one object record: a main bit stream and, where the record
// has them, a string stream and a handle stream over the same bytes.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "velkarin/geometry.hpp"
#include "velkarin/io/dwg/dwg_stream_readers/bit_reader.hpp"

namespace velkarin {

class MergedReader {
 public:
  BitReader main;
  std::optional<BitReader> string_stream;
  std::optional<BitReader> handle_stream;
  // The handle-start bit, recorded as the handle stream's start and the main
  // stream's end.
  int64_t handle_start_bit = 0;
  int64_t main_end_bit = 0;
  // R2007 and later: the record's bytes kept whole until the string and
  // handle streams are located.
  std::shared_ptr<const std::vector<uint8_t>> whole_record;
  bool streams_pending = false;
  // The record's own handle, against which relative references resolve.
  uint64_t own_handle = 0;

  // A handle reference (code nibble, counter nibble, counter value bytes)
  // from the handle stream when there is one, else from the main stream.
  // Codes 6, 8, 10 and 12 are relative to the record's own handle.
  uint64_t read_handle();

  // A count read from the record that the remaining bits cannot hold is
  // latched as the main stream's error and taken as 0, so nothing is
  // allocated for it.
  uint32_t checked_count(int64_t count);

  // Three values from the main stream, each a 2-bit code: 0 eight raw bytes
  // as a little-endian double, 1 the value 1.0, 2 and 3 the value 0.0.
  Vec3 read_3bit_double();

  // Families 4 and 5 start with the main stream only and keep the bytes for
  // locating the other two; earlier families get the handle stream over the
  // bytes from the handle-start bit's byte on.
  static MergedReader make(std::vector<uint8_t> bytes, DwgVersion version, int64_t handle_start_bit,
                           const CodePage& code_page);
};

}  // namespace velkarin
