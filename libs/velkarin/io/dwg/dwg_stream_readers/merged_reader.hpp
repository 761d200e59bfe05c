#pragma once
// The reader of one object record (or of the R2007-and-later header
// section): the main stream, the string stream (texts, from R2007 on) and the
// handle stream, three BitReaders over one shared copy of the record's bytes.
//
// On top of the streams it keeps what concerns the record as a whole: its
// own handle (the base of relative handle references), where the handle
// stream starts and the main data ends, guards that check counts read from
// the record against the bits it has left, and the record's first error.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "velkarin/geometry.hpp"
#include "velkarin/io/dwg/dwg_stream_readers/bit_reader.hpp"

namespace velkarin {

// A handle reference with the code it was written with: the code read for
// codes 0 and 2 to 5, and 0 for code 1 and every relative or invalid form.
struct HandleReference {
  uint64_t handle = 0;
  uint8_t code = 0;
  bool operator==(const HandleReference&) const = default;
};

class MergedReader {
 public:
  // The bytes the reader was made over, kept only when `make` built it for
  // R2007 or later so that `for_record` can place the other two streams.
  std::shared_ptr<const std::vector<uint8_t>> record_data;
  BitReader main;
  CodePage code_page = CodePage::windows_1252();
  std::optional<BitReader> strings;
  std::optional<BitReader> handles;
  // The record's own handle; 0 until the common data has been read.
  uint64_t own_handle = 0;
  int64_t handle_start = 0;
  // Where the main data ends; 0 means no boundary.
  int64_t main_boundary = 0;
  // From R2010: the handle stream's size in bits as the record frame gives it.
  int64_t handle_stream_size = 0;
  bool has_string_stream = false;
  DwgVersion version = DwgVersion::Unknown;

  // From R2007 the reader keeps the bytes and has only its main stream until
  // `for_record`; before R2007 `handles` reads a copy of the bytes from byte
  // h / 8 on and `handle_start` and `main_boundary` are h (main's limit is
  // left alone).
  static MergedReader make(std::vector<uint8_t> bytes, DwgVersion version, int64_t handle_start,
                           const CodePage& code_page);

  // Places the string stream before bit h and the handle stream at h, over
  // the kept bytes; does nothing when none are kept.
  void for_record(int64_t handle_start);

  uint8_t read_bit() { return main.read_bit(); }
  uint16_t read_bit_short() { return main.read_bit_short(); }
  double read_bit_double() { return main.read_bit_double(); }
  Point2 read_2bit_double();
  Point2 read_2raw_double();

  // A handle reference from `handles` when present, else from `main`;
  // codes 6, 8, 10 and 12 are relative to the own handle (modulo 2^64).
  uint64_t read_handle();
  // The same, always from `main`.
  uint64_t read_main_handle();
  HandleReference read_handle_reference(uint64_t base);

  // A BL taken as signed and passed through `checked_count`.
  int64_t read_bit_long_count();
  // The count, or 0 with "Invalid DWG array count ..." latched in `main`
  // when it is negative or more than the bits the record has left.
  int64_t checked_count(int64_t count);
  // The count, or 0 with "Invalid DWG count ..." latched when count items of
  // at least `bits_per_item` main bits do not fit the main data left.
  int64_t check_array_bits(int64_t count, int64_t bits_per_item);
  int64_t remaining_main_bits() const;

  // CMC with its names, taken from `strings` when present.
  CmcColor read_cmc_color();
  // The R2004 CMC form whatever the version; names dropped.
  Color read_true_color();

  void seek_main_bit(int64_t bit) { main.seek_bit(bit); }
  void set_main_boundary(int64_t bit);
  void set_handle_stream_start(int64_t bit);
  // Every byte of the main stream's buffer (the whole record).
  std::vector<uint8_t> copy_main_data() const { return *main.data(); }

  // The text source: `strings` when the record has one, else `main`.
  BitReader& text_stream() { return strings ? *strings : main; }
  std::string read_text() { return text_stream().read_variable_text(); }

  // The first message of `main`, else of `strings`, else of `handles`.
  std::optional<std::string> first_error() const;
  bool sound() const;

 private:
  uint64_t read_reference(BitReader& stream, uint64_t base, uint8_t* code_out);
};

}  // namespace velkarin
