// Damaged copies of every corpus DXF (truncated, byte-flipped; a fixed seed)
// read strict and tolerant without crash, hang or outsized allocation: each
// gives an error value or a document.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <vector>

#include "allocation_probe.hpp"
#include "test_support/corpus.hpp"
#include "velkarin/io/dxf/reader/read_driver.hpp"

namespace velkarin {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

std::vector<Bytes> damaged_copies(const Bytes& original, std::mt19937_64& rng) {
  std::vector<Bytes> copies;
  const size_t n = original.size();
  const auto pick = [&](size_t lo, size_t hi) { return lo + rng() % std::max<size_t>(1, hi - lo); };
  // Truncations: inside the binary sentinel, early, in the middle, near the end.
  for (size_t cut : {size_t{3}, size_t{21}, size_t{23}, pick(24, 4096), pick(n / 4, n / 2),
                     pick(n / 2, n), n - 1})
    copies.emplace_back(original.begin(),
                        original.begin() + static_cast<ptrdiff_t>(std::min(cut, n)));
  // Byte flips: one to three bytes each, anywhere.
  for (int i = 0; i < 8; ++i) {
    Bytes c = original;
    for (int k = 0; k < 1 + i % 3; ++k) c[pick(0, n)] ^= static_cast<uint8_t>(1u << (rng() % 8));
    copies.push_back(std::move(c));
  }
  // A run of zeros in the middle.
  Bytes zeroed = original;
  std::fill(zeroed.begin() + static_cast<ptrdiff_t>(n / 3),
            zeroed.begin() + static_cast<ptrdiff_t>(std::min(n, n / 3 + 64)), 0);
  copies.push_back(std::move(zeroed));
  return copies;
}

TEST(DxfHostileInput, DamagedCorpusCopiesNeverCrash) {
  const auto files = tessary_test::corpus_files(".dxf");
  TESSARY_EXPECT_CORPUS(files);
  std::mt19937_64 rng(0xD1F5EED);
  for (const fs::path& p : files) {
    const Bytes original = tessary_test::file_bytes(p);
    for (const Bytes& copy : damaged_copies(original, rng)) {
      for (const bool failsafe : {false, true}) {
        reset_allocation_tally();
        auto input = DxfReader::from_bytes(copy);
        if (!input) {
          EXPECT_FALSE(input.error().message().empty());
          continue;
        }
        input->failsafe = failsafe;
        auto result = Document::read_dxf(std::move(*input));
        if (!result) {
          EXPECT_FALSE(result.error().message().empty()) << p;
        }
        // Nothing reserves more than a few times the file itself.
        EXPECT_LE(allocation_tally().largest, 4 * copy.size() + (1u << 20)) << p;
      }
    }
  }
}

}  // namespace
}  // namespace velkarin
