#pragma once
// A group list cut into sections and records, and the lookups every record
// reader shares. Sections and records borrow their groups from the list they
// were cut from, which must outlive them.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "dxf/dxf_group.hpp"
#include "geom/vec.hpp"

namespace tessary::io {

using Groups = std::span<const dxf::DxfGroup>;

struct DxfSection {
  std::string name;  // empty when the section has no name group
  Groups groups;     // the body, without SECTION, name and ENDSEC
};

struct DxfRecord {
  std::string_view kind;  // the text of the group 0 that opens the record
  Groups groups;          // the groups after it, up to the next group 0
};

// Sections opened by 0/SECTION; a section without ENDSEC runs to the end.
std::vector<DxfSection> split_sections(Groups groups);
// Records opened by every group 0; groups before the first are dropped.
std::vector<DxfRecord> split_records(Groups groups);

// The first group with the code, or null.
const dxf::DxfGroup* first_group(Groups groups, int32_t code);
// The first group's text (`to_text`), or the fallback when absent.
std::string group_text(Groups groups, int32_t code, std::string_view fallback = {});
// The first group's real / integer, or the fallback when absent.
double group_real(Groups groups, int32_t code, double fallback = 0.0);
int64_t group_int(Groups groups, int32_t code, int64_t fallback = 0);

// x from the first group c and y from the first c+10 (0.0 without one);
// none without a group c.
std::optional<geom::Vec2> group_point(Groups groups, int32_t code);
// x, y, z from the first groups c, c+10, c+20, each 0.0 when absent.
geom::Point3 group_point3(Groups groups, int32_t code);
// Every c paired in order with every c+10; as long as the shorter run.
std::vector<geom::Vec2> group_points(Groups groups, int32_t code);
// The text of the 1000 group right after the first 1000 group equal to the marker.
std::optional<std::string> xdata_text_after(Groups groups, std::string_view marker);
// The style a record without a style group refers to.
inline std::string_view default_style_name() { return "Standard"; }

}  // namespace tessary::io
