#include "cli/front_end.hpp"

#include <cerrno>
#include <cstdio>
#include <optional>

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "cli/info_command.hpp"
#include "tessary_version.hpp"

namespace tessary::cli {
namespace {

constexpr std::string_view kUsage =
    "usage:\n"
    "  tessary-cli info FILE.dxf\n"
    "  tessary-cli convert IN.dxf OUT.(dxf|dwg|svg|png|pdf) [FRAMING]\n"
    "  tessary-cli run [FILE | --sample | --metric] [--script TEXT] [--script-file F.scr] "
    "[--cmd 'id {json}']... [--save OUT.dxf] [--export OUT.(png|svg|pdf)] [FRAMING]\n"
    "  tessary-cli commands [FILTER]\n"
    "  tessary-cli mcp [--connect HOST:PORT [--lazy] [--launch]]\n"
    "  tessary-cli perf [N | FILE]\n"
    "  tessary-cli sample (bracket|floorplan) OUT.(dxf|dwg|svg|png)\n"
    "  tessary-cli --version\n"
    "\n"
    "image framing (png 2400x1600, svg, pdf; always model space):\n"
    "  default                  convert: fit the drawing extents.\n"
    "                           run --export: the current view if the script/commands changed it\n"
    "                           (zoom, pan, view.set...), otherwise fit the drawing extents.\n"
    "  --window x0,y0,x1,y1     show this rectangle (drawing units, x0<x1, y0<y1), centred and\n"
    "                           scaled to fit the image without distortion.\n"
    "  --view extents           always fit the drawing extents.\n"
    "  --view current           the current view (as last set by zoom/pan/view.set; a freshly\n"
    "                           opened drawing's view is its extents plus a 10% margin).";

// A subcommand's result: nothing on success, else the one error text.
using Outcome = std::optional<std::string>;

// The subcommands with the option guard refuse any "--" argument before
// doing anything else, naming the subcommand and the option.
Outcome option_guard(std::string_view word, const std::vector<std::string>& args) {
  for (const auto& arg : args) {
    if (arg.starts_with("--")) {
      return fmt::format("{}: unknown option --{}", word, std::string_view(arg).substr(2));
    }
  }
  return std::nullopt;
}

Outcome not_built(std::string_view word) {
  return fmt::format("tessary-cli {}: this subcommand is not available in this build yet", word);
}

}  // namespace

std::string_view usage_text() { return kUsage; }

std::string version_line() { return fmt::format("{} {}", TESSARY_PRODUCT_NAME, TESSARY_VERSION); }

void report_stdout_error(std::error_code error, CliIo& io, CliState& state) {
  if (state.stdout_failed) return;
  state.stdout_failed = true;
  if (error == std::errc::broken_pipe) return;
  io.write_stderr(fmt::format("tessary-cli: can't write to stdout: {}\n", error.message()));
  state.exit_failure = true;
}

void write_stdout(std::string_view text, CliIo& io, CliState& state) {
  if (state.stdout_failed) return;
  if (auto error = io.write_stdout(text)) report_stdout_error(error, io, state);
}

int cli_main(const std::vector<std::string>& args, CliIo& io, CliState& state) {
  // The program writes its results on standard output: the engine's log
  // records go nowhere.
  spdlog::set_default_logger(std::make_shared<spdlog::logger>("tessary-cli"));
  Outcome outcome;
  if (args.empty()) {
    outcome = std::string(kUsage);
  } else {
    const std::string& word = args.front();
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    if (word == "--version" || word == "-V") {
      write_stdout(version_line() + "\n", io, state);
    } else if (word == "info" || word == "commands" || word == "perf" || word == "sample") {
      outcome = option_guard(word, rest);
      if (!outcome && (word == "info" && rest.empty())) outcome = std::string(kUsage);
      if (!outcome && (word == "sample" && rest.size() < 2)) outcome = std::string(kUsage);
      if (!outcome && word == "info") outcome = cli_info(rest.front(), io, state);
      if (!outcome && word != "info") outcome = not_built(word);
    } else if (word == "convert" || word == "run" || word == "mcp") {
      outcome = not_built(word);
    } else {
      outcome = std::string(kUsage);
    }
  }
  if (outcome) {
    io.write_stderr(*outcome + "\n");
    return 1;
  }
  return 0;
}

CliIo process_io() {
  CliIo io;
  io.write_stdout = [](std::string_view text) -> std::error_code {
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() ||
        std::fflush(stdout) != 0) {
      return std::error_code(errno, std::generic_category());
    }
    return {};
  };
  io.write_stderr = [](std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fflush(stderr);
  };
  return io;
}

}  // namespace tessary::cli
