#pragma once
// Decoder of the LZ77 page stream of the R2004-family container. Total over
// any input: it returns what it could produce, never more than asked for.

#include <cstdint>
#include <span>
#include <vector>

namespace velkarin {

// At most `expected_size` bytes; fewer when the input ends, an end
// instruction is met or an instruction is cut off.
std::vector<uint8_t> decompress_ac18(std::span<const uint8_t> input, uint64_t expected_size);

}  // namespace velkarin
