#pragma once
// Small operations the DWG document builder uses while it turns decoded
// records into the library document: names by handle with their fallbacks and
// the unpacking of packed flag words.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "velkarin/entities/face3d.hpp"
#include "velkarin/xdata/extended_data.hpp"

namespace velkarin {

// Kept by the builder while it reads the table records.
struct BuilderNames {
  std::unordered_map<uint64_t, std::string> block_records;
  std::unordered_map<uint64_t, std::string> text_styles;
  std::unordered_map<uint64_t, std::string> dim_styles;
};

// The stored name, or "*U" and the handle in decimal (an anonymous block).
std::string block_name_for_handle(const BuilderNames& names, uint64_t handle);
// The stored name, or "Standard".
std::string text_style_name_for_handle(const BuilderNames& names, uint64_t handle);
std::string dim_style_name_for_handle(const BuilderNames& names, uint64_t handle);

// Bits 1, 2, 4, 8, 16 and 128 of the attribute flag byte, in that order.
std::array<bool, 6> unpack_attribute_flags(uint8_t flags);

// Bits 0x10000 and 0x8000, then 0x1 to 0x4000 in rising order.
std::array<bool, 17> unpack_viewport_status_flags(uint32_t status);

// Class names routed to the object-context-data readers (letter case counts).
bool is_object_context_data_class(std::string_view dxf_name);

// 0 stays 0; 1 to 15 become 1; 16 to 31 stay; 32 and above become 1.
uint8_t normalize_small_code(uint16_t code);

// The corners of a 3DFACE: three when the fourth lies on the third (closer
// than 1e-10), else four.
std::vector<Vec3> face3d_corner_points(const Face3d& face);

// The extended data the writers attach to block records under "ACAD":
// "DesignCenter Data", "{", 1, the insertion units, "}".
std::vector<XDataValue> make_design_center_xdata(int16_t insertion_units);

}  // namespace velkarin
