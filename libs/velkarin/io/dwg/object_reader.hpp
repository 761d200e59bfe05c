#pragma once
// The document builder over the objects section. Decoding the records into
// the document is its work, which this build does not have yet; the builder
// here reports every record as skipped.

#include <cstdint>
#include <expected>
#include <vector>

#include "velkarin/document/document.hpp"
#include "velkarin/document/read_warnings.hpp"
#include "velkarin/dwg_version.hpp"
#include "velkarin/error.hpp"
#include "velkarin/io/dwg/dwg_reader.hpp"
#include "velkarin/io/dwg/dwg_stream_readers/object_reader.hpp"
#include "velkarin/io/dwg/handles_section.hpp"
#include "velkarin/io/dxf/code_page.hpp"

namespace velkarin {

struct DwgBuildFindings {
  ReadWarningList log;
  std::vector<ReadDiagnostic> diagnostics;
  uint64_t records_processed = 0;
  uint64_t records_skipped = 0;
};

struct DwgDocumentBuilder {
  ObjectReader reader;
  bool failsafe = true;
  DwgProgressObserver progress;

  void set_progress(DwgProgressObserver observer) { progress = std::move(observer); }
  DwgBuildFindings build(Document& document) &&;
};

}  // namespace velkarin
