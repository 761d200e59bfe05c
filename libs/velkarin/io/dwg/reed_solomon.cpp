#include "velkarin/io/dwg/reed_solomon.hpp"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <vector>

namespace velkarin {

namespace {

struct Field {
  std::array<uint8_t, 510> exp{};
  std::array<uint8_t, 256> log{};

  explicit Field(unsigned polynomial) {
    unsigned x = 1;
    for (unsigned i = 0; i < 255; ++i) {
      exp[i] = static_cast<uint8_t>(x);
      exp[i + 255] = static_cast<uint8_t>(x);
      log[x] = static_cast<uint8_t>(i);
      x <<= 1;
      if (x & 0x100) x ^= polynomial;
    }
  }

  uint8_t mul(uint8_t a, uint8_t b) const {
    if (a == 0 || b == 0) return 0;
    return exp[log[a] + log[b]];
  }
};

}  // namespace

void reed_solomon_encode_interleaved(std::span<const uint8_t> input, std::span<uint8_t> output,
                                     size_t code_words, unsigned data_bytes, unsigned polynomial) {
  if (output.size() != 255 * code_words || data_bytes >= 255 ||
      input.size() > code_words * data_bytes)
    throw std::logic_error("reed_solomon_encode_interleaved: buffer sizes do not match");
  const Field field(polynomial);
  const unsigned r = 255 - data_bytes;
  // Generator, highest degree first: product of (x + a^(k+j)), j = 0 .. r-1.
  std::vector<uint8_t> g(r + 1, 0);
  g[0] = 1;
  for (unsigned j = 0; j < r; ++j) {
    const uint8_t root = field.exp[(data_bytes + j) % 255];
    for (unsigned t = j + 1; t >= 1; --t) g[t] ^= field.mul(g[t - 1], root);
  }
  std::fill(output.begin(), output.end(), 0);
  std::vector<uint8_t> parity(r);
  for (size_t j = 0; j < code_words; ++j) {
    const size_t begin = j * data_bytes;
    std::fill(parity.begin(), parity.end(), 0);
    for (unsigned i = 0; i < data_bytes; ++i) {
      const size_t at = begin + i;
      const uint8_t m = at < input.size() ? input[at] : 0;
      output[i * code_words + j] = m;
      const uint8_t fb = m ^ parity[0];
      std::copy(parity.begin() + 1, parity.end(), parity.begin());
      parity[r - 1] = 0;
      if (fb != 0)
        for (unsigned t = 0; t < r; ++t) parity[t] ^= field.mul(g[t + 1], fb);
    }
    for (unsigned t = 0; t < r; ++t) output[(data_bytes + t) * code_words + j] = parity[t];
  }
}

}  // namespace velkarin
