#include "velkarin/io/dwg/object_reader.hpp"

#include <fmt/format.h>

namespace velkarin {

std::expected<ObjectReader, Error> ObjectReader::make(std::vector<uint8_t> bytes,
                                                      DwgVersion version, ObjectMap object_map,
                                                      CodePage code_page) {
  if (version == DwgVersion::Unknown) return std::unexpected(Error::unsupported_version("Unknown"));
  return ObjectReader{std::move(bytes), version, std::move(object_map), code_page};
}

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
