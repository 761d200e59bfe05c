#pragma once
// A reader of the bit-level encodings of DWG data. It never stops on bad
// data: its first failure is latched as a message, and from then on every
// read gives the zero value of its kind and the position stays where it is.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "velkarin/dwg_version.hpp"
#include "velkarin/io/dxf/code_page.hpp"

namespace velkarin {

inline constexpr const char* kReadPastEnd = "Read past the end of DWG data";

// The format generation the bit-level code tests: 0 R12, 1 R13/R14, 2 R2000
// (and unknown versions), 3 R2004, 4 R2007, 5 R2010 and later.
uint8_t dwg_generation(DwgVersion version);

class BitReader {
 public:
  BitReader() = default;
  BitReader(std::shared_ptr<const std::vector<uint8_t>> data, DwgVersion version,
            CodePage code_page = CodePage::windows_1252());

  CodePage code_page = CodePage::windows_1252();

  uint8_t read_bit();
  uint8_t read_2bits();
  uint8_t read_rc();
  uint16_t read_rs();
  int16_t read_bs();
  int32_t read_bl();
  // Copies n bytes at the current bit position; what lies past the end of the
  // data is filled with zeros (and latches the error).
  void read_raw_bytes_into(std::span<uint8_t> out);
  // TV: before R2007 a BS length and code-page bytes, from R2007 a BS length
  // and UTF-16 units; NUL characters removed either way.
  std::string read_variable_text();

  int64_t bit_position() const { return static_cast<int64_t>(bit_pos_); }
  int64_t bit_limit() const { return bit_limit_; }
  void set_bit_limit(int64_t limit) { bit_limit_ = limit; }
  const std::string& first_error() const { return error_; }
  bool failed() const { return !error_.empty(); }
  // Records a failure unless one is recorded already.
  void latch_error(const char* message) { fail(message); }
  DwgVersion version() const { return version_; }
  uint8_t generation() const { return generation_; }
  const std::shared_ptr<const std::vector<uint8_t>>& data() const { return data_; }

 private:
  bool take(uint64_t bits);
  void fail(const char* message);
  uint64_t remaining_bits() const;

  std::shared_ptr<const std::vector<uint8_t>> data_ =
      std::make_shared<const std::vector<uint8_t>>();
  uint64_t bit_pos_ = 0;
  int64_t bit_limit_ = 0;
  DwgVersion version_ = DwgVersion::Unknown;
  uint8_t generation_ = 2;
  std::string error_;
};

}  // namespace velkarin
