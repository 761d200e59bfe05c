// Every DXF drawing of the corpus read strict; ASCII and binary twins give
// the same entities; objects, the root dictionary and layouts as an
// independent reader (python3-ezdxf) sees them.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <unordered_set>

#include <fmt/format.h>

#include "test_support/corpus.hpp"
#include "velkarin/entities/entity_type.hpp"
#include "velkarin/io/dxf/reader/read_driver.hpp"

namespace velkarin {
namespace {

namespace fs = std::filesystem;

std::expected<DxfReadResult, Error> read_file(const fs::path& p) {
  auto input = DxfReader::from_bytes(tessary_test::file_bytes(p));
  if (!input) return std::unexpected(input.error());
  return Document::read_dxf(std::move(*input));
}

// The kind an entity was read as: its record name when it was kept as read.
std::string kind_of(const EntityType& e) {
  if (const auto* u = e.get_if<UnknownEntity>()) return u->dxf_name;
  return std::string(e.type_name());
}

TEST(DxfCorpus, EveryDrawingReadsStrict) {
  const auto files = tessary_test::corpus_files(".dxf");
  TESSARY_EXPECT_CORPUS(files);
  EXPECT_EQ(files.size(), 26u);
  for (const fs::path& p : files) {
    auto r = read_file(p);
    ASSERT_TRUE(r) << p << ": " << r.error().message();
    EXPECT_TRUE(r->summary.end_marker_seen) << p;
    EXPECT_TRUE(r->summary.diagnostics.empty()) << p;
  }
}

TEST(DxfCorpus, AsciiAndBinaryTwinsGiveTheSameEntities) {
  const fs::path root = TESSARY_CORPUS_DIR;
  TESSARY_EXPECT_CORPUS(tessary_test::corpus_files(".dxf"));
  for (const char* version :
       {"AC1009", "AC1015", "AC1018", "AC1021", "AC1024", "AC1027", "AC1032"}) {
    auto ascii = read_file(root / fmt::format("sample_{}_ascii.dxf", version));
    auto binary = read_file(root / fmt::format("sample_{}_binary.dxf", version));
    ASSERT_TRUE(ascii && binary) << version;
    const auto& a = ascii->document.entities;
    const auto& b = binary->document.entities;
    ASSERT_EQ(a.size(), b.size()) << version;
    // R12 files were saved apart and number their records differently.
    const bool same_handles = std::string_view(version) != "AC1009";
    for (size_t i = 0; i < a.size(); ++i) {
      EXPECT_EQ(kind_of(*a[i]), kind_of(*b[i])) << version << " entity " << i;
      if (same_handles) {
        EXPECT_EQ(a[i]->common().handle, b[i]->common().handle) << version;
      }
    }
  }
}

TEST(DxfCorpus, ObjectsDictionariesAndLayoutsOfTheSample) {
  const fs::path p = fs::path(TESSARY_CORPUS_DIR) / "sample_AC1015_ascii.dxf";
  TESSARY_EXPECT_CORPUS_FILE(p);
  auto r = read_file(p);
  ASSERT_TRUE(r) << r.error().message();
  const Document& d = r->document;
  EXPECT_EQ(d.version, DwgVersion::AC1015);
  EXPECT_EQ(d.objects.size(), 490u);
  EXPECT_EQ(d.header.named_objects_dictionary, 0xCu);
  const Layout* model = nullptr;
  const Layout* layout1 = nullptr;
  for (const auto& [handle, object] : d.objects) {
    const auto* l = std::get_if<Layout>(&object);
    if (l != nullptr && l->name == "Model") model = l;
    if (l != nullptr && l->name == "Layout1") layout1 = l;
  }
  ASSERT_TRUE(model && layout1);
  EXPECT_EQ(model->tab_order, 0);
  EXPECT_EQ(model->block_record, 0x1Fu);
  EXPECT_EQ(layout1->tab_order, 1);
  EXPECT_EQ(layout1->block_record, 0x58u);
  EXPECT_EQ(layout1->plot.flags, 688);
  const auto& root = std::get<Dictionary>(d.objects.at(0xC));
  ASSERT_NE(root.find("ACAD_LAYOUT"), nullptr);

  // Model space holds 163 drawing entities; the vertices and attributes that
  // the POLYLINE and INSERT readers take in are not counted.
  size_t model_space = 0;
  for (const EntityCell& cell : d.entities) {
    const std::string kind = kind_of(*cell);
    if (cell->common().owner == 0x1F && kind != "VERTEX" && kind != "ATTRIB") ++model_space;
  }
  EXPECT_EQ(model_space, 163u);
}

// What the independent reader sees, per file.
struct Independent {
  size_t objects = 0;
  uint64_t root = 0;
  std::map<std::string, std::pair<int, uint64_t>> layouts;  // name: tab, block record
  std::vector<uint64_t> model_space;
  std::vector<uint64_t> paper_space;
};

constexpr const char* kScript = R"(
import sys, ezdxf
for path in sys.argv[1:]:
    d = ezdxf.readfile(path)
    print("FILE", path)
    print("OBJECTS", len(d.objects), d.rootdict.dxf.handle)
    for l in d.layouts:
        print("LAYOUT", l.dxf_layout.dxf.taborder, l.block_record_handle, l.name)
    print("MSP", *[e.dxf.handle for e in d.modelspace()])
    print("PSP", *[e.dxf.handle for e in d.layouts.active_layout()])
)";

std::map<std::string, Independent> run_independent_reader(const std::vector<fs::path>& files) {
  std::string command = "/usr/bin/python3 -c '" + std::string(kScript) + "'";
  for (const fs::path& f : files) command += " '" + f.string() + "'";
  command += " 2>/dev/null";
  std::map<std::string, Independent> out;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return out;
  std::string text;
  char buffer[4096];
  while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) text.append(buffer, n);
  pclose(pipe);
  std::istringstream lines(text);
  std::string line;
  Independent* current = nullptr;
  while (std::getline(lines, line)) {
    std::istringstream words(line);
    std::string tag;
    words >> tag;
    if (tag == "FILE") {
      std::string path;
      std::getline(words >> std::ws, path);
      current = &out[path];
    } else if (current == nullptr) {
      continue;
    } else if (tag == "OBJECTS") {
      std::string root;
      words >> current->objects >> root;
      current->root = std::stoull(root, nullptr, 16);
    } else if (tag == "LAYOUT") {
      int tab = 0;
      std::string block, name;
      words >> tab >> block;
      std::getline(words >> std::ws, name);
      current->layouts[name] = {tab, std::stoull(block, nullptr, 16)};
    } else if (tag == "MSP" || tag == "PSP") {
      auto& list = tag == "MSP" ? current->model_space : current->paper_space;
      std::string h;
      while (words >> h) list.push_back(std::stoull(h, nullptr, 16));
    }
  }
  return out;
}

TEST(DxfCorpus, AgreesWithAnIndependentReader) {
  const auto files = tessary_test::corpus_files(".dxf");
  TESSARY_EXPECT_CORPUS(files);
  const auto independent = run_independent_reader(files);
  if (independent.empty()) GTEST_SKIP() << "python3-ezdxf is not installed";
  for (const fs::path& p : files) {
    const auto it = independent.find(p.string());
    ASSERT_NE(it, independent.end()) << p;
    const Independent& want = it->second;
    auto r = read_file(p);
    ASSERT_TRUE(r) << p;
    const Document& d = r->document;

    // Every entity the other reader puts in model space or the active
    // layout is here, the model-space ones in the same order.
    std::unordered_set<uint64_t> msp(want.model_space.begin(), want.model_space.end());
    std::vector<uint64_t> ours;
    for (const EntityCell& cell : d.entities)
      if (msp.contains(cell->common().handle)) ours.push_back(cell->common().handle);
    EXPECT_EQ(ours, want.model_space) << p;
    for (const uint64_t h : want.paper_space) EXPECT_NE(d.entity_index_lookup(h), nullptr) << p;

    // R12 files have no OBJECTS section: the other reader makes its own.
    if (d.version == DwgVersion::AC1009) continue;
    EXPECT_EQ(d.objects.size(), want.objects) << p;
    EXPECT_EQ(d.header.named_objects_dictionary, want.root) << p;
    for (const auto& [name, tab_block] : want.layouts) {
      const Layout* found = nullptr;
      for (const auto& [handle, object] : d.objects) {
        const auto* l = std::get_if<Layout>(&object);
        if (l != nullptr && l->name == name) found = l;
      }
      ASSERT_NE(found, nullptr) << p << " layout " << name;
      EXPECT_EQ(found->tab_order, tab_block.first) << p << " " << name;
      EXPECT_EQ(found->block_record, tab_block.second) << p << " " << name;
    }
  }
}

}  // namespace
}  // namespace velkarin
