#pragma once
// The instructions of the R2004 compressed page stream that the page
// compressor writes: back-references and the opcodes that carry run lengths.

#include <cstdint>
#include <vector>

namespace velkarin {

// Appends one back-reference of `length` bytes from `offset` bytes back
// (1..0xBFFF); up to three following literals ride in its low bits.
void write_ac18_copy(std::vector<uint8_t>& out, uint32_t offset, uint32_t length,
                     uint32_t following_literals);

// Appends an opcode carrying the run length n over the threshold t: one byte
// base | (n - 2) when n <= t, else the bare base, zero bytes for each 255
// beyond, and the remainder.
void write_ac18_length_opcode(std::vector<uint8_t>& out, uint8_t base, uint32_t n, uint32_t t);

}  // namespace velkarin
