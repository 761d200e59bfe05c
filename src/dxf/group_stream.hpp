#pragma once
// Reading the group stream of a DXF file: binary DXF by its sentinel, ASCII
// DXF as pairs of lines, texts decoded from the file's code page with the
// DXF escapes expanded.

#include <cstdint>
#include <expected>
#include <string>
#include <string_view>
#include <vector>

#include "dxf/big_allocator.hpp"
#include "dxf/dxf_group.hpp"

namespace tessary::dxf {

// "AutoCAD Binary DXF", CR, LF, 0x1A, 0x00: the first 22 bytes of a binary file.
inline constexpr std::string_view BINARY_DXF_SENTINEL{"AutoCAD Binary DXF\r\n\x1a\0", 22};
// The most groups an import accepts.
inline constexpr uint64_t MAX_DXF_GROUPS = 50'000'000;

struct DxfReadError {
  enum class Kind : uint8_t { NotDxf, BadGroupCode, UnexpectedEof, TooLarge };
  Kind kind = Kind::NotDxf;
  std::string text;     // BadGroupCode: the code line, at most 40 characters
  uint64_t line = 0;    // BadGroupCode: 1-based line number
  uint64_t groups = 0;  // TooLarge
  uint64_t limit = 0;   // TooLarge

  static DxfReadError not_dxf() { return {}; }
  static DxfReadError unexpected_eof() { return {Kind::UnexpectedEof, {}, 0, 0, 0}; }
  static DxfReadError bad_group_code(std::string text, uint64_t line) {
    return {Kind::BadGroupCode, std::move(text), line, 0, 0};
  }
  static DxfReadError too_large(uint64_t groups, uint64_t limit) {
    return {Kind::TooLarge, {}, 0, groups, limit};
  }

  // What the user sees: "not a DXF file", "line 7: bad group code `ab`",
  // "unexpected end of file", "drawing too large: ...".
  std::string message() const;
  bool operator==(const DxfReadError&) const = default;
};

// A group list as the readers give it (very long lists live on huge pages).
using DxfGroups = std::vector<DxfGroup, BigAllocator<DxfGroup>>;

// The groups of a whole file, ASCII or binary. An ASCII file whose line count
// promises more than `limit` groups is refused before it is decoded.
std::expected<DxfGroups, DxfReadError> decode_dxf_input(std::string_view bytes, uint64_t limit);

// The two tokenisers: decoded ASCII text, and the bytes after the sentinel.
std::expected<DxfGroups, DxfReadError> read_text_groups(std::string_view text, uint64_t limit);
std::expected<DxfGroups, DxfReadError> read_binary_groups(std::string_view body, uint64_t limit);

// A text with its "\U+XXXX" and "\M+nXXXX" escapes expanded; escapes that do
// not qualify stay as written.
std::string decode_dxf_text(std::string_view text);
// Whether `decode_dxf_text` could change the text.
bool has_dxf_escapes(std::string_view text);

}  // namespace tessary::dxf
