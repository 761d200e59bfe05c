// Real pattern and drawing-adjacent text files, and damaged copies of them,
// read through the linetype reader: whatever it meets, the result keeps its
// limits and the problem list stays bounded.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "doc/lin_file.hpp"
#include "doc/unicode_text.hpp"
#include "test_support/corpus.hpp"

namespace fs = std::filesystem;
using tessary::doc::read_lin_file;

namespace {

std::vector<std::string> corpus_patterns() {
  std::vector<std::string> texts;
  for (const fs::path& path : tessary_test::corpus_files(".pat", "patterns")) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    texts.push_back(ss.str());
  }
  return texts;
}

void expect_within_limits(const tessary::doc::LinFile& file) {
  EXPECT_LE(file.problems.size(), 101u);
  EXPECT_LE(file.linetypes.size(), 4096u);
  for (const auto& lt : file.linetypes) {
    EXPECT_FALSE(lt.name.empty());
    EXPECT_LE(tessary::doc::count_scalar_values(lt.name), 255u);
    EXPECT_LE(tessary::doc::count_scalar_values(lt.description), 255u);
    EXPECT_GE(lt.elements.size(), 1u);
    EXPECT_LE(lt.elements.size(), 256u);
    for (const auto& e : lt.elements) EXPECT_LE(std::abs(e.length), 1000000.0);
  }
}

}  // namespace

TEST(LinFileCorpus, PatternFilesAndDamagedCopiesStayBounded) {
  const auto texts = corpus_patterns();
  TESSARY_EXPECT_CORPUS(texts);
  std::mt19937 rng(1234);
  const char junk[] = {'[', ']', '"', ',', '*', ';', '\n', '\r', '\0', 'A', '\x80', '\xFF'};
  for (const std::string& text : texts) {
    const auto whole = read_lin_file(text);
    expect_within_limits(whole);
    // A hatch pattern's first family reads as a dash pattern under its header.
    EXPECT_FALSE(whole.linetypes.empty());
    for (int round = 0; round < 50; ++round) {
      std::string damaged = text;
      const int edits = 1 + static_cast<int>(rng() % 20);
      for (int i = 0; i < edits && !damaged.empty(); ++i) {
        const size_t at = rng() % damaged.size();
        switch (rng() % 3) {
          case 0:
            damaged[at] = junk[rng() % sizeof(junk)];
            break;
          case 1:
            damaged.insert(at, 1, junk[rng() % sizeof(junk)]);
            break;
          default:
            damaged.resize(at);
            break;
        }
      }
      expect_within_limits(read_lin_file(damaged));
    }
  }
}
