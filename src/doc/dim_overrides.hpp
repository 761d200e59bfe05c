#pragma once

#include <map>
#include <string>

#include "doc/json_value.hpp"

namespace tessary::doc {

// Dimension-style settings that one dimension overrides: a setting name (a
// dimension variable or a style field key, any case) to a JSON value, in
// ascending byte order of the names.
using DimOverrides = std::map<std::string, JsonValue>;

}  // namespace tessary::doc
