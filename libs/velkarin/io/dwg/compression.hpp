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

// One page of a section ready for the R2004 container: the chunk copied
// into a zero-filled buffer of the page size, compressed (with a fresh
// table) for a compressed section. A chunk is never longer than the page.
struct Ac18EncodedPage {
  uint64_t start_offset = 0;
  uint64_t length = 0;
  std::vector<uint8_t> bytes;
};
Ac18EncodedPage encode_ac18_page(size_t page_size, bool compressed, uint64_t start_offset,
                                 std::span<const uint8_t> chunk);

}  // namespace velkarin
