#pragma once
// JSON value trees: each object is a map ordered by key, so its keys come out
// in ascending byte order whatever order they were inserted in. Their text uses
// the same number and string forms as direct writing.

#include <string>

#include <nlohmann/json_fwd.hpp>

namespace tessary::json {

using Value = nlohmann::json;

// A real as a tree value: null when not finite.
Value real(double x);
// Compact text of a value tree.
std::string to_text(const Value& v);
void append_text(std::string& out, const Value& v);

}  // namespace tessary::json
