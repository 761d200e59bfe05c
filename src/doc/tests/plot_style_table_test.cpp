#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "doc/plotstyle/plot_style_table.hpp"

using tessary::doc::BUILTIN_PLOT_STYLE_TABLES;
using tessary::doc::FillStyle;
using tessary::doc::PlotStyle;
using tessary::doc::PlotStyleKind;
using tessary::doc::PlotStyleTable;

namespace {

PlotStyleTable named(std::vector<std::string> names) {
  PlotStyleTable t;
  t.kind = PlotStyleKind::named;
  for (auto& n : names) t.styles.push_back(PlotStyle::make(n));
  return t;
}

std::string read_error(std::string_view text) {
  auto t = PlotStyleTable::from_json(text);
  return t ? std::string("(read)") : t.error().message;
}

}  // namespace

TEST(PlotStyleTable, MarkerOnlyGivesDefaultColourTable) {
  auto t = PlotStyleTable::from_json(R"({"tessaryPlotStyleTable":1})");
  ASSERT_TRUE(t) << t.error().message;
  EXPECT_EQ(t->kind, PlotStyleKind::colorDependent);
  EXPECT_EQ(t->name, "");
  ASSERT_EQ(t->styles.size(), 255u);
  EXPECT_EQ(t->styles.front().name, "Color_1");
  EXPECT_EQ(t->styles.back().name, "Color_255");
}

TEST(PlotStyleTable, RefusesFilesThatAreNotTables) {
  const std::string no_marker = "not a Tessary plot style table (no `tessaryPlotStyleTable`)";
  EXPECT_EQ(read_error(R"({"tessaryPlotStyleTable":2})"),
            "plot style table format version 2 is newer than this Tessary reads");
  for (const char* text : {R"({"tessaryPlotStyleTable":1.0})", R"({"tessaryPlotStyleTable":-1})",
                           R"({"tessaryPlotStyleTable":"1"})", R"([1])", R"({})"}) {
    EXPECT_EQ(read_error(text), no_marker) << text;
  }
  EXPECT_TRUE(read_error("{").starts_with("not a Tessary plot style table: ")) << read_error("{");
  EXPECT_EQ(read_error(R"({"tessaryPlotStyleTable":1,"styles":[{"lineweight":70000}]})"),
            "bad plot style table: invalid value: integer `70000`, expected u16");
  EXPECT_EQ(read_error(R"({"tessaryPlotStyleTable":1,"styles":[{"screening":-1}]})"),
            "bad plot style table: invalid value: integer `-1`, expected u8");
  EXPECT_EQ(read_error(R"({"tessaryPlotStyleTable":1,"styles":[{"screening":100.0}]})"),
            "bad plot style table: invalid type: floating point `100.0`, expected u8");
  EXPECT_EQ(
      read_error(R"({"tessaryPlotStyleTable":1,"styles":[{"fill":"HorizontalBars"}]})"),
      "bad plot style table: unknown variant `HorizontalBars`, expected one of `object`, `solid`, "
      "`checkerboard`, `crosshatch`, `diamonds`, `horizontalBars`, `slantLeft`, `slantRight`, "
      "`squareDots`, `verticalBars`");
  EXPECT_EQ(read_error(R"({"tessaryPlotStyleTable":1,"kind":3})"),
            "bad plot style table: invalid type: integer `3`, expected string or map");
  EXPECT_EQ(read_error(R"({"tessaryPlotStyleTable":1,"styles":[{"color":"#ff80"}]})"),
            "bad plot style table: colour must be \"#rrggbb\"");
}

TEST(PlotStyleTable, SizeLimitIsCheckedBeforeParsing) {
  std::string exact = R"({"tessaryPlotStyleTable":1})";
  exact.resize(4 * 1024 * 1024, ' ');
  EXPECT_TRUE(PlotStyleTable::from_json(exact));
  exact.push_back(' ');
  EXPECT_EQ(read_error(exact), "the plot style table file is too large");
}

TEST(PlotStyleTable, ReadsArraysEnumObjectsAndLastDuplicateKey) {
  auto t = PlotStyleTable::from_json(
      R"({"tessaryPlotStyleTable":1,"kind":{"named":null},"name":"a","name":" b ",)"
      R"("styles":[["Normal"],["Red","d","#FF0000",true,40,"DASHED",35,"round","miter","solid"]]})");
  ASSERT_TRUE(t) << t.error().message;
  EXPECT_EQ(t->kind, PlotStyleKind::named);
  EXPECT_EQ(t->name, "b");
  ASSERT_EQ(t->styles.size(), 2u);
  const PlotStyle& red = t->styles[1];
  EXPECT_EQ(red.color, (tessary::color::Rgb{255, 0, 0}));
  EXPECT_TRUE(red.grayscale);
  EXPECT_EQ(red.screening, 40);
  EXPECT_EQ(red.linetype, "DASHED");
  EXPECT_EQ(red.lineweight, 35);
  EXPECT_EQ(red.fill, FillStyle::solid);
  EXPECT_EQ(
      read_error(
          R"({"tessaryPlotStyleTable":1,"styles":[["a","b","#000000",false,1,null,null,"object","object","object",1]]})"),
      "bad plot style table: invalid length 11, expected fewer elements in array");
}

TEST(PlotStyleTable, NormalisesNamedTables) {
  auto t = PlotStyleTable::normalize(named({"A", "a", "", "NORMAL"}));
  ASSERT_EQ(t.styles.size(), 2u);
  EXPECT_EQ(t.styles[0].name, "Normal");
  EXPECT_EQ(t.styles[1].name, "A");

  std::vector<std::string> many;
  for (int i = 0; i < 1030; ++i) many.push_back("S" + std::to_string(i));
  auto big = PlotStyleTable::normalize(named(many));
  ASSERT_EQ(big.styles.size(), 1024u);
  EXPECT_EQ(big.styles.front().name, "Normal");
  EXPECT_EQ(big.styles.back().name, "S1022");

  // Unicode case folding makes these duplicates.
  EXPECT_EQ(PlotStyleTable::normalize(named({"\xC3\x84x", "\xC3\xA4X"})).styles.size(), 2u);

  PlotStyleTable clamp = named({"Normal"});
  clamp.styles[0].screening = 150;
  clamp.styles[0].lineweight = 300;
  clamp.styles[0].linetype = "   ";
  clamp.name = "  " + std::string(300, 'n');
  clamp = PlotStyleTable::normalize(clamp);
  EXPECT_EQ(clamp.styles[0].screening, 100);
  EXPECT_EQ(clamp.styles[0].lineweight, 211);
  EXPECT_FALSE(clamp.styles[0].linetype);
  EXPECT_EQ(clamp.name, std::string(255, 'n'));
}

TEST(PlotStyleTable, ReadsAFileOfManyNamesKeepingTheFirstOfEachFolded) {
  // 100,000 distinct names (about 1.8 MB), each repeated in another case:
  // every name is compared with those kept once, not with each in turn.
  std::string text = R"({"tessaryPlotStyleTable":1,"kind":"named","styles":[)";
  for (int i = 0; i < 100000; ++i) {
    const std::string name = "Style " + std::to_string(i);
    std::string upper = name;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    text += "[\"" + name + "\"],[\"" + upper + "\"],";
  }
  text += R"(["normal"]]})";
  auto t = PlotStyleTable::from_json(text);
  ASSERT_TRUE(t) << t.error().message;
  ASSERT_EQ(t->styles.size(), 1024u);
  EXPECT_EQ(t->styles[0].name, "Normal");
  EXPECT_EQ(t->styles[1].name, "Style 0");
  EXPECT_EQ(t->styles[2].name, "Style 1");
  EXPECT_EQ(t->styles.back().name, "Style 1022");
}

TEST(PlotStyleTable, ColourTablesAlwaysHold255Styles) {
  PlotStyleTable t;
  t.styles.assign(300, PlotStyle::make("x"));
  EXPECT_EQ(PlotStyleTable::normalize(t).styles.size(), 255u);
  t.styles.assign(3, PlotStyle::make("x"));
  const auto grown = PlotStyleTable::normalize(t);
  ASSERT_EQ(grown.styles.size(), 255u);
  EXPECT_EQ(grown.styles[2].name, "Color_3");
  EXPECT_EQ(grown.styles[200], PlotStyle::make("Color_201"));
}

TEST(PlotStyleTable, WritesOnlyWhatDiffersAndReadsBackEqual) {
  auto t = PlotStyleTable::new_named("mine.stb", "d", {PlotStyle::make("Half")});
  t.styles[1].screening = 50;
  const std::string text = t.to_json();
  EXPECT_NE(
      text.find(
          "{\n  \"description\": \"d\",\n  \"kind\": \"named\",\n  \"name\": \"mine.stb\",\n"),
      std::string::npos)
      << text;
  EXPECT_NE(text.find("{\n      \"name\": \"Normal\"\n    }"), std::string::npos) << text;
  EXPECT_NE(text.find("{\n      \"name\": \"Half\",\n      \"screening\": 50\n    }"),
            std::string::npos)
      << text;
  EXPECT_TRUE(text.ends_with("\"tessaryPlotStyleTable\": 1\n}")) << text;
  EXPECT_EQ(PlotStyleTable::from_json(text), t);
  for (std::string_view name : BUILTIN_PLOT_STYLE_TABLES) {
    const auto builtin = PlotStyleTable::builtin(name);
    ASSERT_TRUE(builtin) << name;
    EXPECT_EQ(PlotStyleTable::from_json(builtin->to_json()), *builtin) << name;
  }
}

TEST(PlotStyleTable, BuiltinTablesByName) {
  EXPECT_EQ(PlotStyleTable::builtin(" Monochrome ")->name, "monochrome.ctb");
  EXPECT_EQ(PlotStyleTable::builtin("DEFAULT.STB")->name, "default.stb");
  EXPECT_FALSE(PlotStyleTable::builtin("grayscale.stb"));
  const auto mono = *PlotStyleTable::builtin("monochrome.stb");
  ASSERT_EQ(mono.styles.size(), 2u);
  EXPECT_EQ(mono.styles[0].color, (tessary::color::Rgb{0, 0, 0}));
  EXPECT_EQ(mono.styles[1].screening, 50);
  const auto def = *PlotStyleTable::builtin("default.stb");
  ASSERT_EQ(def.styles.size(), 4u);
  EXPECT_EQ(def.styles[3].lineweight, 50);
  EXPECT_TRUE(PlotStyleTable::builtin("grayscale")->styles[7].grayscale);
}

TEST(PlotStyleTable, DrawingTablesShadowBuiltinOnes) {
  PlotStyleTable own = *PlotStyleTable::builtin("default.ctb");
  own.name = "DEFAULT.CTB";
  own.description = "mine";
  PlotStyleTable plot = named({"Normal"});
  plot.name = "Plot.stb";
  const std::vector<PlotStyleTable> stored = {plot, own};
  for (const char* none : {"", "   ", "NONE", "none"})
    EXPECT_FALSE(find_plot_style_table(stored, none)) << none;
  EXPECT_EQ(find_plot_style_table(stored, " default.ctb ")->description, "mine");
  EXPECT_EQ(find_plot_style_table(stored, "monochrome")->name, "monochrome.ctb");
  EXPECT_EQ(plot_style_table_names(stored),
            (std::vector<std::string>{"Plot.stb", "DEFAULT.CTB", "monochrome.ctb", "grayscale.ctb",
                                      "default.stb", "monochrome.stb"}));
}

TEST(PlotStyleTable, DamagedFilesReadToAnErrorOrANormalTable) {
  std::mt19937 rng(42);
  const char junk[] = {'{', '}', '[', ']', '"', ',',  ':',    '0',
                       '9', '-', 'e', '.', 'n', '\\', '\x80', ' '};
  for (std::string_view name : BUILTIN_PLOT_STYLE_TABLES) {
    const std::string text = PlotStyleTable::builtin(name)->to_json();
    for (int round = 0; round < 200; ++round) {
      std::string damaged = text;
      const int edits = 1 + static_cast<int>(rng() % 8);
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
            damaged.erase(at, 1 + rng() % 16);
            break;
        }
      }
      const auto t = PlotStyleTable::from_json(damaged);
      if (!t) {
        EXPECT_FALSE(t.error().message.empty());
        continue;
      }
      // Whatever was read is normalised.
      if (t->kind == PlotStyleKind::colorDependent) {
        EXPECT_EQ(t->styles.size(), 255u);
      } else {
        ASSERT_FALSE(t->styles.empty());
        EXPECT_LE(t->styles.size(), 1024u);
        EXPECT_EQ(t->styles.front().name, "Normal");
      }
      for (const PlotStyle& s : t->styles) {
        EXPECT_LE(s.screening, 100);
        if (s.lineweight) {
          EXPECT_LE(*s.lineweight, 211);
        }
      }
    }
  }
}
