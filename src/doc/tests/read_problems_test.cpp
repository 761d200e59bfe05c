#include "doc/read_problems.hpp"

#include <gtest/gtest.h>

namespace tessary::doc {
namespace {

TEST(ReadProblems, ListsHundredThenClosesOnceThenStaysFull) {
  std::vector<std::string> problems;
  for (std::uint64_t line = 1; line <= 100; ++line) {
    ReadProblems::report(problems, line, "line too long; skipped");
  }
  ASSERT_EQ(problems.size(), 100u);
  EXPECT_EQ(problems.front(), "line 1: line too long; skipped");
  EXPECT_EQ(problems.back(), "line 100: line too long; skipped");

  ReadProblems::report(problems, 101, "bad dash");
  ASSERT_EQ(problems.size(), 101u);
  EXPECT_EQ(problems.back(), "more problems not listed");

  ReadProblems::report(problems, 102, "bad dash");
  ReadProblems::report(problems, 103, "bad dash");
  EXPECT_EQ(problems.size(), 101u);
  EXPECT_EQ(problems.back(), "more problems not listed");
}

TEST(ReadProblems, KeepsMessageTextUnchanged) {
  std::vector<std::string> problems;
  ReadProblems::report(problems, 12, "line too long; skipped");
  ReadProblems::report(problems, 7, "expected: a number\nfound: x");
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_EQ(problems[0], "line 12: line too long; skipped");
  EXPECT_EQ(problems[1], "line 7: expected: a number\nfound: x");
}

}  // namespace
}  // namespace tessary::doc
