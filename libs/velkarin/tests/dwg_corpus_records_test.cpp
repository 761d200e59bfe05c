// Every DWG drawing of the corpus: its classes section, the framing and
// common data of every record, and every symbol-table record decoded with no
// latched error.

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include <unistd.h>

#include "corpus_records.hpp"
#include "velkarin/io/dwg/dwg_stream_readers/table_decoders.hpp"

namespace velkarin {
namespace {

using testing::open_objects;

TEST(DwgCorpusRecords, ClassesSectionsReadWhole) {
  const auto files = tessary_test::corpus_files(".dwg");
  TESSARY_EXPECT_CORPUS(files);
  for (const auto& path : files) {
    SCOPED_TRACE(path.filename().string());
    auto opened = open_objects(tessary_test::file_bytes(path));
    ASSERT_TRUE(opened);
    ASSERT_TRUE(opened->classes);
    const ClassesSection& s = *opened->classes;
    EXPECT_FALSE(s.damage) << *s.damage;
    EXPECT_TRUE(s.crc_matches());
    EXPECT_TRUE(s.end_sentinel_matches);
    EXPECT_GT(s.classes.size(), 0u);
    for (const DxfClass& c : s.classes.classes()) {
      EXPECT_GE(c.class_number, 500);
      EXPECT_FALSE(c.dxf_name.empty());
    }
    const std::string name = path.filename().string();
    if (name == "sample_AC1015.dwg") {
      EXPECT_EQ(s.classes.size(), 51u);
    }
    if (name == "sample_AC1014.dwg") {
      EXPECT_EQ(s.classes.size(), 54u);
      const DxfClass* lw = s.classes.get("LWPOLYLINE");
      const DxfClass* hatch = s.classes.get("HATCH");
      ASSERT_TRUE(lw && hatch);
      EXPECT_EQ(lw->class_number, 551);
      EXPECT_EQ(hatch->class_number, 552);
      EXPECT_TRUE(lw->is_an_entity && hatch->is_an_entity);
    }
  }
}

TEST(DwgCorpusRecords, EveryRecordFramesAndReadsItsCommonData) {
  const auto files = tessary_test::corpus_files(".dwg");
  TESSARY_EXPECT_CORPUS(files);
  for (const auto& path : files) {
    SCOPED_TRACE(path.filename().string());
    auto opened = open_objects(tessary_test::file_bytes(path));
    ASSERT_TRUE(opened);
    const ObjectReader& objects = opened->objects;
    const DxfClassCollection* classes = opened->classes ? &opened->classes->classes : nullptr;
    size_t records = 0;
    for (const auto& [handle, offset] : objects.object_map) {
      auto type = read_framing_integer(objects, offset);
      ASSERT_TRUE(type) << std::hex << handle << ": " << type.error().message();
      auto frame = objects.read_record_frame(offset);
      ASSERT_TRUE(frame) << std::hex << handle << ": " << frame.error().message();
      EXPECT_EQ(frame->object_type, *type);
      uint64_t own = 0;
      if (testing::is_entity_record(frame->object_type, classes)) {
        own = objects.read_common_entity_data(frame->reader, frame->object_type).prefix.handle;
      } else {
        own = objects.read_common_object_data(frame->reader, frame->object_type).prefix.handle;
      }
      EXPECT_EQ(own, handle);
      EXPECT_FALSE(frame->reader.first_error())
          << std::hex << handle << " type " << std::dec << frame->object_type << ": "
          << *frame->reader.first_error();
      ++records;
    }
    EXPECT_GT(records, 100u);
  }
}

TEST(DwgCorpusRecords, EverySymbolTableRecordDecodes) {
  const auto files = tessary_test::corpus_files(".dwg");
  TESSARY_EXPECT_CORPUS(files);
  for (const auto& path : files) {
    SCOPED_TRACE(path.filename().string());
    auto opened = open_objects(tessary_test::file_bytes(path));
    ASSERT_TRUE(opened);
    const ObjectReader& objects = opened->objects;
    std::map<std::string, DwgLayerRecord> layers;
    std::map<uint16_t, size_t> decoded;
    for (const auto& [handle, offset] : objects.object_map) {
      auto type = read_framing_integer(objects, offset);
      ASSERT_TRUE(type);
      if (*type < 48 || *type > 71) continue;
      auto frame = objects.read_record_frame(offset);
      ASSERT_TRUE(frame);
      objects.read_common_object_data(frame->reader, *type);
      auto record = decode_table_record(*type, frame->reader, objects.generation, objects.version);
      EXPECT_FALSE(frame->reader.first_error()) << std::hex << handle << " type " << std::dec
                                                << *type << ": " << *frame->reader.first_error();
      if (!record) continue;
      ++decoded[*type];
      // R14 keeps its names in upper case.
      if (auto* layer = std::get_if<DwgLayerRecord>(&*record)) {
        std::string key = layer->name;
        for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        layers[key] = *layer;
      }
    }
    // Every drawing has its layers, linetypes, styles, applications,
    // dimension styles, viewports and blocks.
    for (uint16_t type : {48, 49, 51, 53, 57, 65, 67, 69}) EXPECT_GT(decoded[type], 0u) << type;
    ASSERT_TRUE(layers.contains("0"));
    const std::string name = path.filename().string();
    if (name.starts_with("sample_AC")) {
      ASSERT_TRUE(layers.contains("LAYER_OFF"));
      EXPECT_TRUE(layers["LAYER_OFF"].off);
      EXPECT_EQ(layers["LAYER_OFF"].color.color, Color::index(7));
      ASSERT_TRUE(layers.contains("LAYER_LW_035"));
      if (objects.version >= DwgVersion::AC1015) {
        EXPECT_EQ(layers["LAYER_LW_035"].lineweight, 35);
      }
    }
  }
}

}  // namespace
}  // namespace velkarin

namespace velkarin {
namespace {

// The R2000 sample's classes as an independent reader (python3-ezdxf's DWG
// loader) lists them: DXF name, class name, application, entity flag.
TEST(DwgCorpusRecords, ClassesAgreeWithAnIndependentReader) {
  const std::string file = std::string(TESSARY_CORPUS_DIR) + "/sample_AC1015.dwg";
  TESSARY_EXPECT_CORPUS_FILE(file);
  const std::string script =
      "import sys\n"
      "import ezdxf.addons.dwg as d\n"
      "doc = d.readfile(sys.argv[1])\n"
      "for c in doc.classes:\n"
      "    f = [c.dxf.name, c.dxf.cpp_class_name, c.dxf.app_name]\n"
      "    print('|'.join(s.rstrip('\\0') for s in f) + '|' + str(int(c.dxf.is_an_entity)))\n";
  // One script per process: test runs of other checkouts share the folder.
  const std::filesystem::path script_path =
      std::filesystem::temp_directory_path() /
      ("tessary_classes_check_" + std::to_string(getpid()) + ".py");
  std::ofstream(script_path) << script;
  const std::string command = "/usr/bin/python3 " + script_path.string() + " " + file + " 2>&1";
  std::string output;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
    pclose(pipe);
  }
  std::filesystem::remove(script_path);
  if (output.find("No module named") != std::string::npos || output.empty())
    GTEST_SKIP() << "python3-ezdxf is not installed";

  auto opened = testing::open_objects(tessary_test::file_bytes(file));
  ASSERT_TRUE(opened && opened->classes);
  std::string ours;
  for (const DxfClass& c : opened->classes->classes.classes())
    ours += c.dxf_name + "|" + c.class_name + "|" + c.application_name + "|" +
            (c.is_an_entity ? "1" : "0") + "\n";
  EXPECT_EQ(ours, output);
}

}  // namespace
}  // namespace velkarin
