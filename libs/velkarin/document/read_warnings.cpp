#include "velkarin/document/read_warnings.hpp"

#include <limits>

namespace velkarin {

namespace {

uint64_t saturating_increment(uint64_t value) {
  return value == std::numeric_limits<uint64_t>::max() ? value : value + 1;
}

// The length of the well-formed UTF-8 sequence at text[i], or 0.
size_t sequence_length(const std::string& text, size_t i) {
  const auto b = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = b(i);
  size_t length = 0;
  uint32_t cp = 0;
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) {
    length = 2;
    cp = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3;
    cp = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4;
    cp = lead & 0x07;
  } else {
    return 0;
  }
  if (i + length > text.size()) return 0;
  for (size_t k = 1; k < length; ++k) {
    if ((b(i + k) & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (b(i + k) & 0x3F);
  }
  static constexpr uint32_t kMinimum[] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < kMinimum[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return length;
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
    const size_t length = sequence_length(message, i);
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
