#include <string>
#include <system_error>
#include <vector>

#include <gtest/gtest.h>

#include "cli/front_end.hpp"

namespace {

using tessary::cli::CliIo;
using tessary::cli::CliState;

// Runs the front end with both streams captured; stdout can be made to fail.
struct Run {
  std::string out;
  std::string err;
  int status = 0;
  CliState state;
};

Run run(std::vector<std::string> args, std::error_code stdout_error = {}) {
  Run r;
  CliIo io;
  io.write_stdout = [&](std::string_view text) -> std::error_code {
    if (stdout_error) return stdout_error;
    r.out += text;
    return {};
  };
  io.write_stderr = [&](std::string_view text) { r.err += text; };
  r.status = tessary::cli::cli_main(args, io, r.state);
  if (r.state.exit_failure) r.status = 1;
  return r;
}

std::string usage_line() { return std::string(tessary::cli::usage_text()) + "\n"; }

TEST(CliFrontEnd, VersionLineOnStdoutWhateverFollows) {
  for (auto args :
       {std::vector<std::string>{"--version"}, {"-V"}, {"--version", "info", "--bogus"}}) {
    auto r = run(args);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "Omvane CAD 0.6.2\n");
    EXPECT_EQ(r.err, "");
  }
}

TEST(CliFrontEnd, UsageErrorOnStderrWithStatusOne) {
  const std::vector<std::vector<std::string>> cases = {
      {}, {"-h"}, {"--help"}, {"help"}, {"frobnicate"}, {"INFO"}, {"info"}, {"sample", "bracket"},
  };
  for (const auto& args : cases) {
    auto r = run(args);
    EXPECT_EQ(r.status, 1) << (args.empty() ? "" : args[0]);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, usage_line());
  }
}

TEST(CliFrontEnd, UsageTextHasNineteenLinesWithTheTenthEmpty) {
  const std::string text(tessary::cli::usage_text());
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t at; (at = text.find('\n', start)) != std::string::npos; start = at + 1) {
    lines.push_back(text.substr(start, at - start));
  }
  lines.push_back(text.substr(start));
  ASSERT_EQ(lines.size(), 19u);
  EXPECT_EQ(lines[0], "usage:");
  EXPECT_EQ(lines[9], "");
  EXPECT_TRUE(lines[18].ends_with("extents plus a 10% margin)."));
}

TEST(CliFrontEnd, OptionGuardNamesSubcommandAndOption) {
  struct Case {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{"info", "a.dxf", "--json"}, "info: unknown option --json\n"},
      {{"commands", "--x"}, "commands: unknown option --x\n"},
      {{"perf", "--"}, "perf: unknown option --\n"},
      {{"sample", "--kind", "bracket", "out.png"}, "sample: unknown option --kind\n"},
  };
  for (const auto& c : cases) {
    auto r = run(c.args);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, c.message);
    EXPECT_EQ(r.out, "");
  }
}

TEST(CliFrontEnd, SubcommandNotYetBuiltSaysSoAndFails) {
  for (auto word : {"convert", "run", "commands", "mcp", "perf"}) {
    std::vector<std::string> args{word, "a.dxf", "b.dxf"};
    auto r = run(args);
    EXPECT_EQ(r.status, 1) << word;
    EXPECT_NE(r.err.find("not available"), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
  }
}

TEST(CliFrontEnd, FailedStdoutWriteIsReportedOnceAndFailsTheRun) {
  auto full = run({"--version"}, std::make_error_code(std::errc::no_space_on_device));
  EXPECT_EQ(full.status, 1);
  EXPECT_EQ(full.err.rfind("tessary-cli: can't write to stdout: ", 0), 0u) << full.err;
  EXPECT_EQ(full.err.find('\n'), full.err.size() - 1);

  auto pipe = run({"--version"}, std::make_error_code(std::errc::broken_pipe));
  EXPECT_EQ(pipe.status, 0);
  EXPECT_EQ(pipe.err, "");
  EXPECT_TRUE(pipe.state.stdout_failed);
}

}  // namespace
