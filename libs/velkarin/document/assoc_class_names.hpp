#pragma once
// Record names of the associative framework and of constraint records, as
// both the DWG document builder and the DXF objects reader recognise them.

#include <string>
#include <string_view>

namespace velkarin {

// ASCII upper case; a leading "ACDBASSOC" becomes "ASSOC"; then "ACDBDIMASSOC"
// is "DIMASSOC", "ACDBPERSSUBENTMANAGER" is "PERSUBENTMGR" and
// "ASSOCALIGNEDIMACTIONBODY" is "ASSOCALIGNEDDIMACTIONBODY".
std::string parse_action_body_kind(std::string_view name);

// Whether the normalised name is one of the 57 associative record kinds.
bool is_assoc_class_name(std::string_view name);

}  // namespace velkarin
