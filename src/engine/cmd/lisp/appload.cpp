#include "engine/cmd/lisp/appload.hpp"

#include <array>

#include <nlohmann/json.hpp>

#include "color/white_space.hpp"
#include "doc/unicode_text.hpp"
#include "engine/cmd/file/base64.hpp"
#include "engine/json_args.hpp"
#include "engine/lisp/files.hpp"
#include "engine/lisp_api.hpp"
#include "engine/session.hpp"

namespace tessary::engine::cmd {
namespace {

std::string inline_name(const nlohmann::json& args) {
  return std::string(arg_str(args, "name").value_or("untitled.lsp"));
}

CommandError unreadable(std::string_view path) {
  return CommandError::invalid_params("appload", std::string(path) + ": can't read the file");
}

class AppLoadCommand : public Command {
 public:
  std::string_view name() const override { return "APPLOAD"; }
  Prompt prompt(const Session&) const override {
    return Prompt{.message = "Enter name of LISP file to load", .accepts_text = true};
  }
  StepResult input(Session& session, InputEvent event) override {
    if (std::holds_alternative<input::Enter>(event) || std::holds_alternative<input::Cancel>(event))
      return Outcome::Cancelled;
    const auto* typed = std::get_if<input::Text>(&event);
    if (!typed) return Outcome::Continue;
    std::string_view path = color::trim_white_space(typed->text);
    while (path.starts_with('"')) path.remove_prefix(1);
    while (path.ends_with('"')) path.remove_suffix(1);
    if (path.empty()) return Outcome::Cancelled;
    auto text = lisp::read_text_file(std::string(path));
    if (!text) {
      session.print(unreadable(path).detail());
      return Outcome::Done;
    }
    if (auto ran = session.load_lisp_file(path, std::move(*text), false); !ran)
      session.print(ran.error().text());
    return Outcome::Done;
  }
};

constexpr std::array<std::string_view, 2> kMenu{"Tools", "Load Application..."};
constexpr std::array<std::string_view, 1> kAliases{"ap"};

}  // namespace

std::expected<AppLoadSource, CommandError> appload_source(const nlohmann::json& args) {
  if (auto text = arg_str(args, "text"))
    return AppLoadSource{inline_name(args), std::string(*text)};
  if (auto data = arg_str(args, "data")) {
    auto bytes = base64_decode(*data);
    if (!bytes) return std::unexpected(CommandError::invalid_params("appload", "invalid base64"));
    return AppLoadSource{inline_name(args),
                         doc::valid_utf8(std::string(bytes->begin(), bytes->end()))};
  }
  if (auto path = arg_str(args, "path")) {
    auto text = lisp::read_text_file(std::string(*path));
    if (!text) return std::unexpected(unreadable(*path));
    return AppLoadSource{std::string(*path), std::move(*text)};
  }
  return std::unexpected(CommandError::invalid_params(
      "appload", "`path`, or `name` with `data` (base64) or `text`, is required"));
}

std::expected<nlohmann::json, CommandError> appload_tool(Session& session,
                                                         const nlohmann::json& args) {
  auto source = appload_source(args);
  if (!source) return std::unexpected(source.error());
  const size_t start = session.history.size();
  auto ran = session.load_lisp_file(source->name, std::move(source->text), true);
  if (!ran) return std::unexpected(ran.error());
  return lisp_result_json(session, *ran, start);
}

const CommandSpec& appload_row() {
  static const CommandSpec row{
      .id = "appload",
      .title = "Load Application...",
      .menu = kMenu,
      .aliases = kAliases,
      .usage = kAppLoadUsage,
      .constructor = [](Session&) -> std::expected<std::unique_ptr<Command>, CommandError> {
        return std::make_unique<AppLoadCommand>();
      },
      .available = requires_document,
      .api = appload_tool,
  };
  return row;
}

}  // namespace tessary::engine::cmd
