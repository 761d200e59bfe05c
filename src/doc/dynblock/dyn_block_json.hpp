#pragma once
// The JSON forms of a reference's stored parameter values and of its
// dynamic properties, as the block reference's JSON output lists them.

#include "doc/dynblock/dyn_block.hpp"

#include <nlohmann/json_fwd.hpp>

namespace tessary::doc {

// {"type": "text", "value": …}, {"type": "point", "at": {x, y, z}} or
// {"type": "points", "base": {…}, "end": {…}}.
nlohmann::json to_json(const StoredParamValue& value);

// {"name", "value", "choices", "editable"}.
nlohmann::json to_json(const DynProperty& property);

}  // namespace tessary::doc
