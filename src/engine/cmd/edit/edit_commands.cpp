#include "engine/cmd/edit/edit_commands.hpp"

#include <array>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/cmd/edit/undo_commands.hpp"

namespace tessary::engine::cmd {
namespace {

constexpr std::array<std::string_view, 2> kMenuUndo{"Edit", "Undo"};
constexpr std::array<std::string_view, 2> kMenuRedo{"Edit", "Redo"};

const std::array<CommandSpec, 4> kRows{{
    {.shortcut = "Cmd+Z",
     .id = "u",
     .title = "Undo",
     .menu = kMenuUndo,
     .usage = "{}",
     .available = requires_document,
     .api = u_tool},
    {.id = "undo",
     .title = "Undo",
     .usage = "{count?: n} | {mode: mark|begin|end} | {mode: back, confirm?: bool (no mark: undo "
              "everything; default true)} | {mode: auto, on: bool} | {mode: control, control: "
              "all|none|one|combine|layer, on?: bool (combine/layer)}",
     .available = requires_document,
     .api = undo_tool},
    {.shortcut = "Cmd+Shift+Z",
     .id = "redo",
     .title = "Redo",
     .menu = kMenuRedo,
     .usage = "{count?: n}",
     .available = requires_document,
     .api = redo_tool},
    {.id = "mredo",
     .title = "Redo",
     .usage = "{count?: n} | {all: true}",
     .available = requires_document,
     .api = mredo_tool},
}};

}  // namespace

std::span<const CommandSpec> edit_commands() { return kRows; }

}  // namespace tessary::engine::cmd
