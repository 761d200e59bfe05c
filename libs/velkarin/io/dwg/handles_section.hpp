#pragma once
// The handles section: where each object's record starts in the objects
// section, as runs of modular-character increments.

#include <cstdint>
#include <map>
#include <span>

namespace velkarin {

// Handle to record offset, walked in handle order.
using ObjectMap = std::map<uint64_t, int64_t>;

// Never fails: a chunk size outside 3..2048 ends the section, and a pair
// running past its chunk ends that chunk.
ObjectMap read_handles_section(std::span<const uint8_t> bytes);

}  // namespace velkarin
