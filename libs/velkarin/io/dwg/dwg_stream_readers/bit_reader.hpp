#pragma once
// A reader of the bit-level encodings of DWG data (R13 to 2018): the header
// variables, the classes section and every object record.
//
// It never stops on bad data. Its first failure is latched as a message; from
// then on every read gives the zero value of its kind and the position stays
// where it is (seeks still move it), so a decoder reads a whole record without
// checking each field and asks `first_error` once at the end.
//
// Bits are taken most significant first. The byte buffer is immutable and
// shared: the three readers of one record (main, string and handle streams)
// read one copy of its bytes.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "velkarin/dwg_version.hpp"
#include "velkarin/entities/style_values.hpp"
#include "velkarin/geometry.hpp"
#include "velkarin/io/dxf/code_page.hpp"

namespace velkarin {

// The format generation the readers and decoders test: 0 R12, 1 R13/R14,
// 2 R2000 (and the unknown version), 3 R2004, 4 R2007, 5 R2010 and later.
// It is the number of the version's DwgFamily.
uint8_t dwg_generation(DwgVersion version);
// The first version of a generation (generation 2 gives AC1015); above 5
// gives AC1024.
DwgVersion first_version_of_generation(uint8_t generation);

inline constexpr const char* kReadPastEnd = "Read past the end of DWG data";
inline constexpr const char* kSeekOutside = "DWG bit seek exceeds input data";
inline constexpr const char* kBoundaryOutside = "DWG stream boundary exceeds record data";
inline constexpr const char* kHandleTooLong = "DWG handle exceeds 64 bits";
inline constexpr const char* kByteLengthOverflow = "DWG byte length overflows stream bounds";
inline constexpr const char* kInvalidTextStreamSize = "Invalid DWG text-stream size";

// An entity colour (ENC): the colour, its transparency, and whether a
// colour-book handle follows in the record's handle stream.
struct EntityColor {
  Color color = Color::by_block();
  Transparency transparency = Transparency::by_layer();
  bool book = false;
  bool operator==(const EntityColor&) const = default;
};

// The colour value of a CMC (R2004 form) or ENC: 0xC0000000 by layer,
// 0xC8000000 by entity where `by_entity_marker` says the form has it, bit 24
// set an index in the low byte (0 by block), else red, green and blue in
// bits 16-23, 8-15 and 0-7.
Color dwg_color_from_value(uint32_t value, bool by_entity_marker);

class BitReader {
 public:
  BitReader() : BitReader(nullptr, DwgVersion::Unknown) {}
  // Over a shared buffer at bit 0; the generation follows the version.
  BitReader(std::shared_ptr<const std::vector<uint8_t>> data, DwgVersion version,
            CodePage code_page = CodePage::windows_1252());
  // Moves the bytes into a new shared buffer; the code page is windows-1252
  // until the maker puts the drawing's in its place.
  static BitReader from_bytes(std::vector<uint8_t> bytes, uint8_t generation, DwgVersion version);

  // For 8-bit texts before R2007.
  CodePage code_page = CodePage::windows_1252();

  // The guard of every read: true when n bits remain before the bit limit;
  // otherwise the truncation message is latched. False at once on a failed
  // reader.
  bool ensure_bits(uint64_t n);

  uint8_t read_bit();                  // B
  uint8_t read_2bits();                // BB
  uint8_t read_raw_char();             // RC
  uint16_t read_raw_short();           // RS
  int64_t read_raw_long();             // RL, signed 32-bit widened
  double read_raw_double();            // RD
  uint16_t read_bit_short();           // BS
  uint32_t read_bit_long();            // BL; callers that need a count take it as signed
  uint64_t read_bit_long_long();       // BLL
  double read_bit_double();            // BD
  double read_default_double(double);  // DD
  Vec3 read_3bit_double();             // 3BD
  Vec3 read_bit_extrusion();           // BE
  double read_bit_thickness();         // BT
  uint16_t read_object_type();         // OT
  std::string read_variable_text();    // TV
  Color read_cmc_color();              // CMC; names read from this reader and dropped
  EntityColor read_en_color();         // ENC
  // n value bytes of a handle reference, the first the most significant.
  uint64_t read_handle_value(uint32_t n);
  // n bytes at the current alignment, or an empty array when they are not
  // all there (nothing is allocated for a size the data cannot hold).
  std::vector<uint8_t> read_bytes(uint64_t n);
  // Fills the buffer; zeros where the data fails.
  void read_raw_bytes_into(std::span<uint8_t> out);

  // 0 <= bit <= length * 8 (the end is a valid position); the bit limit is
  // not consulted and a failed reader moves too.
  void seek_bit(int64_t bit);
  // The next bit of the string stream, taken at the string cursor.
  uint8_t read_string_bit();
  // Locates the string data of an R2007-and-later record from the bit of its
  // string-stream flag (the handle-stream start minus one) and gives the bit
  // where the main data ends: the start of the string data, or `end_bit`
  // itself when the flag is clear.
  int64_t locate_string_stream(int64_t end_bit);
  // Lowers the bit limit (to where the main data ends); a limit beyond the
  // data latches the boundary message.
  void set_bit_limit(int64_t limit);

  std::optional<std::string> first_error() const;
  bool failed() const { return !error_.empty(); }
  // Records a failure unless one is recorded already.
  void latch_error(std::string message);

  // Bytes that a caller read itself (a fixed text area, a counted byte
  // string) decoded like an 8-bit TV, but keeping NUL characters.
  std::string decode_code_page_text(std::span<const uint8_t> bytes) const;

  int64_t bit_position() const { return static_cast<int64_t>(pos_); }
  int64_t bit_limit() const { return bit_limit_; }
  uint64_t length() const { return length_; }
  int64_t string_cursor() const { return string_cursor_; }
  int64_t string_end() const { return string_end_; }
  bool no_string_data() const { return no_string_data_; }
  DwgVersion version() const { return version_; }
  uint8_t generation() const { return generation_; }
  const std::shared_ptr<const std::vector<uint8_t>>& data() const { return data_; }

 private:
  // k (1..57) bits after the guard passed, as an unsigned number.
  uint64_t take(unsigned k);
  uint64_t remaining() const;
  std::string read_text_here();

  std::shared_ptr<const std::vector<uint8_t>> data_;
  const uint8_t* bytes_ = nullptr;
  uint64_t length_ = 0;
  uint64_t pos_ = 0;
  int64_t bit_limit_ = 0;
  int64_t string_cursor_ = -1;
  int64_t string_end_ = -1;
  std::string error_;
  bool no_string_data_ = false;
  uint8_t generation_ = 2;
  DwgVersion version_ = DwgVersion::Unknown;
};

}  // namespace velkarin
