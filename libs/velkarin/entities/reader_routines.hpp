#pragma once
// Small routines with rules of their own that the readers, the DWG document
// builder and the document assembly run inside their loops.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "velkarin/tables/records.hpp"

namespace velkarin {

class EntityType;

struct AcisEndMarker {
  size_t position = 0;
  size_t length = 0;
};

// The earliest of the three end-of-data markers of embedded ACIS data
// between start and the smaller of end and the data length; on a tie the
// marker listed first wins.
std::optional<AcisEndMarker> find_acis_end_marker(std::span<const uint8_t> bytes, size_t start,
                                                  size_t end);

// Adds the positive viewport identifiers of the VIEWPORT entities that the
// handles name (looked up through `lookup`).
void collect_viewport_ids(std::span<const uint64_t> handles,
                          const std::function<const EntityType*(uint64_t)>& lookup,
                          std::unordered_set<int16_t>& ids);

// Adds each pair's handle whose record exists under it with exactly the
// pair's name.
void collect_matching_handles(std::span<const std::pair<std::string, uint64_t>> pairs,
                              const std::function<const std::string*(uint64_t)>& name_of,
                              std::unordered_set<uint64_t>& handles);

// Adds the handles of the block records named "*Paper_Space" (ASCII case
// ignored), optionally followed by decimal digits.
void collect_paper_space_blocks(std::span<const BlockRecord> records,
                                std::unordered_set<uint64_t>& handles);

// A dash record as the DWG line-type decoder gives it.
struct DecodedDash {
  double length = 0.0;
  std::string text;
  double x_offset = 0.0;
  double y_offset = 0.0;
  double scale = 1.0;
  double rotation = 0.0;
  int16_t shape_number = 0;
  uint16_t flags = 0;  // 1 absolute rotation, 2 text, 4 shape
};

// One element per dash, paired in order with the style handles (0 when they
// run out); a dash without style, text, shape and shape number is plain.
std::vector<LineTypeElement> build_linetype_elements(std::span<const DecodedDash> dashes,
                                                     std::span<const uint64_t> style_handles);

// The handle a text spells in hexadecimal (trimmed, optional "+"), 0 for
// anything else or an overflow.
uint64_t parse_hex_handle(std::string_view text);

// The next `count` values from the cursor when they lie within the list,
// else nothing; the cursor moves on by the count (saturating) either way.
std::vector<int32_t> take_index_run(std::span<const int32_t> values, size_t& cursor,
                                    std::string_view count_text);

struct StretchEntry {
  std::vector<int32_t> indices;
  uint64_t handle = 0;
};

std::vector<StretchEntry> collect_stretch_entries(std::span<const std::string> handle_texts,
                                                  std::span<const std::string> count_texts,
                                                  std::span<const int32_t> values, size_t& cursor);

}  // namespace velkarin
