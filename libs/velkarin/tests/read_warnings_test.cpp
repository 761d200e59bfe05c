#include "velkarin/document/read_warnings.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <string_view>

namespace velkarin {
namespace {

// `count` copies of `c` followed by `tail`. Built by appending: g++ 12 warns
// falsely (array bounds) about a long temporary string joined with a literal.
std::string repeated(size_t count, char c, std::string_view tail) {
  std::string out(count, c);
  out += tail;
  return out;
}

size_t count_chars(const std::string& s) {
  size_t n = 0;
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n;
}

TEST(ReadWarnings, MessagesAreCutAtTwoThousandCharacters) {
  const std::string exact(2000, 'x');
  EXPECT_EQ(cut_reader_message(exact), exact);

  const std::string longer = repeated(2000, 'x', "y");
  const std::string cut = cut_reader_message(longer);
  EXPECT_EQ(cut, repeated(2000, 'x', "\u2026 [message truncated]"));
  EXPECT_EQ(count_chars(cut), 2021u);

  std::string wide;
  for (int i = 0; i < 2000; ++i) wide += "€";  // three bytes each
  EXPECT_EQ(cut_reader_message(wide), wide);
  const std::string cut_wide = cut_reader_message(wide + "€");
  EXPECT_EQ(cut_wide, wide + "\u2026 [message truncated]");
}

TEST(ReadWarnings, BrokenTextIsCappedToo) {
  // Bytes that are no well-formed UTF-8 count one character each.
  const std::string stray(5000, '\x80');
  const std::string cut = cut_reader_message(stray);
  EXPECT_EQ(cut, repeated(2000, '\x80', "\u2026 [message truncated]"));
  const std::string mixed = repeated(1999, 'a',
                                     "\xE2\x82"
                                     "b");
  EXPECT_EQ(cut_reader_message(mixed), repeated(1999, 'a', "\xE2\u2026 [message truncated]"));
}

TEST(ReadWarnings, DiagnosticListStopsAtTheLimitEntry) {
  std::vector<ReadDiagnostic> list;
  for (int i = 1; i <= 999; ++i) {
    push_reader_diagnostic(list,
                           ReadDiagnostic::make("record-decode-failed", ReadStage::Records, "m"));
  }
  ASSERT_EQ(list.size(), 999u);
  EXPECT_EQ(list.back().code, "record-decode-failed");
  push_reader_diagnostic(list,
                         ReadDiagnostic::make("record-decode-failed", ReadStage::Records, "m"));
  ASSERT_EQ(list.size(), 1000u);
  EXPECT_EQ(list.back().code, "diagnostic-limit-reached");
  EXPECT_EQ(list.back().stage, ReadStage::Records);
  EXPECT_EQ(list.back().message,
            "Additional reader diagnostics were omitted after the safety limit");
  EXPECT_FALSE(list.back().handle.has_value());
  for (int i = 0; i < 50; ++i) {
    push_reader_diagnostic(list, ReadDiagnostic::make("x", ReadStage::Sections, "m"));
  }
  EXPECT_EQ(list.size(), 1000u);
}

TEST(ReadWarnings, NewDiagnosticHasNoLocationAndAnUncutCode) {
  const std::string code(5000, 'c');
  const ReadDiagnostic d = ReadDiagnostic::make(code, ReadStage::Classes, std::string(3000, 'm'));
  EXPECT_EQ(d.code, code);
  EXPECT_EQ(count_chars(d.message), 2021u);
  EXPECT_FALSE(d.offset || d.offset_unit || d.group_number || d.handle || d.object_type ||
               d.section);
}

TEST(ReadWarnings, WarningListCountsWhatItDrops) {
  ReadWarningList list;
  for (int i = 0; i < 1000; ++i) push_warning(list, WarningKind::Info, "w");
  EXPECT_EQ(list.entries.size(), 1000u);
  push_warning(list, WarningKind::Info, "more");
  EXPECT_EQ(list.omitted, 1u);
  EXPECT_EQ(list.omitted_errors, 0u);
  push_warning_text(list, WarningKind::Error, "bad");
  EXPECT_EQ(list.omitted, 2u);
  EXPECT_EQ(list.omitted_errors, 1u);
  EXPECT_EQ(list.entries.size(), 1000u);

  list.omitted = std::numeric_limits<uint64_t>::max();
  list.omitted_errors = std::numeric_limits<uint64_t>::max();
  push_warning(list, WarningKind::Error, "x");
  EXPECT_EQ(list.omitted, std::numeric_limits<uint64_t>::max());
  EXPECT_EQ(list.omitted_errors, std::numeric_limits<uint64_t>::max());
}

TEST(ReadWarnings, WarningsKeepKindAndCutText) {
  ReadWarningList list;
  push_warning_text(list, WarningKind::Summary, "DWG build summary: 1 of 1");
  push_warning(list, WarningKind::Error, std::string(2500, 'e'));
  ASSERT_EQ(list.entries.size(), 2u);
  EXPECT_EQ(list.entries[0].kind, WarningKind::Summary);
  EXPECT_EQ(count_chars(list.entries[1].message), 2021u);
}

}  // namespace
}  // namespace velkarin
