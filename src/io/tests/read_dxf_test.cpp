#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "io/dxf_read/read_dxf.hpp"
#include "io/dxf_read/sections.hpp"
#include "io/tests/dxf_text.hpp"

using namespace tessary;
using namespace tessary::io;
using namespace tessary::io::testing;

namespace {

std::string read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

ImportedDrawing import(const Pairs& pairs) {
  auto r = read_dxf(dxf_text(pairs));
  EXPECT_TRUE(r) << (r ? "" : r.error());
  return r ? std::move(*r) : ImportedDrawing{};
}

std::vector<uint64_t> handles_in(const doc::EntitySpace& space) {
  std::vector<uint64_t> out;
  for (const auto& e : space) out.push_back(e->handle.value);
  return out;
}

TEST(ReadDxf, FilesWithoutSectionsOrGroupsFail) {
  EXPECT_EQ(read_dxf("0\nLINE\n0\nEOF\n").error(), "no sections found");
  EXPECT_EQ(read_dxf("").error(), "not a DXF file");
  EXPECT_EQ(read_dxf("0\nSECTION\n2\nENTITIES\n0\nLINE\n8", 100).error(), "unexpected end of file");
  std::string hundred;
  for (int i = 0; i < 50; ++i) hundred += "0\nLINE\n";
  EXPECT_EQ(read_dxf(hundred, 10).error(),
            "drawing too large: 50 DXF group codes, more than the 10 Tessary reads");
}

TEST(ReadDxf, SortTableSetsTheDrawOrderOfModelSpace) {
  const auto d = import(join({
      section("TABLES", {{0, "TABLE"},
                         {2, "BLOCK_RECORD"},
                         {0, "BLOCK_RECORD"},
                         {5, "1F"},
                         {2, "*Model_Space"},
                         {0, "ENDTAB"}}),
      section("ENTITIES", {{0, "LINE"},
                           {5, "10"},
                           {330, "1F"},
                           {0, "LINE"},
                           {5, "11"},
                           {330, "1F"},
                           {0, "LINE"},
                           {5, "12"},
                           {330, "1F"}}),
      section("OBJECTS", {{0, "SORTENTSTABLE"},
                          {5, "30"},
                          {100, "AcDbSortentsTable"},
                          {330, "1F"},
                          {331, "10"},
                          {5, "13"},
                          {331, "12"},
                          {5, "5"}}),
  }));
  EXPECT_EQ(handles_in(d.drawing.model_space), (std::vector<uint64_t>{0x12, 0x11, 0x10}));
}

TEST(ReadDxf, BlocksGoToTheirSpacesOrBecomeDefinitions) {
  const auto d = import(join({
      section("TABLES", {{0, "BLOCK_RECORD"}, {5, "20"}, {2, "*Paper_Space0"}}),
      section("BLOCKS", {{0, "BLOCK"},
                         {2, "*Model_Space"},
                         {0, "LINE"},
                         {5, "A0"},
                         {8, "Walls"},
                         {0, "ENDBLK"},
                         {0, "BLOCK"},
                         {2, "*Paper_Space0"},
                         {0, "CIRCLE"},
                         {5, "A1"},
                         {0, "ENDBLK"},
                         {0, "LINE"},
                         {5, "A9"},
                         {0, "BLOCK"},
                         {2, "Door"},
                         {4, "a door"},
                         {10, "1"},
                         {0, "LINE"},
                         {5, "A2"},
                         {0, "ENDBLK"},
                         {0, "BLOCK"},
                         {2, "_Dot"},
                         {0, "ENDBLK"},
                         {0, "BLOCK"},
                         {2, "_ClosedFilled"},
                         {0, "ENDBLK"},
                         {0, "BLOCK"},
                         {2, "Ref"},
                         {70, "12"},
                         {1, "other.dwg"},
                         {0, "LINE"},
                         {0, "ENDBLK"},
                         {0, "BLOCK"},
                         {2, "Door"},
                         {0, "ENDBLK"},
                         {0, "BLOCK"},
                         {2, "Open"},
                         {0, "LINE"},
                         {5, "A3"}}),
      section("ENTITIES", {{0, "INSERT"}, {2, "_CLOSEDFILLED"}, {0, "LINE"}, {67, "1"}}),
      section("OBJECTS",
              {{0, "LAYOUT"}, {100, "AcDbLayout"}, {1, "Sheet"}, {71, "1"}, {330, "20"}}),
  }));
  const auto& g = d.drawing;
  EXPECT_EQ(handles_in(g.model_space).front(), 0xA0u);
  EXPECT_NE(g.layer_by_name("Walls"), nullptr);
  ASSERT_EQ(g.layouts.size(), 1u);
  EXPECT_EQ(g.layouts[0].name, "Sheet");
  EXPECT_EQ(g.layouts[0].space.count(), 2u);  // the paper block's circle and the 67 line
  EXPECT_FALSE(g.blocks.contains("*Model_Space"));
  ASSERT_TRUE(g.blocks.contains("Door"));
  EXPECT_EQ(g.blocks.at("Door").entities.count(), 0u);  // the later definition replaced it
  EXPECT_FALSE(g.blocks.contains("_Dot"));
  EXPECT_TRUE(g.blocks.contains("_ClosedFilled"));
  ASSERT_TRUE(g.blocks.contains("Ref"));
  EXPECT_EQ(g.blocks.at("Ref").xrefPath, "other.dwg");
  EXPECT_TRUE(g.blocks.at("Ref").overlay);
  EXPECT_EQ(g.blocks.at("Ref").entities.count(), 0u);
  EXPECT_EQ(g.blocks.at("Open").entities.count(), 1u);
  EXPECT_EQ(g.skipped_records.at("BLOCKS"), 1u);
}

TEST(ReadDxf, StrayRecordsOutsideSectionsAreCounted) {
  const auto d = import(join({section("ENTITIES", {}), {{0, "LINE"}, {0, "EOF"}}}));
  EXPECT_EQ(d.drawing.skipped_records.at("(no section)"), 1u);
}

TEST(ReadDxf, LayoutsFollowTabOrderAndLayerZeroLeads) {
  const auto d = import(join({
      section("TABLES", {{0, "LAYER"}, {2, "Walls"}}),
      section("OBJECTS", {{0, "LAYOUT"},
                          {100, "AcDbLayout"},
                          {1, "Model"},
                          {71, "0"},
                          {0, "LAYOUT"},
                          {100, "AcDbLayout"},
                          {1, "B"},
                          {71, "2"},
                          {0, "LAYOUT"},
                          {100, "AcDbLayout"},
                          {1, "A"},
                          {71, "1"}}),
  }));
  ASSERT_EQ(d.drawing.layouts.size(), 2u);
  EXPECT_EQ(d.drawing.layouts[0].name, "A");
  EXPECT_EQ(d.drawing.layouts[1].name, "B");
  EXPECT_EQ(d.drawing.layers.front().name, "0");
  const auto bare = import(section("ENTITIES", {}));
  ASSERT_EQ(bare.drawing.layouts.size(), 1u);
  EXPECT_EQ(bare.drawing.layouts[0].name, "Layout1");
}

TEST(ReadDxf, CounterEndsAboveEveryHandleEvenUnderAStaleSeed) {
  const auto d = import(join({
      section("ENTITIES", {{0, "LINE"}, {5, "40"}}),
      section("OBJECTS", {{0, "DICTIONARY"},
                          {5, "C"},
                          {3, "TESSARY_HANDSEED"},
                          {350, "50"},
                          {0, "XRECORD"},
                          {5, "50"},
                          {1, "2A"},
                          {0, "DICTIONARY"},
                          {5, "900"}}),
  }));
  EXPECT_GT(d.drawing.handle_seed, 0x900u);
}

TEST(ReadDxf, HandleMetAgainInAnotherSpaceGetsAFreshOneAndAWarning) {
  const auto d = import(join({
      section("BLOCKS", {{0, "BLOCK"}, {2, "B"}, {0, "LINE"}, {5, "77"}, {0, "ENDBLK"}}),
      section("ENTITIES", {{0, "CIRCLE"}, {5, "77"}}),
  }));
  EXPECT_EQ(d.drawing.blocks.at("B").entities.begin()->get()->handle.value, 0x77u);
  const uint64_t circle = d.drawing.model_space.begin()->get()->handle.value;
  EXPECT_NE(circle, 0x77u);
  EXPECT_LT(circle, d.drawing.handle_seed);
  ASSERT_EQ(d.warnings.size(), 1u);
  EXPECT_NE(d.warnings[0].find("77"), std::string::npos);
}

// The corpus: every DXF file imports; ASCII and binary copies agree.
std::filesystem::path corpus() { return TESSARY_CORPUS_DIR; }

struct Summary {
  std::vector<std::string> layers, layouts, blocks;
  std::vector<std::vector<size_t>> kinds;            // per space, in storage order
  std::vector<std::vector<uint64_t>> named_handles;  // model, layouts, named blocks
  bool operator==(const Summary&) const = default;
};

// The two copies were saved apart: anonymous blocks (*U25 ...) and, in the
// R12 copies, every space carry other handles in one file than in the other,
// as any DXF reader shows, and their handle seeds differ. Handles are
// compared where the files agree; a handle the import made itself (for the
// second and later faces of a mesh) is above every handle of the file and
// shows as 0.
uint64_t largest_file_handle(std::string_view bytes) {
  const auto groups = dxf::decode_dxf_input(bytes, dxf::MAX_DXF_GROUPS);
  uint64_t largest = 0;
  for (const auto& section : split_sections(*groups)) {
    if (section.name == "HEADER") continue;
    for (const auto& g : section.groups)
      if (g.code == 5 || g.code == 105)
        if (const auto h = doc::Handle::parse_hex(g.value.to_text()))
          largest = std::max(largest, h->value);
  }
  return largest;
}

Summary summary_of(const doc::Document& d, bool with_handles, uint64_t file_handles) {
  Summary s;
  const auto space = [&](const doc::EntitySpace& sp, bool handles) {
    std::vector<size_t> kinds;
    std::vector<uint64_t> hs;
    for (const auto& e : sp) {
      kinds.push_back(e->kind.index());
      hs.push_back(e->handle.value <= file_handles ? e->handle.value : 0);
    }
    s.kinds.push_back(std::move(kinds));
    if (handles && with_handles) s.named_handles.push_back(std::move(hs));
  };
  for (const auto& l : d.layers) s.layers.push_back(l.name);
  space(d.model_space, true);
  for (const auto& l : d.layouts) {
    s.layouts.push_back(l.name);
    space(l.space, true);
  }
  for (const auto& [name, b] : d.blocks) {
    s.blocks.push_back(name);
    space(b.entities, !name.starts_with('*'));
  }
  return s;
}

TEST(ReadDxf, EveryCorpusDrawingImports) {
  if (!std::filesystem::exists(corpus())) GTEST_SKIP() << "no corpus at " << corpus();
  int files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(corpus())) {
    if (entry.path().extension() != ".dxf") continue;
    ++files;
    const auto r = read_dxf(read_file(entry.path()));
    ASSERT_TRUE(r) << entry.path() << ": " << r.error();
    EXPECT_FALSE(r->drawing.layers.empty()) << entry.path();
  }
  EXPECT_GT(files, 10);
}

TEST(ReadDxf, AsciiAndBinaryCopiesGiveTheSameDrawing) {
  if (!std::filesystem::exists(corpus())) GTEST_SKIP() << "no corpus at " << corpus();
  for (const char* version :
       {"AC1009", "AC1015", "AC1018", "AC1021", "AC1024", "AC1027", "AC1032"}) {
    const std::string ascii_bytes =
        read_file(corpus() / (std::string("sample_") + version + "_ascii.dxf"));
    const std::string binary_bytes =
        read_file(corpus() / (std::string("sample_") + version + "_binary.dxf"));
    const auto ascii = read_dxf(ascii_bytes);
    const auto binary = read_dxf(binary_bytes);
    ASSERT_TRUE(ascii && binary) << version;
    const bool handles = std::string_view(version) != "AC1009";
    const Summary a = summary_of(ascii->drawing, handles, largest_file_handle(ascii_bytes));
    const Summary b = summary_of(binary->drawing, handles, largest_file_handle(binary_bytes));
    EXPECT_EQ(a.layers, b.layers) << version;
    EXPECT_EQ(a.layouts, b.layouts) << version;
    EXPECT_EQ(a.blocks, b.blocks) << version;
    EXPECT_EQ(a.kinds, b.kinds) << version;
    EXPECT_EQ(a.named_handles, b.named_handles) << version;
    EXPECT_GT(a.kinds.front().size(), 0u) << version;
  }
}

TEST(ReadDxf, DamagedCorpusCopiesNeverCrash) {
  if (!std::filesystem::exists(corpus())) GTEST_SKIP() << "no corpus at " << corpus();
  std::mt19937 rng(14);
  for (const char* name : {"sample_AC1018_ascii.dxf", "sample_AC1018_binary.dxf",
                           "sample_AC1032_ascii.dxf", "sample_AC1032_binary.dxf"}) {
    const std::string file = read_file(corpus() / name);
    ASSERT_FALSE(file.empty());
    for (int round = 0; round < 12; ++round) {
      std::string damaged = file;
      switch (round % 3) {
        case 0:
          damaged.resize(rng() % file.size());
          break;
        case 1:
          for (int k = 0; k < 64; ++k) damaged[rng() % damaged.size()] ^= char(1u << (rng() % 8));
          break;
        case 2: {
          const size_t at = rng() % damaged.size();
          const size_t n = std::min<size_t>(4096, damaged.size() - at);
          std::fill_n(damaged.begin() + long(at), n, '\0');
          break;
        }
      }
      const auto r = read_dxf(damaged);
      if (!r) {
        EXPECT_FALSE(r.error().empty());
      }
    }
  }
}

}  // namespace
