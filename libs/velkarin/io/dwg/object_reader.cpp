#include "velkarin/io/dwg/object_reader.hpp"

#include <fmt/format.h>

namespace velkarin {

DwgBuildFindings DwgDocumentBuilder::build(Document&) && {
  // No record decoders yet: every listed record is skipped, with one
  // diagnostic saying why rather than one per record.
  DwgBuildFindings findings;
  findings.records_skipped = reader.object_map.size();
  if (findings.records_skipped == 0) return findings;
  const std::string message =
      Error::not_implemented(fmt::format("decoding of {} object records", findings.records_skipped))
          .message();
  push_warning(findings.log, WarningKind::Error, message);
  push_reader_diagnostic(findings.diagnostics,
                         ReadDiagnostic::make("record-decode-failed", ReadStage::Records, message));
  return findings;
}

}  // namespace velkarin
