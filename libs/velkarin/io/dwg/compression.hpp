#pragma once
// Encoder of the LZ77 page stream of the R2004-family container.

#include <cstdint>
#include <span>
#include <vector>

namespace velkarin {

// Entries the compressor's hash table needs.
inline constexpr size_t kAc18HashTableSize = 0x8000;

// Compresses source[start, start + count). `table` (at least 0x8000 entries)
// is working memory owned by the caller; every call starts by clearing it, so
// the output depends only on the bytes. Deterministic.
std::vector<uint8_t> compress_ac18(std::span<int32_t> table, std::span<const uint8_t> source,
                                   size_t start, size_t count);

}  // namespace velkarin
