#pragma once
// A drawing read from a file, with what its reader had to mend on the way.
// The open drawing keeps the warnings to show them; they are never saved.

#include <string>
#include <vector>

#include "doc/document.hpp"

namespace tessary::io {

struct ImportedDrawing {
  doc::Document drawing;
  std::vector<std::string> warnings;
};

}  // namespace tessary::io
