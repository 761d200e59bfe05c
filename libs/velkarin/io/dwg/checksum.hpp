#pragma once
// The page checksum of the R2004-family container: two Adler-style sums
// with a seeded start, over bytes in their natural order.

#include <cstdint>
#include <span>

namespace velkarin {

uint32_t ac18_checksum(uint32_t seed, std::span<const uint8_t> bytes);

}  // namespace velkarin
