// Storing the drawing a command or JSON call produced in its open drawing,
// refusing a result whose new or changed objects would get coordinates that
// are not finite.

#include "engine/session.hpp"
#include "engine/undo/finite_check.hpp"

namespace tessary::engine {
namespace {

std::optional<doc::Handle> first_nonfinite_result(const doc::Document& before,
                                                  const doc::Document& after) {
  if (auto bad = first_nonfinite_new_entity(after, &before.model_space, after.model_space))
    return bad;
  if (auto bad = first_nonfinite_in_layouts(before, after)) return bad;
  for (const auto& [name, block] : after.blocks) {
    auto earlier = before.blocks.find(name);
    const doc::EntitySpace* old =
        earlier == before.blocks.end() ? nullptr : &earlier->second.entities;
    if (auto bad = first_nonfinite_new_entity(after, old, block.entities)) return bad;
  }
  return std::nullopt;
}

}  // namespace

std::expected<void, CommandError> Session::commit_document(
    std::optional<uint64_t> document_id, const std::shared_ptr<const doc::Document>& drawing_before,
    const std::vector<doc::Handle>& selection_before, std::string_view command_id) {
  OpenDocument* doc = document_id ? document_by_id(*document_id) : active();
  if (!doc || !drawing_before || doc->drawing == drawing_before) return {};
  if (auto bad = first_nonfinite_result(*drawing_before, *doc->drawing)) {
    doc->drawing = drawing_before;
    doc->selection = selection_before;
    return std::unexpected(CommandError::invalid_params(
        command_id, "the result is too large: object " + bad->to_hex() +
                        " would get infinite or undefined coordinates. Nothing was changed"));
  }
  return {};
}

}  // namespace tessary::engine
