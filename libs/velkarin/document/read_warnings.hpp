#pragma once
// What a reader records instead of failing: plain warnings for people and
// structured diagnostics for programs. Both lists have hard caps, so a file
// that produces endless failures cannot grow them without bound.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velkarin {

enum class WarningKind : uint8_t { Info = 0, Notice = 1, Summary = 2, Error = 3 };

enum class ReadStage : uint8_t {
  FileHeader = 0,
  Classes = 1,
  Header = 2,
  Handles = 3,
  Objects = 4,
  Records = 5,
  Sections = 6,
};

inline constexpr size_t kMaxWarningChars = 2000;
inline constexpr size_t kMaxWarnings = 1000;
inline constexpr size_t kMaxDiagnostics = 999;  // plus the one limit entry
inline constexpr std::string_view kTruncationMarker = "\u2026 [message truncated]";
inline constexpr std::string_view kDiagnosticLimitCode = "diagnostic-limit-reached";
inline constexpr std::string_view kDiagnosticLimitMessage =
    "Additional reader diagnostics were omitted after the safety limit";

struct ReadWarning {
  std::string message;
  WarningKind kind = WarningKind::Info;
  bool operator==(const ReadWarning&) const = default;
};

struct ReadWarningList {
  std::vector<ReadWarning> entries;
  uint64_t omitted = 0;
  uint64_t omitted_errors = 0;
  bool operator==(const ReadWarningList&) const = default;
};

struct ReadDiagnostic {
  std::string code;
  ReadStage stage = ReadStage::Records;
  std::string message;
  std::optional<uint64_t> offset;
  std::optional<std::string> offset_unit;  // "file-byte" or "object-section-byte"
  std::optional<uint64_t> group_number;
  std::optional<uint64_t> line;  // the code line of a text DXF
  std::optional<uint64_t> handle;
  std::optional<std::string> object_type;
  std::optional<std::string> section;

  // Copies the code (never cut), cuts the message, leaves every location empty.
  static ReadDiagnostic make(std::string_view code, ReadStage stage, std::string message);
  bool operator==(const ReadDiagnostic&) const = default;
};

// At most 2000 characters (Unicode scalar values); a longer message keeps its
// first 2000 and gets the truncation marker.
std::string cut_reader_message(std::string message);

// Appends under the cap: the 1000th call stores the limit entry instead of its
// record, later calls store nothing.
void push_reader_diagnostic(std::vector<ReadDiagnostic>& list, ReadDiagnostic diagnostic);

// Appends under the cap of 1000 entries; beyond it only the counters move
// (saturating).
void push_warning(ReadWarningList& list, WarningKind kind, std::string message);
void push_warning_text(ReadWarningList& list, WarningKind kind, std::string_view message);

// Pushes every entry of `from` in order under the same cap and adds its
// omitted counts (saturating); `from` is left empty.
void append_warnings(ReadWarningList& list, ReadWarningList& from);

}  // namespace velkarin
