#pragma once
// What the font tests share: the one font package the project installs, an
// empty home folder for the process, and scratch folders.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "fonts/font_registry.hpp"

namespace tessary::fonts::testing {

inline const std::filesystem::path kDejaVuDir = "/usr/share/fonts/truetype/dejavu";
inline const std::filesystem::path kDejaVuSans = kDejaVuDir / "DejaVuSans.ttf";

inline std::vector<std::uint8_t> read_bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

inline void write_bytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

inline FontFace face_of(std::vector<std::uint8_t> bytes, std::uint32_t index = 0) {
  return FontFace{std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes)), index};
}

// DejaVu Sans, read once: the face most tests lay text out in.
inline const FontFace& dejavu_sans() {
  static const FontFace face = face_of(read_bytes(kDejaVuSans));
  return face;
}

// A fresh folder under the system's temporary folder, removed at the end.
class ScratchDir {
 public:
  ScratchDir();
  ~ScratchDir();
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

#define SKIP_WITHOUT_DEJAVU()                                                            \
  if (!std::filesystem::exists(::tessary::fonts::testing::kDejaVuSans))                  \
  GTEST_SKIP() << "fonts-dejavu-core is not installed (scripts/install-deps.sh puts it " \
                  "in place)"

}  // namespace tessary::fonts::testing
