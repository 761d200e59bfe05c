#pragma once
// The drawing properties a DWG file keeps beside its records: the summary
// texts with custom properties, and the preview picture.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace velkarin {

struct SummaryInfo {
  std::string title;
  std::string subject;
  std::string author;
  std::string keywords;
  std::string comments;
  std::string last_saved_by;
  std::string revision_number;
  std::string hyperlink_base;
  std::vector<std::pair<std::string, std::string>> custom;
  bool operator==(const SummaryInfo&) const = default;
};

// Kind 0 bitmap, 1 metafile, 2 PNG.
struct DwgPreview {
  uint8_t kind = 0;
  std::vector<uint8_t> bytes;
  bool operator==(const DwgPreview&) const = default;
};

}  // namespace velkarin
