#include "cli/info_command.hpp"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <system_error>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/drawing_inspect.hpp"
#include "engine/session.hpp"
#include "io/dxf_read/read_dxf.hpp"

namespace tessary::cli {
namespace {

// Drawings larger than this are refused before they are read.
constexpr uintmax_t kMaxDrawingBytes = uintmax_t{512} << 20;

std::expected<std::string, std::string> read_drawing_file(const std::string& path) {
  std::error_code ec;
  const auto status = std::filesystem::status(path, ec);
  if (ec) return std::unexpected(fmt::format("{}: {}", path, ec.message()));
  if (!std::filesystem::is_regular_file(status))
    return std::unexpected(fmt::format("{}: not a regular file", path));
  const uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec) return std::unexpected(fmt::format("{}: {}", path, ec.message()));
  if (size > kMaxDrawingBytes)
    return std::unexpected(
        fmt::format("{}: the file is larger than the 512 MiB Tessary reads", path));
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::unexpected(fmt::format("{}: {}", path, std::strerror(errno)));
  std::string bytes(static_cast<size_t>(size), '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(size));
  bytes.resize(static_cast<size_t>(in.gcount()));
  return bytes;
}

}  // namespace

std::optional<std::string> cli_info(std::string_view path_view, CliIo& io, CliState& state) {
  const std::string path(path_view);
  const auto bytes = read_drawing_file(path);
  if (!bytes) return bytes.error();
  auto imported = io::read_dxf(*bytes);
  if (!imported) return fmt::format("{}: {}", path, imported.error());
  for (const auto& warning : imported->warnings)
    io.write_stderr(fmt::format("{}: {}\n", path, warning));

  engine::Session session;
  const std::string title = std::filesystem::path(path).filename().string();
  session.documents.push_back(engine::OpenDocument::create(
      std::make_shared<doc::Document>(std::move(imported->drawing)), title, path));
  session.documents.back().reader_warnings = std::move(imported->warnings);
  session.active_document = session.documents.size() - 1;
  const auto summary = engine::drawing_inspect(session, false, 200);
  if (!summary) return summary.error().text();
  write_stdout(summary->dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n", io,
               state);
  return std::nullopt;
}

}  // namespace tessary::cli
