#include "test_fonts.hpp"

#include <cstdlib>
#include <stdexcept>

namespace tessary::fonts::testing {
namespace {

// Fonts are outside input: the tests see the system folders and an empty
// home folder, never the fonts of whoever runs them.
const bool kEmptyHome = [] {
  char pattern[] = "/tmp/tessary-fonts-home-XXXXXX";
  if (char* dir = mkdtemp(pattern)) setenv("HOME", dir, 1);
  return true;
}();

}  // namespace

ScratchDir::ScratchDir() {
  char pattern[] = "/tmp/tessary-fonts-test-XXXXXX";
  char* dir = mkdtemp(pattern);
  if (dir == nullptr) throw std::runtime_error("no scratch folder");
  path_ = dir;
}

ScratchDir::~ScratchDir() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

}  // namespace tessary::fonts::testing
