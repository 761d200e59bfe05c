#include "velkarin/io/dwg/ac21_page.hpp"

#include <algorithm>

#include "velkarin/io/dwg/decompressor_ac21.hpp"

namespace velkarin {

std::vector<uint8_t> deinterleave_ac21_page(std::span<const uint8_t> encoded,
                                            uint64_t pre_encoded_size, uint64_t code_words,
                                            unsigned data_bytes) {
  // The gathered data can never exceed what the code words hold.
  const uint64_t n = std::min(pre_encoded_size, code_words * data_bytes);
  std::vector<uint8_t> data;
  data.reserve(static_cast<size_t>(n) + 64);
  for (uint64_t i = 0; i < code_words && data.size() < n; ++i) {
    const uint64_t take = std::min<uint64_t>(data_bytes, n - data.size());
    for (uint64_t j = 0; j < take; ++j) {
      const uint64_t at = i + j * code_words;
      data.push_back(at < encoded.size() ? encoded[static_cast<size_t>(at)] : 0);
    }
  }
  return data;
}

std::vector<uint8_t> expand_ac21_page(std::vector<uint8_t> data, uint64_t compressed_size,
                                      uint64_t decompressed_size) {
  if (compressed_size == decompressed_size) {
    data.resize(static_cast<size_t>(std::min<uint64_t>(compressed_size, data.size())));
    return data;
  }
  data.resize(data.size() + 64, 0);
  std::vector<uint8_t> out(static_cast<size_t>(decompressed_size) + 64, 0);
  decompress_ac21(data, 0, static_cast<uint32_t>(compressed_size), out);
  out.resize(static_cast<size_t>(decompressed_size));
  return out;
}

std::vector<uint8_t> decode_ac21_page(std::span<const uint8_t> encoded, uint64_t pre_encoded_size,
                                      uint64_t code_words, unsigned data_bytes,
                                      uint64_t compressed_size, uint64_t decompressed_size) {
  return expand_ac21_page(deinterleave_ac21_page(encoded, pre_encoded_size, code_words, data_bytes),
                          compressed_size, decompressed_size);
}

}  // namespace velkarin
