#pragma once
// Reading linetype definition files (.lin). The reader never fails as a
// whole: it skips what it cannot use, says why in a bounded problem list and
// returns every linetype it could read.

#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "doc/linetype.hpp"

namespace tessary::doc {

struct LinFile {
  std::vector<Linetype> linetypes;    // in the order of their pattern lines
  std::vector<std::string> problems;  // filled through ReadProblems::report
};

// Reads the whole text of a linetype file.
LinFile read_lin_file(std::string_view text);

// The name and description of a "*NAME,description" line (the text after the
// "*"), or the problem that makes the header unusable. Shared with the
// hatch-pattern file reader.
std::expected<std::pair<std::string, std::string>, std::string> parse_definition_header(
    std::string_view text);

// The angle in radians of an A=, R= or U= option value: degrees unless it
// ends in "d", "g" (grads) or "r" (radians); none when refused.
std::optional<double> parse_text_rotation(std::string_view value);

// A trimmed field read as a whole as a finite decimal number ("5", ".5",
// "5.", "-1e3"); the words for infinity and not-a-number are refused.
std::optional<double> parse_file_number(std::string_view field);

}  // namespace tessary::doc
