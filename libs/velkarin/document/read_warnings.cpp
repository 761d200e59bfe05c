#include "velkarin/document/read_warnings.hpp"
#include "velkarin/text/utf8.hpp"

#include <limits>

namespace velkarin {

namespace {

uint64_t saturating_increment(uint64_t value) {
  return value == std::numeric_limits<uint64_t>::max() ? value : value + 1;
}

}  // namespace

std::string cut_reader_message(std::string message) {
  // Characters are Unicode scalar values; a byte that is not part of a
  // well-formed sequence counts as one character, so broken input is capped
  // like any other.
  size_t chars = 0;
  size_t i = 0;
  while (i < message.size()) {
    if (chars == kMaxWarningChars) {
      message.resize(i);
      message += kTruncationMarker;
      return message;
    }
    char32_t code_point = 0;
    const size_t length = utf8_sequence(message, i, code_point);
    i += length == 0 ? 1 : length;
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

void append_warnings(ReadWarningList& list, ReadWarningList& from) {
  for (auto& entry : from.entries) push_warning(list, entry.kind, std::move(entry.message));
  const auto add = [](uint64_t a, uint64_t b) { return a + b < a ? UINT64_MAX : a + b; };
  list.omitted = add(list.omitted, from.omitted);
  list.omitted_errors = add(list.omitted_errors, from.omitted_errors);
  from = ReadWarningList{};
}

}  // namespace velkarin
