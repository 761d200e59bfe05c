#include <cstdlib>

namespace {

// Fonts are outside input: the tests see the system folders and an empty
// home folder, never the fonts of whoever runs them.
const bool kEmptyHome = [] {
  char pattern[] = "/tmp/tessary-scene-home-XXXXXX";
  if (char* dir = mkdtemp(pattern)) setenv("HOME", dir, 1);
  return true;
}();

}  // namespace
