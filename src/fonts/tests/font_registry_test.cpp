#include <gtest/gtest.h>

#include "fonts/font_lookup.hpp"
#include "fonts/font_registry.hpp"
#include "test_fonts.hpp"

namespace tessary::fonts {
namespace {

namespace fs = std::filesystem;
using testing::read_bytes;
using testing::ScratchDir;
using testing::write_bytes;

void touch(const fs::path& path, std::size_t size = 16) {
  fs::create_directories(path.parent_path());
  write_bytes(path, std::vector<std::uint8_t>(size, 0));
}

// A collection of `declared` fonts, every entry pointing at one copy of a
// real font whose table offsets are moved behind the collection header.
std::vector<std::uint8_t> collection_of(const std::vector<std::uint8_t>& font,
                                        std::uint32_t declared, std::uint32_t header_entries) {
  const std::uint32_t shift = 12 + 4 * header_entries;
  std::vector<std::uint8_t> out = {'t', 't', 'c', 'f', 0, 1, 0, 0};
  auto put32 = [&out](std::uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<std::uint8_t>(v >> s));
  };
  put32(declared);
  for (std::uint32_t i = 0; i < header_entries; ++i) put32(shift);
  std::vector<std::uint8_t> moved = font;
  const std::size_t tables = (std::size_t{moved[4]} << 8) | moved[5];
  for (std::size_t t = 0; t < tables; ++t) {
    const std::size_t at = 12 + 16 * t + 8;
    std::uint32_t offset = 0;
    for (int b = 0; b < 4; ++b) offset = (offset << 8) | moved[at + b];
    offset += shift;
    for (int b = 0; b < 4; ++b) moved[at + b] = static_cast<std::uint8_t>(offset >> (24 - 8 * b));
  }
  out.insert(out.end(), moved.begin(), moved.end());
  return out;
}

TEST(FontIndex, KeysAreLowerCaseStems) {
  EXPECT_EQ(font_file_key("/x/DejaVuSans-Bold.ttf"), "dejavusans-bold");
  EXPECT_EQ(font_file_key("/x/a.b.otf"), "a.b");
  EXPECT_EQ(font_file_key("/x/Foo.TTF"), "foo");
}

TEST(FontIndex, ScanKeepsFontFilesAndTheFirstFileOfAKey) {
  ScratchDir system;
  ScratchDir user;
  touch(system.path() / "Foo.TTF");
  touch(user.path() / "sub" / "foo.ttf");
  touch(system.path() / "a.b.otf");
  touch(system.path() / ".ttf");
  touch(system.path() / "x.woff");
  touch(system.path() / "set.TTC");
  // The user's folder comes last in the list and is scanned first.
  const auto files = scan_font_folders({system.path(), "/nonexistent/fonts", user.path()});
  ASSERT_TRUE(files.contains("foo"));
  EXPECT_EQ(files.at("foo"), user.path() / "sub" / "foo.ttf");
  EXPECT_TRUE(files.contains("a.b"));
  EXPECT_TRUE(files.contains("set"));
  EXPECT_EQ(files.size(), 3u);
}

TEST(FontIndex, ALinkToItsOwnFolderEndsTheScanAtTheEntryLimit) {
  ScratchDir dir;
  touch(dir.path() / "one.ttf");
  fs::create_directory_symlink(dir.path(), dir.path() / "loop");
  const auto files = scan_font_folders({dir.path()});
  EXPECT_EQ(files.size(), 1u);
}

TEST(FontIndex, LoadingIsBoundedByTheFileSizeLimitAndShared) {
  ScratchDir dir;
  const fs::path exact = dir.path() / "exact.ttf";
  const fs::path over = dir.path() / "over.ttf";
  touch(exact, 1);
  touch(over, 1);
  fs::resize_file(exact, FONT_FILE_SIZE_LIMIT);
  fs::resize_file(over, FONT_FILE_SIZE_LIMIT + 1);
  FontRegistry registry({dir.path()});
  auto access = registry.access();
  const auto first = access.load_data("exact");
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ((*first)->size(), FONT_FILE_SIZE_LIMIT);
  const auto again = access.load_data("exact");
  ASSERT_TRUE(again.has_value());
  EXPECT_EQ(first->get(), again->get());
  EXPECT_EQ(access->loaded_bytes, FONT_FILE_SIZE_LIMIT);
  EXPECT_FALSE(access.load_data("over").has_value());
  EXPECT_FALSE(access.load_data("absent").has_value());
}

TEST(FontIndex, WithoutFontFoldersEveryLoadIsEmpty) {
  FontRegistry registry({"/nonexistent/a", "/nonexistent/b"});
  EXPECT_TRUE(registry.access()->files.empty());
  EXPECT_FALSE(registry.lookup("DejaVu Sans").has_value());
  EXPECT_FALSE(registry.fallback_face_for_char(U'\u05D0').has_value());
}

TEST(FontFaces, CollectionsOfferAtMostThirtyTwoFacesAndNoneWhenTheHeaderIsShort) {
  SKIP_WITHOUT_DEJAVU();
  const auto font = read_bytes(testing::kDejaVuSans);
  const auto forty = testing::face_of(collection_of(font, 40, 40)).data;
  EXPECT_EQ(font_faces(forty).size(), 32u);
  const auto two = testing::face_of(collection_of(font, 2, 2)).data;
  EXPECT_EQ(font_faces(two).size(), 2u);
  // Declares 40 fonts but the file ends before their offsets.
  std::vector<std::uint8_t> short_header = {'t', 't', 'c', 'f', 0, 1, 0, 0, 0, 0, 0, 40, 0, 0};
  EXPECT_TRUE(font_faces(testing::face_of(short_header).data).empty());
  EXPECT_TRUE(font_faces(testing::face_of({1, 2, 3}).data).empty());
  EXPECT_EQ(font_faces(testing::dejavu_sans().data).size(), 1u);
}

TEST(FontFaces, GlyphIndexTellsWhetherTheFaceMapsACharacter) {
  SKIP_WITHOUT_DEJAVU();
  const auto [found, glyph] = face_glyph_index(testing::dejavu_sans(), U'A');
  EXPECT_TRUE(found);
  EXPECT_NE(glyph, 0u);
  EXPECT_FALSE(face_glyph_index(testing::dejavu_sans(), 0xE123).first);
  EXPECT_FALSE(face_glyph_index(testing::face_of({0, 1, 0, 0}), U'A').first);
}

}  // namespace
}  // namespace tessary::fonts
