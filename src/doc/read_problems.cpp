#include "doc/read_problems.hpp"

#include <fmt/format.h>

namespace tessary::doc {

void ReadProblems::report(std::vector<std::string>& problems, std::uint64_t line,
                          std::string message) {
  if (problems.size() < kMaxListed) {
    problems.push_back(fmt::format("line {}: {}", line, message));
  } else if (problems.size() == kMaxListed) {
    problems.emplace_back(kMoreProblems);
  }
}

}  // namespace tessary::doc
