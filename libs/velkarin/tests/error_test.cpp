#include "velkarin/error.hpp"

#include <gtest/gtest.h>

namespace velkarin {
namespace {

struct MessageCase {
  Error error;
  std::string text;
};

TEST(Error, MessagesMatchTheTable) {
  const MessageCase cases[] = {
      {Error::invalid_handle(31), "Invalid handle: 0x1F"},
      {Error::object_not_found(255), "Object not found: handle 0xFF"},
      {Error::checksum_mismatch(49345, 0), "CRC checksum mismatch: expected 0xC0C1, got 0x0"},
      {Error::invalid_dxf_code(-5), "Invalid DXF code: -5"},
      {Error::unsupported_version("AC1012"), "Unsupported CAD version: \"AC1012\""},
      {Error::custom("Unknown"), "Unknown"},
      {Error::custom(""), ""},
      {Error::parse(""), "Parse error: "},
      {Error::compression("x"), "Compression error: x"},
      {Error::invalid_entity_type("FOO"), "Invalid entity type: FOO"},
      {Error::invalid_header("h"), "Invalid file header: h"},
      {Error::invalid_format("f"), "Invalid file format: f"},
      {Error::invalid_sentinel("s"), "Invalid sentinel: s"},
      {Error::decompression("d"), "Decompression error: d"},
      {Error::decryption("c"), "Decryption error: c"},
      {Error::encoding("e"), "Encoding error: e"},
      {Error::not_implemented("n"), "Not implemented: n"},
      {Error::io(2, "No such file or directory"),
       "IO error: No such file or directory (os error 2)"},
      {Error::io(0, "stream closed"), "IO error: stream closed"},
      {Error::invalid_handle(0xFFFFFFFFFFFFFFFFull), "Invalid handle: 0xFFFFFFFFFFFFFFFF"},
      {Error::invalid_handle(0), "Invalid handle: 0x0"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.error.message(), c.text);
    EXPECT_EQ(fmt::format("{}", c.error), c.text);
  }
}

TEST(Error, UnsupportedVersionEscapesItsText) {
  EXPECT_EQ(Error::unsupported_version("a\"b\\c\td\r\n").message(),
            "Unsupported CAD version: \"a\\\"b\\\\c\\td\\r\\n\"");
  EXPECT_EQ(Error::unsupported_version(std::string("x\0y", 3)).message(),
            "Unsupported CAD version: \"x\\0y\"");
  EXPECT_EQ(Error::unsupported_version("\x01\x7f").message(),
            "Unsupported CAD version: \"\\u{1}\\u{7f}\"");
  // Printable non-ASCII text stays as it is.
  EXPECT_EQ(Error::unsupported_version("Straße").message(), "Unsupported CAD version: \"Straße\"");
}

TEST(Error, KindsFollowTheFixedOrder) {
  EXPECT_EQ(Error::io(0, "").kind(), ErrorKind::Io);
  EXPECT_EQ(Error::checksum_mismatch(1, 2).kind(), ErrorKind::ChecksumMismatch);
  EXPECT_EQ(static_cast<int>(Error::custom("").kind()), 16);
  EXPECT_EQ(static_cast<int>(Error::invalid_sentinel("").kind()), 11);
}

TEST(Error, DiagnosticFormShowsKindAndPayload) {
  EXPECT_EQ(Error::invalid_dxf_code(-5).diagnostic(), "InvalidDxfCode(-5)");
  EXPECT_EQ(Error::invalid_handle(1ull << 63).diagnostic(), "InvalidHandle(9223372036854775808)");
  EXPECT_EQ(Error::object_not_found(255).diagnostic(Error::IntegerStyle::LowerHex),
            "ObjectNotFound(ff)");
  EXPECT_EQ(fmt::format("{:X?}", Error::object_not_found(255)), "ObjectNotFound(FF)");
  EXPECT_EQ(Error::custom("").diagnostic(), "Custom(\"\")");
  EXPECT_EQ(fmt::format("{:?}", Error::parse("a\"b")), "Parse(\"a\\\"b\")");
  EXPECT_EQ(Error::checksum_mismatch(1, 2).diagnostic(),
            "ChecksumMismatch { expected: 1, actual: 2 }");
  EXPECT_EQ(fmt::format("{:#?}", Error::checksum_mismatch(1, 2)),
            "ChecksumMismatch {\n    expected: 1,\n    actual: 2,\n}");
  EXPECT_EQ(Error::io(2, "gone").diagnostic(), "Io(IoError { os_code: 2, message: \"gone\" })");
}

TEST(Error, CopiesOwnTheirText) {
  Error a = Error::parse("abc");
  Error b = a;
  a = Error::custom("other");
  EXPECT_EQ(b.message(), "Parse error: abc");
  EXPECT_NE(a, b);
}

}  // namespace
}  // namespace velkarin
