#pragma once
// The group stream of the library's DXF readers. Every reader (the driver,
// the section readers, the record readers) takes its input through the one
// interface `DxfPairReader`; three implementations stand behind it:
//
//   AsciiPairReader      text DXF: a code line and a value line per group
//   BinaryPairReader     binary DXF: the 22-byte sentinel, then binary groups
//   RecordingPairReader  wraps another reader: a push-back stack of any depth
//                        and the capture of a record's handle text and
//                        extended-data groups
//
// The protocol every record reader follows: read groups up to the next group
// 0 and give that group back with push_back, so the caller reads it next; the
// end of the input also ends a record. An error of the stream ends the whole
// section. The bare text and binary readers hold one pushed-back group (a
// second push replaces the first); the recording reader holds any number and
// gives the last pushed first, so a reader may look several groups ahead.
//
// Texts of the groups handed out may point into the stream's input; they stay
// valid while the stream lives (see DxfPair).

#include <cstdint>
#include <expected>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "velkarin/error.hpp"
#include "velkarin/io/dxf/code_page.hpp"
#include "velkarin/io/dxf/reader/group_code.hpp"

namespace velkarin {

// The position of the last group read.
struct DxfLocation {
  std::optional<uint64_t> offset;          // byte offset of the group's first byte
  std::optional<uint64_t> line;            // 1-based code line; text input only
  std::optional<uint64_t> handle;          // the current record's handle (group 5 or 105)
  std::optional<std::string> record_type;  // text of the last group 0
  bool operator==(const DxfLocation&) const = default;
};

// Handle and record type after a group read in full: 105 sets the handle, 5
// too unless the record is a "DIMSTYLE" (where 5 is not the record's handle),
// 0 names the record and clears the handle.
void update_location(DxfLocation& location, const DxfPair& pair);

// What a recording reader captured over one record.
struct CapturedGroups {
  std::optional<std::string> handle_text;  // trimmed text of the first 5 or 105
  std::vector<DxfPair> groups;             // 1001 and the 1000-1071 groups after it
};

class DxfPairReader {
 public:
  virtual ~DxfPairReader() = default;

  // The next group (a pushed-back one first), none at the end of the input,
  // or an error. After an error the stream can still be read from the next
  // unread byte.
  virtual std::expected<std::optional<DxfPair>, Error> read_pair() = 0;
  // The code of the next group without consuming it.
  virtual std::expected<std::optional<int32_t>, Error> peek_code() = 0;
  virtual void push_back(DxfPair pair) = 0;
  // Back to the first group of the input; the code page stays.
  virtual std::expected<void, Error> rewind() = 0;
  // Text read from now on is decoded in this code page instead of UTF-8.
  virtual void set_code_page(const CodePage& page) = 0;
  virtual DxfLocation location() const = 0;
  // Starts or stops capturing; forgets what was captured so far.
  virtual void set_capture(bool on) = 0;
  // Hands over what was captured and forgets it.
  virtual CapturedGroups take_capture() = 0;
};

// What the two file readers share: one pushed-back group in front of the
// stream and the code page and location they keep. `Self::read_group` reads
// the next group from the bytes; it is called without a virtual hop because
// it runs once per group.
template <class Self>
class StreamPairReader : public DxfPairReader {
 public:
  std::expected<std::optional<DxfPair>, Error> read_pair() override {
    if (pushed_) {
      std::optional<DxfPair> pair = std::move(pushed_);
      pushed_.reset();
      return pair;
    }
    return static_cast<Self*>(this)->read_group();
  }
  std::expected<std::optional<int32_t>, Error> peek_code() override {
    if (pushed_) return pushed_->code;
    auto group = static_cast<Self*>(this)->read_group();
    if (!group) return std::unexpected(std::move(group.error()));
    if (!*group) return std::optional<int32_t>();
    const int32_t code = (*group)->code;
    pushed_ = std::move(**group);
    return code;
  }
  void push_back(DxfPair pair) override { pushed_ = std::move(pair); }
  void set_code_page(const CodePage& page) override { code_page_ = page; }
  DxfLocation location() const override { return location_; }
  void set_capture(bool) override {}
  CapturedGroups take_capture() override { return {}; }

 protected:
  DxfLocation location_;
  std::optional<DxfPair> pushed_;
  std::optional<CodePage> code_page_;
};

class AsciiPairReader final : public StreamPairReader<AsciiPairReader> {
 public:
  explicit AsciiPairReader(std::vector<uint8_t> input);

  std::expected<void, Error> rewind() override;

  uint64_t lines_read() const { return lines_; }

 private:
  friend class StreamPairReader<AsciiPairReader>;
  std::expected<std::optional<DxfPair>, Error> read_group();
  // The next line without its line end, or none at the end of the input.
  std::optional<std::string_view> next_line();

  std::vector<uint8_t> input_;
  size_t position_ = 0;
  uint64_t lines_ = 0;
};

class BinaryPairReader final : public StreamPairReader<BinaryPairReader> {
 public:
  // Checks the sentinel and the two bytes after it (one-byte codes when they
  // are 0 and a printable character); fails with "Invalid binary DXF
  // sentinel" or the input error of a short file.
  static std::expected<std::unique_ptr<BinaryPairReader>, Error> make(std::vector<uint8_t> input);

  std::expected<void, Error> rewind() override;

  bool one_byte_codes() const { return one_byte_codes_; }

 private:
  friend class StreamPairReader<BinaryPairReader>;
  explicit BinaryPairReader(std::vector<uint8_t> input) : input_(std::move(input)) {}
  std::expected<void, Error> check_start();
  std::expected<std::optional<DxfPair>, Error> read_group();
  DxfPair read_string(int32_t code);

  std::vector<uint8_t> input_;
  size_t position_ = 0;
  bool one_byte_codes_ = false;
};

class RecordingPairReader final : public DxfPairReader {
 public:
  explicit RecordingPairReader(std::unique_ptr<DxfPairReader> inner) : inner_(std::move(inner)) {}

  std::expected<std::optional<DxfPair>, Error> read_pair() override;
  std::expected<std::optional<int32_t>, Error> peek_code() override;
  void push_back(DxfPair pair) override { stack_.push_back(std::move(pair)); }
  std::expected<void, Error> rewind() override;
  void set_code_page(const CodePage& page) override { inner_->set_code_page(page); }
  DxfLocation location() const override { return inner_->location(); }
  void set_capture(bool on) override;
  CapturedGroups take_capture() override;

 private:
  std::vector<DxfPair> stack_;
  CapturedGroups captured_;
  std::unique_ptr<DxfPairReader> inner_;
  bool capture_ = false;
  bool inside_xdata_ = false;
};

// The next group of the record being read: none at the end of the input or at
// the group 0 that opens the next record, which goes back to the stream so
// that the section loop reads it next. Every record reader's group loop.
inline std::expected<std::optional<DxfPair>, Error> read_record_pair(DxfPairReader& reader) {
  auto next = reader.read_pair();
  if (next && *next && (*next)->code == 0) {
    reader.push_back(std::move(**next));
    return std::optional<DxfPair>();
  }
  return next;
}

// The 22 bytes that open a binary DXF file.
inline constexpr std::string_view kBinaryDxfSentinel{"AutoCAD Binary DXF\r\n\x1A\0", 22};

// The error of an input that ends inside a value.
Error dxf_input_ended();

}  // namespace velkarin
