#pragma once
// The bounded list of problems that the linetype and hatch-pattern file
// readers collect while they skip bad lines.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tessary::doc {

struct ReadProblems {
  // Problems listed in full; one closing entry follows when more were found.
  static constexpr std::size_t kMaxListed = 100;
  static constexpr const char* kMoreProblems = "more problems not listed";

  // Appends "line N: message" while the list is short, then the closing
  // entry once, then nothing: a file full of junk cannot grow the list.
  static void report(std::vector<std::string>& problems, std::uint64_t line, std::string message);
};

}  // namespace tessary::doc
