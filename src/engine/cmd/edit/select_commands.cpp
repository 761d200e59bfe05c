#include "engine/cmd/edit/select_commands.hpp"

#include <cmath>

#include <nlohmann/json.hpp>

#include "color/white_space.hpp"
#include "doc/unicode_text.hpp"
#include "engine/json_args.hpp"
#include "engine/session.hpp"
#include "engine/spatial/selection.hpp"

namespace tessary::engine {
namespace {

// An array whose every element reads as a point; none otherwise.
std::optional<std::vector<geom::Vec2>> point_list(const nlohmann::json& args,
                                                  std::string_view name) {
  return points_arg(args, name);
}

nlohmann::json selection_result(const Session& session) {
  const std::vector<doc::Handle> current = session.selection();
  nlohmann::json handles = nlohmann::json::array();
  for (doc::Handle h : current) handles.push_back(h.to_hex());
  nlohmann::json result = nlohmann::json::object();
  result["selected"] = current.size();
  result["handles"] = std::move(handles);
  return result;
}

std::expected<std::reference_wrapper<const doc::Document>, CommandError> drawing_of(
    const Session& session) {
  const OpenDocument* doc = session.active();
  if (!doc) return std::unexpected(CommandError::no_active_document());
  return std::cref(*doc->drawing);
}

}  // namespace

std::expected<nlohmann::json, CommandError> select_api(Session& session,
                                                       const nlohmann::json& args) {
  if (args.is_object()) {
    if (auto clear = args.find("clear"); clear != args.end() && clear->is_boolean() && *clear) {
      session.set_selection({});
      return nlohmann::json{{"selected", 0}};
    }
  }
  const bool add = arg_bool_or(args, "add", false);
  const doc::SpaceRef space = session.input_space();

  std::optional<std::vector<doc::Handle>> found;
  if (auto window = point_list(args, "window")) {
    if (window->size() < 2)
      return std::unexpected(CommandError::invalid_params("select", "window needs 2 corners"));
    auto drawing = drawing_of(session);
    if (!drawing) return std::unexpected(drawing.error());
    const geom::Vec2 a = (*window)[0];
    const geom::Vec2 b = (*window)[1];
    geom::Extents box;
    box.min = {std::min(a.x, b.x), std::min(a.y, b.y)};
    box.max = {std::max(a.x, b.x), std::max(a.y, b.y)};
    found = select_by_window(drawing->get(), space, box, arg_bool_or(args, "crossing", false));
  } else if (auto at = point_arg(args, "at")) {
    const OpenDocument* doc = session.active();
    if (!doc) return std::unexpected(CommandError::no_active_document());
    double aperture = Session::current_view(*doc).height / std::max(session.viewport_height, 1.0) *
                      session.drafting.pickbox * 1.5;
    aperture = number_arg_or(args, "aperture", aperture);
    found.emplace();
    if (auto hit = pick_entity_at_point(*doc->drawing, space, *at, aperture))
      found->push_back(*hit);
  } else if (auto fence = point_list(args, "fence")) {
    auto drawing = drawing_of(session);
    if (!drawing) return std::unexpected(drawing.error());
    found = select_by_fence(drawing->get(), space, *fence);
  } else {
    auto handles = parse_handles_arg(session, args);
    if (!handles) return std::unexpected(handles.error());
    found = std::move(*handles);
  }

  std::vector<doc::Handle> next = add ? session.selection() : std::vector<doc::Handle>{};
  next.insert(next.end(), found->begin(), found->end());
  session.set_selection(std::move(next));
  return selection_result(session);
}

std::expected<nlohmann::json, CommandError> selectall_api(Session& session, const nlohmann::json&) {
  const OpenDocument* doc = session.active();
  if (!doc) return std::unexpected(CommandError::no_active_document());
  const doc::Document& drawing = *doc->drawing;
  std::vector<doc::Handle> all;
  if (const doc::EntitySpace* space = drawing.space_by_ref(session.input_space())) {
    for (const doc::SharedEntity& e : *space) {
      if (!drawing.is_entity_shown(*e)) continue;
      const doc::Layer* layer = drawing.layer_by_name(e->props.layer);
      if (layer && layer->locked) continue;
      all.push_back(e->handle);
    }
  }
  session.set_selection(std::move(all));
  return nlohmann::json{{"selected", session.selection().size()}};
}

std::expected<nlohmann::json, CommandError> ai_deselect_api(Session& session,
                                                            const nlohmann::json&) {
  session.set_selection({});
  return nlohmann::json{{"selected", 0}};
}

std::expected<nlohmann::json, CommandError> erase_selection_tool(Session& session,
                                                                 const nlohmann::json&) {
  std::vector<doc::Handle> handles = session.selection();
  std::erase_if(handles, [&](doc::Handle h) { return session.is_entity_locked(h); });
  if (!session.active()) return std::unexpected(CommandError::no_active_document());
  uint64_t erased = 0;
  if (!handles.empty()) {
    doc::Document& drawing = session.active()->drawing_mut();
    for (doc::Handle h : handles)
      if (drawing.take_entity(h)) ++erased;
  }
  session.set_selection({});
  return nlohmann::json{{"erased", erased}};
}

std::optional<std::vector<doc::Handle>> group_members_in_space(const doc::Document& drawing,
                                                               const doc::SpaceRef& space,
                                                               std::string_view name) {
  const std::string_view wanted = color::trim_white_space(name);
  const doc::Group* group = nullptr;
  for (const doc::Group& g : drawing.groups) {
    if (doc::ascii_iequals(g.name, wanted)) {
      group = &g;
      break;
    }
  }
  if (!group) return std::nullopt;
  const doc::EntitySpace* entities = drawing.space_by_ref(space);
  if (!entities) return std::nullopt;
  std::vector<doc::Handle> members;
  for (doc::Handle h : group->handles)
    if (const doc::SharedEntity* e = entities->find(h); e && drawing.is_entity_shown(**e))
      members.push_back(h);
  return members;
}

Prompt SelectCommand::prompt(const Session&) const { return selection_.prompt(); }

StepResult SelectCommand::input(Session& session, InputEvent event) {
  SelectionStep step = selection_.handle_input(session, event);
  if (std::holds_alternative<selection_step::Continue>(step)) return Outcome::Continue;
  return Outcome::Done;
}

}  // namespace tessary::engine
