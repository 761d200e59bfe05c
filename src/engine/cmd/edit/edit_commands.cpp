#include "engine/cmd/edit/edit_commands.hpp"

#include <array>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/cmd/edit/select_commands.hpp"
#include "engine/cmd/edit/undo_commands.hpp"
#include "engine/cmd/edit/undo_prompts.hpp"

namespace tessary::engine::cmd {
namespace {

constexpr std::array<std::string_view, 2> kMenuUndo{"Edit", "Undo"};
constexpr std::array<std::string_view, 2> kMenuRedo{"Edit", "Redo"};
constexpr std::array<std::string_view, 2> kMenuClear{"Edit", "Clear"};
constexpr std::array<std::string_view, 2> kMenuSelectAll{"Edit", "Select All"};
constexpr std::array<std::string_view, 1> kSelectAllAliases{"ai_selall"};

std::expected<std::unique_ptr<Command>, CommandError> make_undo(Session&) {
  return std::make_unique<UndoCommand>();
}
std::expected<std::unique_ptr<Command>, CommandError> make_mredo(Session&) {
  return std::make_unique<MredoCommand>();
}
std::expected<std::unique_ptr<Command>, CommandError> make_select(Session&) {
  return std::make_unique<SelectCommand>();
}

const std::array<CommandSpec, 8> kRows{{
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
     .constructor = make_undo,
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
     .constructor = make_mredo,
     .available = requires_document,
     .api = mredo_tool},
    {.shortcut = "Delete",
     .id = "erase.selection",
     .title = "Clear",
     .menu = kMenuClear,
     .usage = "{}",
     .available = requires_selection,
     .api = erase_selection_tool,
     .edits_drawing = true},
    {.shortcut = "Cmd+A",
     .id = "selectall",
     .title = "Select All",
     .menu = kMenuSelectAll,
     .aliases = kSelectAllAliases,
     .available = requires_document,
     .api = selectall_api},
    {.id = "ai_deselect",
     .title = "Deselect All",
     .usage = "{}",
     .available = requires_document,
     .api = ai_deselect_api},
    {.id = "select",
     .title = "Select",
     .usage = "{handles: [hex]} | {window: [[x,y],[x,y]], crossing?: bool} | {at: [x,y]} | "
              "{clear: true} | {add?: bool}",
     .constructor = make_select,
     .available = requires_document,
     .api = select_api},
}};

}  // namespace

std::span<const CommandSpec> edit_commands() { return kRows; }

}  // namespace tessary::engine::cmd
