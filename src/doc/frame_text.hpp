#pragma once
// Feature-control-frame text: the parsed form (rows of cells of runs), the
// escaping of free text, and the writer that composes a frame text from the
// structured form the tolerance command fills in.

#include "doc/tolerance_symbol.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tessary::doc {

// One run of a cell: a piece of text or a symbol drawn from the catalogue.
using FrameRun = std::variant<std::string, ToleranceSymbol>;

struct FrameCell {
  // Never two text runs in a row: consecutive text is merged.
  std::vector<FrameRun> runs;
  friend bool operator==(const FrameCell&, const FrameCell&) = default;
};

struct FrameRow {
  std::vector<FrameCell> cells;
  friend bool operator==(const FrameRow&, const FrameRow&) = default;
};

// Limits of a frame; text beyond them is dropped silently.
inline constexpr std::size_t kFrameMaxRows = 8;
inline constexpr std::size_t kFrameMaxCells = 12;
inline constexpr std::size_t kFrameMaxChars = 4096;
inline constexpr std::size_t kFrameMaxEscapedChars = 256;
inline constexpr std::size_t kFrameMaxFontStack = 64;

// Escapes the characters the frame parser reads as codes, so that the parser
// gives the text back unchanged (at most the first 256 characters are kept;
// line breaks and carets become spaces).
std::string escape_frame_text(std::string_view text);

struct ToleranceValue {
  bool diameter = false;
  std::string value;
  std::optional<std::string> material;

  // The text of one tolerance cell; empty for an absent value.
  static std::string to_text(const std::optional<ToleranceValue>& value);
};

struct DatumRef {
  std::string letter;
  std::optional<std::string> material;
};

struct ToleranceLine {
  std::optional<ToleranceSymbol> symbol;
  std::optional<ToleranceValue> tol1;
  std::optional<ToleranceValue> tol2;
  std::vector<DatumRef> datums;
};

struct ToleranceSpec {
  std::vector<ToleranceLine> lines;
  std::string height;
  bool projected = false;
  std::string datumId;

  // Lines joined by "^J", cells by "%%v", symbols as "{\Fgdt;x}" groups.
  static std::string to_text(const ToleranceSpec& frame);
};

}  // namespace tessary::doc
