#pragma once
// Small services beside the DWG read: record counts as report texts, and the
// undecoded records a target version cannot hold.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "velkarin/document/document.hpp"
#include "velkarin/dwg_version.hpp"

namespace velkarin {

using CountPair = std::pair<std::string, uint64_t>;

// One pair per key in byte order of the names; the map is consumed.
std::vector<CountPair> counts_in_name_order(std::map<std::string, uint64_t>&& counts);
// "NAME × count" for the first `limit` pairs.
std::vector<std::string> format_count_items(const std::vector<CountPair>& pairs, size_t limit);

// An undecoded record can be written back only as the bytes it was read
// with, into the version it was read from, and never into AC1009.
bool undecoded_record_unwritable(const std::optional<std::vector<uint8_t>>& main_data,
                                 std::optional<DwgVersion> source_version, DwgVersion target);

// Handles of the undecoded entities the target cannot hold, in document order.
std::vector<uint64_t> unwritable_unknown_entities(const Document& document, DwgVersion target);

}  // namespace velkarin
