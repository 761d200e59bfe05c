#include <csignal>
#include <string>
#include <vector>

#include "cli/front_end.hpp"

int main(int argc, char** argv) {
  // A reader that goes away must surface as EPIPE on write, not kill us.
  std::signal(SIGPIPE, SIG_IGN);
  std::vector<std::string> args(argv + 1, argv + argc);
  auto io = tessary::cli::process_io();
  tessary::cli::CliState state;
  const int status = tessary::cli::cli_main(args, io, state);
  return state.exit_failure ? 1 : status;
}
