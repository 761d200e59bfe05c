// The small sections the read driver decodes itself: template, preview
// block, summary information and the handles section.

#include <gtest/gtest.h>

#include <vector>

#include "velkarin/io/dwg/handles_section.hpp"
#include "velkarin/io/dwg/template_section.hpp"

namespace velkarin {
namespace {

using Bytes = std::vector<uint8_t>;

TEST(TemplateSection, MeasurementAndErrors) {
  struct Case {
    Bytes bytes;
    DwgVersion version;
    std::optional<int16_t> value;
    std::string error;
  };
  const Case cases[] = {
      {{0, 0, 1, 0}, DwgVersion::AC1015, 1, ""},
      {{2, 0, 'a', 'b', 0, 0}, DwgVersion::AC1018, 0, ""},
      {{2, 0, 'a', 0, 'b', 0, 1, 0}, DwgVersion::AC1021, 1, ""},
      {{1}, DwgVersion::AC1015, std::nullopt, "Invalid file format: Truncated Template length"},
      {{0xFF, 0xFF, 0, 0},
       DwgVersion::AC1015,
       std::nullopt,
       "Invalid file format: Negative Template description length"},
      {{2, 0, 'a', 'b', 0},
       DwgVersion::AC1015,
       std::nullopt,
       "Invalid file format: Truncated Template payload"},
      {{2, 0, 'a', 'b', 0, 0},
       DwgVersion::AC1021,
       std::nullopt,
       "Invalid file format: Truncated Template payload"},
      {{0, 0, 2, 0},
       DwgVersion::AC1015,
       std::nullopt,
       "Invalid file format: Invalid MEASUREMENT value: 2"},
  };
  for (const auto& c : cases) {
    auto r = read_template_section(c.bytes, c.version);
    if (c.value) {
      ASSERT_TRUE(r) << r.error().message();
      EXPECT_EQ(*r, *c.value);
    } else {
      ASSERT_FALSE(r);
      EXPECT_EQ(r.error().message(), c.error);
    }
  }
}

Bytes preview_block(std::vector<std::array<uint32_t, 3>> entries, size_t data_bytes) {
  Bytes b(std::begin(kPreviewStartSentinel), std::end(kPreviewStartSentinel));
  b.resize(20, 0);
  b.push_back(static_cast<uint8_t>(entries.size()));
  for (const auto& e : entries) {
    b.push_back(static_cast<uint8_t>(e[0]));
    for (uint32_t v : {e[1], e[2]})
      for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
  }
  const size_t data_at = b.size();
  b.resize(data_at + data_bytes);
  for (size_t i = 0; i < data_bytes; ++i) b[data_at + i] = static_cast<uint8_t>(i);
  return b;
}

TEST(PreviewBlock, FirstUsableImage) {
  const uint64_t base = 1000;
  // Entries: header (code 1, skipped), an empty bitmap, then a PNG of 4 bytes.
  const size_t data_at = 21 + 9 * 3;
  Bytes block = preview_block({{1, uint32_t(base + data_at), 2},
                               {2, uint32_t(base + data_at), 0},
                               {6, uint32_t(base + data_at + 2), 4}},
                              8);
  auto preview = read_dwg_preview(block, base);
  ASSERT_TRUE(preview);
  EXPECT_EQ(preview->kind, 2);
  EXPECT_EQ(preview->bytes, (Bytes{2, 3, 4, 5}));

  // An image starting before the block ends the search; one running past
  // the bytes is passed over; a wrong sentinel gives nothing.
  Bytes before = preview_block({{3, uint32_t(base - 1), 4}, {6, uint32_t(base + 30), 2}}, 8);
  EXPECT_FALSE(read_dwg_preview(before, base));
  Bytes past = preview_block({{3, uint32_t(base + 30), 400}}, 8);
  EXPECT_FALSE(read_dwg_preview(past, base));
  Bytes bad = block;
  bad[3] ^= 1;
  EXPECT_FALSE(read_dwg_preview(bad, base));
  EXPECT_FALSE(read_dwg_preview(Bytes(20, 0), base));
}

TEST(SummaryInfo, TextsInBothEncodings) {
  Bytes utf16;
  auto text16 = [&](std::u16string s) {
    utf16.push_back(static_cast<uint8_t>(s.size()));
    utf16.push_back(0);
    for (char16_t c : s) {
      utf16.push_back(static_cast<uint8_t>(c));
      utf16.push_back(static_cast<uint8_t>(c >> 8));
    }
  };
  text16(std::u16string(u"T\u00EDtulo\0", 7));
  for (int i = 0; i < 7; ++i) text16(u"");
  utf16.resize(utf16.size() + 24, 0);
  utf16.insert(utf16.end(), {2, 0});
  text16(u"k1");
  text16(u"v1");
  text16(u"");
  text16(u"");
  text16(u"never");
  text16(u"read");
  const SummaryInfo info = read_summary_info(utf16, true, CodePage::windows_1252());
  EXPECT_EQ(info.title, "T\u00EDtulo");
  ASSERT_EQ(info.custom.size(), 1u);
  EXPECT_EQ(info.custom[0], (std::pair<std::string, std::string>{"k1", "v1"}));

  Bytes cp{3, 0, 'A', 0xE9, 0};
  const SummaryInfo narrow = read_summary_info(cp, false, CodePage::windows_1252());
  EXPECT_EQ(narrow.title, "A\u00E9");
  EXPECT_TRUE(narrow.author.empty());
  EXPECT_TRUE(read_summary_info({}, true, CodePage::windows_1252()).title.empty());
}

TEST(HandlesSection, ChunksOfIncrements) {
  // Chunk 1: handle +1 at offset +10, handle +129 (two bytes) at -3;
  // chunk 2: handle +2 at +100 (two bytes); each followed by two check bytes.
  Bytes b{0x00, 0x07, 0x01, 0x0A, 0x81, 0x01, 0x43, 0xAA, 0xBB,
          0x00, 0x05, 0x02, 0xE4, 0x00, 0xCC, 0xDD, 0x00, 0x02};
  const ObjectMap map = read_handles_section(b);
  EXPECT_EQ(map, (ObjectMap{{1, 10}, {130, 7}, {2, 100}}));
  // A pair cut by its chunk's end ends that chunk.
  Bytes cut{0x00, 0x05, 0x01, 0x0A, 0x81, 0xAA, 0xBB, 0x00, 0x02};
  EXPECT_EQ(read_handles_section(cut), (ObjectMap{{1, 10}}));
  EXPECT_TRUE(read_handles_section(Bytes{0x00, 0x02}).empty());
  EXPECT_TRUE(read_handles_section(Bytes{0x09, 0x00, 1, 1}).empty());  // size over 2048
}

}  // namespace
}  // namespace velkarin
