#include <gtest/gtest.h>

#include "fonts/font_lookup.hpp"
#include "fonts/font_registry.hpp"
#include "test_fonts.hpp"

namespace tessary::fonts {
namespace {

namespace fs = std::filesystem;
using testing::ScratchDir;

// A registry over a folder holding copies of DejaVu fonts under names of
// the test's choosing.
struct FontFolder {
  ScratchDir dir;
  FontSubstitution settings;
  std::unique_ptr<FontRegistry> registry;

  FontFolder(std::initializer_list<std::pair<std::string, std::string>> files) {
    for (const auto& [name, source] : files) {
      fs::copy_file(testing::kDejaVuDir / source, dir.path() / name);
    }
    registry = std::make_unique<FontRegistry>(std::vector<fs::path>{dir.path()}, &settings);
  }
};

TEST(FontNames, NormalisedAndCompactForms) {
  EXPECT_EQ(normalize_font_name("Noto Sans_CJK-SC"), "notosanscjksc");
  EXPECT_EQ(normalize_font_name("\xC3\x80rial\tX"), "\xC3\xA0rial\tx");  // tab kept
  EXPECT_EQ(normalize_font_name("\xC4\xB0"), "i\xCC\x87");               // full mapping of U+0130
  EXPECT_EQ(compact_font_name("Noto Sans_CJK-SC"), "notosans_cjk-sc");
  EXPECT_EQ(shared_prefix_length("d\xC3\xA9jaX", "d\xC3\xA9jaY"), 4u);
}

TEST(FontNames, StylePenaltyCountsStyleWordsNotAsked) {
  EXPECT_EQ(style_penalty("DejaVuSans-Bold", "dejavusans"), 1);
  EXPECT_EQ(style_penalty("DejaVuSans-Bold", "dejavusansbold"), 0);
  EXPECT_EQ(style_penalty("Foo-SemiBold", "foo"), 2);
  EXPECT_EQ(style_penalty("FooMono-BoldOblique", ""), 3);
}

TEST(FontNames, RequestsCleanToOneCacheKey) {
  for (const char* name : {"ARIAL.TTF ", "arial", "Arial.ttf.ttf", " Arial.otf"}) {
    EXPECT_EQ(clean_font_request(name), "arial") << name;
  }
  for (const char* name : {"romans.shx", "Simplex", "txt", "", "Tessary Stroke"}) {
    EXPECT_TRUE(names_stroke_font(clean_font_request(name))) << name;
  }
}

TEST(FontLookup, DirectKeysAndFamilyNamesFindFiles) {
  SKIP_WITHOUT_DEJAVU();
  FontFolder folder({{"DejaVuSans.ttf", "DejaVuSans.ttf"},
                     {"DejaVuSans-Bold.ttf", "DejaVuSans-Bold.ttf"},
                     {"NotoSans-Regular.ttf", "DejaVuSans.ttf"}});
  FontRegistry& registry = *folder.registry;
  const auto plain = registry.lookup("DejaVu Sans");
  ASSERT_TRUE(plain.has_value());
  EXPECT_EQ(plain, registry.lookup("dejavusans.ttf"));
  EXPECT_TRUE(registry.lookup("Noto Sans").has_value());
  // No file is called so: found by its name table after the prefix search.
  const auto bold = registry.lookup("DejaVu Sans Bold");
  ASSERT_TRUE(bold.has_value());
  EXPECT_NE(bold->data, plain->data);
  // Four bytes normalised: no fuzzy search at all.
  EXPECT_FALSE(registry.lookup("sans").has_value());
}

TEST(FontLookup, StrokeNamesNeverReachTheIndexAndFontaltStandsIn) {
  SKIP_WITHOUT_DEJAVU();
  FontFolder folder({{"DejaVuSans.ttf", "DejaVuSans.ttf"}});
  FontRegistry& registry = *folder.registry;
  for (const char* name : {"romans.shx", "Simplex", "txt", "", "Missing Font"}) {
    EXPECT_FALSE(registry.find(name).has_value()) << name;
  }
  EXPECT_EQ(registry.access()->lookup_cache.size(), 1u);  // only "missing font"
  folder.settings.set_fontalt("DejaVu Sans");
  for (const char* name : {"romans.shx", "Simplex", "Missing Font"}) {
    EXPECT_TRUE(registry.find(name).has_value()) << name;
  }
  EXPECT_FALSE(registry.find("Tessary Stroke").has_value());
  EXPECT_FALSE(registry.find("tessary stroke").has_value());
  EXPECT_FALSE(registry.lookup("Missing Font").has_value());
}

TEST(FontLookup, TheCacheEmptiesWholeAtItsLimit) {
  FontRegistry registry({"/nonexistent"});
  for (int i = 0; i < 4096; ++i) registry.lookup("font " + std::to_string(i));
  EXPECT_EQ(registry.access()->lookup_cache.size(), 4096u);
  registry.lookup("font 4096");
  EXPECT_EQ(registry.access()->lookup_cache.size(), 1u);
}

TEST(FontSubstitutionSettings, FallbackListAndAlternateFontRules) {
  FontSubstitution settings;
  settings.set_fontfallback(" a ,.,,b");
  EXPECT_EQ(settings.fontfallback(), (std::vector<std::string>{"a", "b"}));
  settings.set_fontfallback("a;b , c");
  EXPECT_EQ(settings.fontfallback().size(), 3u);
  std::string twenty;
  for (int i = 0; i < 20; ++i) twenty += "f" + std::to_string(i) + ",";
  settings.set_fontfallback(twenty);
  ASSERT_EQ(settings.fontfallback().size(), 16u);
  EXPECT_EQ(settings.fontfallback().back(), "f15");
  settings.set_fontfallback(std::string(300, 'x'));
  EXPECT_EQ(settings.fontfallback().front().size(), 255u);

  settings.set_fontalt("  Arial  ");
  EXPECT_EQ(settings.fontalt(), "Arial");
  settings.set_fontalt(" . ");
  EXPECT_EQ(settings.fontalt(), "");
  settings.set_fontalt(std::string(300, 'y'));
  EXPECT_EQ(settings.fontalt().size(), 255u);
}

TEST(FontSubstitutionSettings, SystemVariablesReadTheListJoined) {
  const std::string before = get_fontfallback();
  set_fontfallback(" a ,.,,b");
  EXPECT_EQ(get_fontfallback(), "a, b");
  set_fontfallback(before);
}

TEST(FontSubstitutionSettings, EnvironmentIsReadWhenValid) {
  setenv("TESSARY_FONTALT", " DejaVu Sans ", 1);
  setenv("TESSARY_FONTFALLBACK", "a;b", 1);
  FontSubstitution from_env{FontSubstitution::FromEnvironment{}};
  EXPECT_EQ(from_env.fontalt(), "DejaVu Sans");
  EXPECT_EQ(from_env.fontfallback().size(), 2u);
  setenv("TESSARY_FONTALT", "bad \xFF byte", 1);
  FontSubstitution invalid{FontSubstitution::FromEnvironment{}};
  EXPECT_EQ(invalid.fontalt(), "");
  unsetenv("TESSARY_FONTALT");
  unsetenv("TESSARY_FONTFALLBACK");
}

TEST(FallbackFaces, UserNamesWinAndScriptListsPreferPlainStyles) {
  SKIP_WITHOUT_DEJAVU();
  // Hebrew in the DejaVu Sans copies: "dejavusans" is the last family of the
  // Hebrew list, "arial" comes before it.
  FontFolder folder({{"Arial-Bold.ttf", "DejaVuSans-Bold.ttf"},
                     {"DejaVuSans.ttf", "DejaVuSans.ttf"},
                     {"Mono.ttf", "DejaVuSansMono.ttf"}});
  FontRegistry& registry = *folder.registry;
  const char32_t alef = 0x05D0;
  const auto picked = registry.fallback_face_for_char(alef);
  ASSERT_TRUE(picked.has_value());
  // Fewer style words before the family position: plain DejaVu Sans.
  EXPECT_EQ(picked, registry.lookup("DejaVuSans"));
  EXPECT_EQ(registry.access()->char_cache.size(), 1u);
  // A choice of the user is tried first and not cached.
  folder.settings.set_fontfallback("Arial-Bold");
  EXPECT_EQ(registry.fallback_face_for_char(alef), registry.lookup("Arial-Bold"));
}

TEST(FallbackFaces, CharactersThatNeverFallBack) {
  SKIP_WITHOUT_DEJAVU();
  FontFolder folder({{"DejaVuSans.ttf", "DejaVuSans.ttf"}});
  FontRegistry& registry = *folder.registry;
  for (char32_t c : {char32_t{0x09}, char32_t{0xA0}, char32_t{0x3000}, char32_t{0xE123},
                     char32_t{0x10FFFD}, char32_t{0xFFFE}}) {
    EXPECT_FALSE(registry.fallback_face_for_char(c).has_value()) << static_cast<unsigned>(c);
  }
  EXPECT_TRUE(registry.access()->char_cache.empty());
}

TEST(FallbackFaces, WideCoverageScanFindsAndRemembersMisses) {
  SKIP_WITHOUT_DEJAVU();
  FontFolder folder({{"DejaVuSans.ttf", "DejaVuSans.ttf"}, {"Other.ttf", "DejaVuSerif.ttf"}});
  FontRegistry& registry = *folder.registry;
  // "dejavusans" ranks among the wide-coverage families; "other" does not.
  const auto face = registry.fallback_face_for_char(U'\u0416');  // Cyrillic Zhe
  ASSERT_TRUE(face.has_value());
  EXPECT_EQ(face, registry.lookup("DejaVuSans"));
  // A character no installed font has: answered from the cache the second time.
  EXPECT_FALSE(registry.fallback_face_for_char(0x4E2D).has_value());
  const auto files_loaded = registry.access()->scan_loaded_files;
  EXPECT_FALSE(registry.fallback_face_for_char(0x4E2D).has_value());
  EXPECT_EQ(registry.access()->scan_loaded_files, files_loaded);
  EXPECT_EQ(registry.access()->scan_order->front(), "dejavusans");
}

}  // namespace
}  // namespace tessary::fonts
