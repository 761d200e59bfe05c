#include "velkarin/document/read_warnings.hpp"

#include <limits>

namespace velkarin {

namespace {

uint64_t saturating_increment(uint64_t value) {
  return value == std::numeric_limits<uint64_t>::max() ? value : value + 1;
}

}  // namespace

std::string cut_reader_message(std::string message) {
  // Counting lead bytes counts scalar values in valid UTF-8; a stray
  // continuation byte in broken input is simply not counted as a character.
  size_t chars = 0;
  for (size_t i = 0; i < message.size(); ++i) {
    const auto c = static_cast<unsigned char>(message[i]);
    if ((c & 0xC0) == 0x80) continue;
    if (chars == kMaxWarningChars) {
      message.resize(i);
      message += kTruncationMarker;
      return message;
    }
    ++chars;
  }
  return message;
}

ReadDiagnostic ReadDiagnostic::make(std::string_view code, ReadStage stage, std::string message) {
  ReadDiagnostic d;
  d.code = std::string(code);
  d.stage = stage;
  d.message = cut_reader_message(std::move(message));
  return d;
}

void push_reader_diagnostic(std::vector<ReadDiagnostic>& list, ReadDiagnostic diagnostic) {
  if (list.size() < kMaxDiagnostics) {
    list.push_back(std::move(diagnostic));
  } else if (list.size() == kMaxDiagnostics) {
    list.push_back(ReadDiagnostic::make(kDiagnosticLimitCode, ReadStage::Records,
                                        std::string(kDiagnosticLimitMessage)));
  }
}

void push_warning(ReadWarningList& list, WarningKind kind, std::string message) {
  if (list.entries.size() < kMaxWarnings) {
    list.entries.push_back(ReadWarning{cut_reader_message(std::move(message)), kind});
    return;
  }
  list.omitted = saturating_increment(list.omitted);
  if (kind == WarningKind::Error) list.omitted_errors = saturating_increment(list.omitted_errors);
}

void push_warning_text(ReadWarningList& list, WarningKind kind, std::string_view message) {
  if (list.entries.size() < kMaxWarnings) {
    push_warning(list, kind, std::string(message));
    return;
  }
  push_warning(list, kind, std::string());
}

}  // namespace velkarin
