#pragma once
// The summary of the active drawing that programs driving the system read
// instead of parsing the drawing: its spaces, counts by kind, extents, named
// records, selection, undo labels, view and the records skipped on reading.

#include <cstdint>
#include <expected>

#include <nlohmann/json_fwd.hpp>

#include "engine/command_error.hpp"

namespace tessary::engine {

class Session;

// The result object of `drawing.inspect`; with `entities` the first `limit`
// entities of the current space are listed too. Fails with "no active
// document" when the session has none.
std::expected<nlohmann::json, CommandError> drawing_inspect(const Session& session, bool entities,
                                                            uint64_t limit);

}  // namespace tessary::engine
