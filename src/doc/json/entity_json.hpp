#pragma once
// The geometry of an entity as one JSON object tagged by "type", for all
// thirty kinds: as a value tree (keys sorted), as compact text written
// straight into a buffer (keys in declared order, "type" first), and read
// back from a value tree.

#include <expected>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "doc/entity.hpp"
#include "doc/json/errors.hpp"

namespace tessary::json {

nlohmann::json entity_kind_to_json(const doc::EntityKind& kind);
void write_entity_kind_json(std::string& out, const doc::EntityKind& kind);
std::expected<doc::EntityKind, Error> entity_kind_from_json(const nlohmann::json& value);

}  // namespace tessary::json
