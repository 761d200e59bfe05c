#pragma once
// Decoding of one Reed-Solomon coded page of the R2007 container: the code
// words are de-interleaved, parity is dropped (never checked), and the data
// is decompressed when its stored size differs from its full size.

#include <cstdint>
#include <span>
#include <vector>

namespace velkarin {

// `encoded`: the page's bytes (code words interleaved; missing bytes read as
// zero); `pre_encoded_size` n: data bytes to gather; `code_words` B;
// `data_bytes` k per code word; `compressed_size` s; `decompressed_size` u.
// The caller bounds n and u; the result holds min(s, n) bytes when s == u,
// else u bytes.
// The data bytes of the code words in code-word order, at most
// `pre_encoded_size` of them (the stored bytes of a page come first).
std::vector<uint8_t> deinterleave_ac21_page(std::span<const uint8_t> encoded,
                                            uint64_t pre_encoded_size, uint64_t code_words,
                                            unsigned data_bytes);

// As decode_ac21_page, from bytes already de-interleaved.
std::vector<uint8_t> expand_ac21_page(std::vector<uint8_t> data, uint64_t compressed_size,
                                      uint64_t decompressed_size);

std::vector<uint8_t> decode_ac21_page(std::span<const uint8_t> encoded, uint64_t pre_encoded_size,
                                      uint64_t code_words, unsigned data_bytes,
                                      uint64_t compressed_size, uint64_t decompressed_size);

}  // namespace velkarin
