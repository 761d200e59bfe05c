#pragma once
// The entry of tessary-cli: one invocation runs one subcommand and ends with
// status 0 or 1. Output goes through CliIo so that tests can watch both
// streams and make standard output fail on purpose.

#include <functional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace tessary::cli {

struct CliIo {
  // Writes one whole piece of output (a JSON document, the version line);
  // returns the error of a failed write, or an empty error_code.
  std::function<std::error_code(std::string_view)> write_stdout;
  std::function<void(std::string_view)> write_stderr;
};

// Process-wide state of one run; never cleared once set.
struct CliState {
  bool stdout_failed = false;
  bool exit_failure = false;
};

// The 19-line usage text, without a final line feed.
std::string_view usage_text();

// The version line without its line feed: "Omvane CAD <version>".
std::string version_line();

// Runs the subcommand chosen by args[0] (args excludes the program name).
// Returns 0 or 1; the process status is 1 when state.exit_failure is set.
int cli_main(const std::vector<std::string>& args, CliIo& io, CliState& state);

// Writes to standard output unless an earlier write failed; a failure is
// reported once (a broken pipe silently) and marks the run as failed.
void write_stdout(std::string_view text, CliIo& io, CliState& state);
void report_stdout_error(std::error_code error, CliIo& io, CliState& state);

// CliIo over the process's own standard output and standard error.
CliIo process_io();

}  // namespace tessary::cli
