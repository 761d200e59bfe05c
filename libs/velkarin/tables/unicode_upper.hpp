#pragma once
// Full Unicode upper-casing, as the library keys symbol-table records and
// registered classes: unconditional mappings only (no locale, no context),
// one character may become several ("ß" becomes "SS").

#include <string>
#include <string_view>

namespace velkarin {

// The upper case of a UTF-8 text. Bytes that are not valid UTF-8 are kept as
// they are, so two different inputs never collapse through a decoding error.
std::string unicode_upper(std::string_view text);

// ASCII folding only (A-Z equal a-z, every other byte exact, equal lengths):
// dictionary entry names, book-colour names and similar file-level names.
bool equals_ascii_case_insensitive(std::string_view a, std::string_view b);

// ASCII letters upper-cased, every other byte unchanged.
std::string ascii_upper(std::string_view text);

}  // namespace velkarin
