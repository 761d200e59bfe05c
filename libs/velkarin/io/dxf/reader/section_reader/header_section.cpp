// The HEADER section: the drawing's version, its code page and its handle
// seed, and the code page the rest of the file is decoded in. Variables not
// read here are skipped.

#include "velkarin/document/document.hpp"
#include "velkarin/io/dxf/reader/section_reader.hpp"
#include "velkarin/text/number_text.hpp"

namespace velkarin {

namespace {

// The value group of a variable: none at the end of the input. A group 0
// is structure, never a value: it is given back.
std::expected<std::optional<DxfPair>, Error> variable_value(DxfPairReader& reader) {
  auto next = reader.read_pair();
  if (!next || !*next) return next;
  if ((*next)->code == 0) {
    reader.push_back(std::move(**next));
    return std::optional<DxfPair>();
  }
  return next;
}

// A page that means UTF-8 text is no code page for the stream to decode in.
void use_code_page(DxfPairReader& reader, std::string_view name) {
  const CodePage page = CodePage::from_name(name);
  if (page.kind != CodePage::Kind::Utf8) reader.set_code_page(page);
}

}  // namespace

std::expected<void, Error> SectionReader::read_header_section(Document& document) {
  bool code_page_named = false;
  while (true) {
    auto next = reader.read_pair();
    if (!next) return std::unexpected(std::move(next.error()));
    if (!*next || is_section_end(**next)) return {};
    DxfPair& pair = **next;
    if (is_section_boundary(pair)) {
      reader.push_back(std::move(pair));
      return {};
    }
    if (pair.code != 9) continue;
    const std::string name(pair.text());
    if (name != "$ACADVER" && name != "$DWGCODEPAGE" && name != "$HANDSEED") continue;
    auto value = variable_value(reader);
    if (!value) return std::unexpected(std::move(value.error()));
    if (!*value) continue;
    const std::string_view text = (*value)->text();
    if (name == "$ACADVER") {
      document.version = dwg_version_from_code(text).value_or(DwgVersion::Unknown);
      if (document.version >= DwgVersion::AC1021) {
        reader.set_code_page(CodePage::utf8());
      } else if (code_page_named) {
        use_code_page(reader, document.header.dwgcodepage);
      }
    } else if (name == "$DWGCODEPAGE") {
      document.header.dwgcodepage = std::string(text);
      if (document.version < DwgVersion::AC1021) use_code_page(reader, text);
      code_page_named = true;
    } else if (const auto seed = parse_hex_u64_untrimmed(text)) {
      document.header.handseed = *seed;
    }
  }
}

// The sections below are skipped whole until their readers arrive.

std::expected<void, Error> SectionReader::read_classes_section(Document&) { return skip_section(); }

std::expected<void, Error> SectionReader::read_blocks_section(Document&) { return skip_section(); }

}  // namespace velkarin
