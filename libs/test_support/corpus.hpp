#pragma once
// The real drawings the reader tests and benchmarks run over
// (TESSARY_CORPUS_DIR, defined for every test and benchmark program) and what
// a test does when they are missing: it skips on a developer's machine and
// fails when TESSARY_REQUIRE_CORPUS is set (CI sets it), so that a missing
// corpus never passes for a green run.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string_view>
#include <vector>

namespace tessary_test {

// Every regular file with the extension (".dwg", letter case as written)
// below the corpus folder or one of its subfolders, sorted by path; none
// when the folder is missing.
inline std::vector<std::filesystem::path> corpus_files(std::string_view extension,
                                                       std::string_view subfolder = {}) {
  namespace fs = std::filesystem;
  std::vector<fs::path> files;
  const fs::path root = fs::path(TESSARY_CORPUS_DIR) / subfolder;
  std::error_code error;
  if (!fs::is_directory(root, error)) return files;
  for (const auto& entry : fs::recursive_directory_iterator(root, error)) {
    if (entry.is_regular_file() && entry.path().extension() == extension)
      files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

// The whole content of a file; empty when it cannot be read.
inline std::vector<uint8_t> file_bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// Whether the run must have the corpus: TESSARY_REQUIRE_CORPUS set to
// anything but "" or "0".
inline bool corpus_required() {
  const char* value = std::getenv("TESSARY_REQUIRE_CORPUS");
  return value != nullptr && std::string_view(value) != "" && std::string_view(value) != "0";
}

}  // namespace tessary_test

// Ends the test when the corpus files it needs are missing: a failure when
// the corpus is required, else a skip. For test bodies (GoogleTest included).
#define TESSARY_CORPUS_MISSING_(what)                                            \
  do {                                                                           \
    if (::tessary_test::corpus_required()) {                                     \
      GTEST_FAIL() << what << " missing although TESSARY_REQUIRE_CORPUS is set"; \
    }                                                                            \
    GTEST_SKIP() << what << " not present";                                      \
  } while (false)

// `files`, a list from corpus_files, is empty.
#define TESSARY_EXPECT_CORPUS(files)                                                      \
  do {                                                                                    \
    if ((files).empty()) TESSARY_CORPUS_MISSING_("corpus folder " << TESSARY_CORPUS_DIR); \
  } while (false)

// The one corpus file at `path` does not exist.
#define TESSARY_EXPECT_CORPUS_FILE(path)                                                   \
  do {                                                                                     \
    if (!std::filesystem::exists(path)) TESSARY_CORPUS_MISSING_("corpus file " << (path)); \
  } while (false)
