#pragma once
// Decoder of the R2007 page compression. The stream carries no lengths; the
// caller names where it starts, how long it is and gives a zero-filled
// output of the decompressed size. Every read and write is bounded by the
// two slices: a damaged stream ends early and leaves the output partial.

#include <cstdint>
#include <span>

namespace velkarin {

void decompress_ac21(std::span<const uint8_t> input, uint32_t start, uint32_t compressed_length,
                     std::span<uint8_t> output);

// As above; an output shorter than 32 bytes is served through a zeroed
// 32-byte scratch buffer.
void decompress_ac21_any_size(std::span<const uint8_t> input, uint32_t start,
                              uint32_t compressed_length, std::span<uint8_t> output);

// Places one literal run of r bytes (1 to 31) stored at input[at] into
// output[out] in the run order of its length. Returns false, touching
// nothing, when either slice is too short.
bool copy_ac21_literal(std::span<const uint8_t> input, size_t at, std::span<uint8_t> output,
                       size_t out, unsigned r);

// Row r of the literal order: output byte i of an r-byte run is stored byte
// literal_order(r)[i]. A writer places input byte i at that stored position.
std::span<const uint8_t> ac21_literal_order(unsigned r);

}  // namespace velkarin
