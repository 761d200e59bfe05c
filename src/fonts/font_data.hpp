#pragma once
// The bytes of a font file and a face of it: the light types every user of
// laid-out text holds, apart from the registry that finds them.

#include <cstdint>
#include <memory>
#include <vector>

namespace tessary::fonts {

// The complete bytes of one font file, read once and shared. Two values
// are the same font only when they are the same object.
using FontData = std::shared_ptr<const std::vector<std::uint8_t>>;

// A face of a font file: the index is 0 for a single font and 0 to 31
// inside a collection. Throughout the text layer an absent FontFace means
// the built-in single-stroke font.
struct FontFace {
  FontData data;
  std::uint32_t face_index = 0;

  bool operator==(const FontFace& o) const { return data == o.data && face_index == o.face_index; }
};

}  // namespace tessary::fonts
