#pragma once
// The system's own extended data on DXF records: the run of groups of one
// application (after its 1001 group) and the tagged blocks inside it, a
// 1000 tag word followed by a 1002 "{" ... "}" pair.

#include <optional>
#include <string>
#include <string_view>

#include "io/dxf_read/sections.hpp"

namespace tessary::io {

// The application name of the system's extended data.
inline constexpr std::string_view APP_NAME = "TESSARY";

// The groups after the first 1001 naming the application (trimmed, ASCII
// case ignored) up to the next 1001; empty without one.
Groups xdata_for_app(Groups groups, std::string_view app);
// The content of the first block with the tag (trimmed, ASCII case ignored),
// without tag and outer braces; empty when the tag is missing or not
// followed by "{". A block without its closing brace runs to the run's end.
Groups xdata_tagged_values(Groups run, std::string_view tag);
// The first 330 outside a 102 "{...}" group, before the extended data.
std::optional<std::string> entity_owner_handle(Groups groups);
// Whether the record is the viewport a layout's own paper view was written as.
bool is_paper_view_viewport(Groups groups);

}  // namespace tessary::io
