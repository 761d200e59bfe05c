#include "engine/catalogue.hpp"

#include <vector>

namespace tessary::engine {

std::span<const CommandSpec> command_catalogue() {
  // The command families contribute their rows here as they are built.
  static const std::vector<CommandSpec> rows;
  return rows;
}

const CommandSpec* find_command_spec(std::string_view id) {
  std::string lowered(id);
  for (char& c : lowered)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  for (const CommandSpec& row : command_catalogue())
    if (row.id == lowered) return &row;
  return nullptr;
}

}  // namespace tessary::engine
