#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "cli/front_end.hpp"

namespace {

struct Result {
  std::string out, err;
  int status = 0;
};

Result info(const std::string& path) {
  Result r;
  tessary::cli::CliIo io;
  io.write_stdout = [&](std::string_view t) -> std::error_code {
    r.out += t;
    return {};
  };
  io.write_stderr = [&](std::string_view t) { r.err += t; };
  tessary::cli::CliState state;
  r.status = tessary::cli::cli_main({"info", path}, io, state);
  return r;
}

std::filesystem::path temp_file(const std::string& name, const std::string& text) {
  const auto path = std::filesystem::temp_directory_path() / name;
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

TEST(CliInfo, SummarisesADxfDrawing) {
  const auto path = temp_file("tessary_cli_info.dxf",
                              "0\nSECTION\n2\nENTITIES\n0\nLINE\n5\n2A\n8\nWalls\n11\n10\n"
                              "0\nCIRCLE\n40\n2\n0\nENDSEC\n0\nEOF\n");
  const Result r = info(path.string());
  EXPECT_EQ(r.status, 0) << r.err;
  const auto j = nlohmann::json::parse(r.out);
  EXPECT_EQ(j["entityCount"], 2);
  EXPECT_EQ(j["counts"]["Line"], 1);
  EXPECT_EQ(j["counts"]["Circle"], 1);
  EXPECT_EQ(j["title"], "tessary_cli_info.dxf");
  EXPECT_EQ(j["space"], "Model");
  EXPECT_EQ(j["layers"][0]["name"], "0");
  EXPECT_FALSE(j.contains("entities"));
  EXPECT_EQ(r.out.substr(0, 4), "{\n  ");  // pretty, two spaces a level
  std::filesystem::remove(path);
}

TEST(CliInfo, BadFilesFailWithTheirReason) {
  const auto bad = temp_file("tessary_cli_bad.dxf", "0\nSECTION\nab\nx\n");
  const struct {
    std::string path;
    std::string error;
  } cases[] = {
      {bad.string(), bad.string() + ": line 3: bad group code `ab`\n"},
      {"/nonexistent/none.dxf", "/nonexistent/none.dxf: No such file or directory\n"},
      {std::filesystem::temp_directory_path().string(),
       std::filesystem::temp_directory_path().string() + ": not a regular file\n"},
  };
  for (const auto& c : cases) {
    const Result r = info(c.path);
    EXPECT_EQ(r.status, 1) << c.path;
    EXPECT_EQ(r.err, c.error);
    EXPECT_EQ(r.out, "");
  }
  std::filesystem::remove(bad);
}

TEST(CliInfo, EveryCorpusDrawingHasASummary) {
  const std::filesystem::path corpus = TESSARY_CORPUS_DIR;
  if (!std::filesystem::exists(corpus)) GTEST_SKIP() << "no corpus at " << corpus;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(corpus)) {
    if (entry.path().extension() != ".dxf") continue;
    const Result r = info(entry.path().string());
    ASSERT_EQ(r.status, 0) << entry.path() << ": " << r.err;
    EXPECT_GT(nlohmann::json::parse(r.out)["layers"].size(), 0u) << entry.path();
  }
}

}  // namespace
