#pragma once
// Systematic Reed-Solomon code words of 255 bytes over GF(2^8), interleaved
// byte by byte, as the R2007 container stores its header and pages.

#include <cstdint>
#include <span>

namespace velkarin {

// Fills `output` (exactly 255 * code_words bytes) with `code_words` code
// words of `data_bytes` message bytes each, taken from `input` and padded
// with zeros. Byte i of code word j lands at i * code_words + j.
// Preconditions (caller's sizing, not file data): output.size() == 255 * code_words,
// input.size() <= code_words * data_bytes, data_bytes < 255.
void reed_solomon_encode_interleaved(std::span<const uint8_t> input, std::span<uint8_t> output,
                                     size_t code_words, unsigned data_bytes, unsigned polynomial);

}  // namespace velkarin
