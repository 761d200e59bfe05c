// The session's part of every selection prompt: picks and implied windows,
// the typed gestures (window, crossing, box, fence, polygons, group), the
// words Previous, Last, All and Single, and the group expansion of what
// they select. The command receives one selection, or the raw input when
// it is the command's own (Enter, Cancel, its keywords).

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include <fmt/format.h>

#include "color/white_space.hpp"
#include "engine/cmd/edit/select_commands.hpp"
#include "engine/session.hpp"
#include "engine/spatial/selection.hpp"
#include "engine/text_util.hpp"

namespace tessary::engine {
namespace {

using Routed = std::expected<std::optional<InputEvent>, CommandError>;

Routed nothing() { return std::optional<InputEvent>{}; }
Routed deliver(InputEvent event) { return std::optional<InputEvent>{std::move(event)}; }

const std::string* typed_text(const InputEvent& event) {
  if (const auto* k = std::get_if<input::Keyword>(&event)) return &k->keyword;
  if (const auto* t = std::get_if<input::Text>(&event)) return &t->text;
  return nullptr;
}

}  // namespace

std::vector<doc::Handle> Session::filter_selection(std::vector<doc::Handle> handles) const {
  const OpenDocument* doc = active();
  if (!(drafting.pickstyle & 1) || handles.empty() || !doc) return handles;
  if (active_command && (active_command->command->name() == "-group" ||
                         active_command->command->name() == "groupedit"))
    return handles;
  const doc::Document& drawing = *doc->drawing;
  if (std::none_of(drawing.groups.begin(), drawing.groups.end(),
                   [](const doc::Group& g) { return g.selectable; }))
    return handles;
  const doc::EntitySpace* space = drawing.space_by_ref(input_space());
  if (!space) return handles;

  std::unordered_map<doc::Handle, std::vector<size_t>> groups_of;
  for (size_t g = 0; g < drawing.groups.size(); ++g)
    if (drawing.groups[g].selectable)
      for (doc::Handle member : drawing.groups[g].handles) groups_of[member].push_back(g);
  std::unordered_set<doc::Handle> seen(handles.begin(), handles.end());
  std::unordered_set<size_t> done;
  const size_t given = handles.size();
  for (size_t i = 0; i < given; ++i) {
    auto found = groups_of.find(handles[i]);
    if (found == groups_of.end()) continue;
    for (size_t g : found->second) {
      if (!done.insert(g).second) continue;
      for (doc::Handle member : drawing.groups[g].handles) {
        const doc::SharedEntity* e = space->find(member);
        if (e && drawing.is_entity_shown(**e) && seen.insert(member).second)
          handles.push_back(member);
      }
    }
  }
  return handles;
}

Routed Session::selection_prompt_input(InputEvent event, const Prompt& prompt) {
  auto handles = [&](std::vector<doc::Handle> found) {
    return deliver(input::Selection{filter_selection(std::move(found))});
  };

  if (selection_input) {
    SelectionInput gesture = std::move(*selection_input);
    selection_input.reset();
    const std::string* text = typed_text(event);
    if (gesture.mode == SelectionMode::Group) {
      if (text) {
        const OpenDocument* doc = active();
        if (!doc) return std::unexpected(CommandError::no_active_document());
        if (auto members = group_members_in_space(*doc->drawing, input_space(), *text))
          return handles(std::move(*members));
        print_owned(fmt::format("No group named \"{}\".", trim_blanks(*text)));
        return nothing();
      }
      if (std::holds_alternative<input::Enter>(event)) return nothing();
      if (std::holds_alternative<input::Cancel>(event)) return deliver(std::move(event));
      print("Invalid group name.");
      selection_input = std::move(gesture);
      return nothing();
    }
    auto resolve = [&]() -> Routed {
      const OpenDocument* doc = active();
      if (!doc) return std::unexpected(CommandError::no_active_document());
      if (auto found = gesture.resolve(*doc->drawing, paper_space_layout_name()))
        return handles(std::move(*found));
      return nothing();
    };
    if (const auto* point = std::get_if<input::Point>(&event)) {
      if (gesture.take_point(point->point)) return resolve();
      selection_input = std::move(gesture);
      return nothing();
    }
    if (const auto* keyword = std::get_if<input::Keyword>(&event);
        keyword && keyword->keyword == "Undo") {
      gesture.undo_point();
      selection_input = std::move(gesture);
      return nothing();
    }
    if (std::holds_alternative<input::Enter>(event)) return resolve();
    if (std::holds_alternative<input::Selection>(event) ||
        std::holds_alternative<input::Cancel>(event))
      return deliver(std::move(event));
    print("Invalid point.");
    selection_input = std::move(gesture);
    return nothing();
  }

  if (const std::string* text = typed_text(event)) {
    if (auto gesture = SelectionInput::parse_keyword(*text)) {
      window_corner_state = 2;
      selection_input = std::move(*gesture);
      return nothing();
    }
    const std::string_view trimmed = color::trim_white_space(*text);
    for (const std::string& keyword : prompt.keywords)
      if (doc::ascii_iequals(keyword, trimmed)) return deliver(input::Keyword{keyword});
    const std::string word = ascii_lower(trimmed);
    if (word == "m" || word == "multiple" || word == "au" || word == "auto") return nothing();
    if (word == "si" || word == "single") {
      single_selection = true;
      return nothing();
    }
    const OpenDocument* doc = active();
    if (word == "p" || word == "previous") {
      if (!doc) return std::unexpected(CommandError::no_active_document());
      return handles(doc->previous_selection);
    }
    if (word == "l" || word == "last" || word == "all") {
      if (!doc) return std::unexpected(CommandError::no_active_document());
      const doc::Document& drawing = *doc->drawing;
      const doc::EntitySpace* space = drawing.space_by_ref(input_space());
      if (word == "all") {
        // Entities on frozen or off layers and hidden ones stay out of reach,
        // as they do for picks and windows.
        std::vector<doc::Handle> all;
        if (space)
          for (const doc::SharedEntity& e : *space)
            if (drawing.is_entity_shown(*e)) all.push_back(e->handle);
        return handles(std::move(all));
      }
      if (space && !space->empty())
        return handles({space->chunks().back()->entities.back()->handle});
    }
    return deliver(std::move(event));
  }

  if (const auto* point = std::get_if<input::Point>(&event)) {
    const OpenDocument* doc = active();
    if (!doc) return std::unexpected(CommandError::no_active_document());
    const double aperture = units_per_pixel() * std::max(drafting.pickbox, 1.0) * 1.5;
    const bool corner_pending = window_corner_state == 1;
    window_corner_state = 2;
    const doc::SpaceRef space = input_space();
    if (!corner_pending) {
      if (auto hit = pick_entity_at_point(*doc->drawing, space, point->point, aperture))
        return handles({*hit});
      window_corner = point->point;
      window_corner_state = 1;
      return nothing();
    }
    geom::Extents box;
    box.min = {std::min(window_corner.x, point->point.x),
               std::min(window_corner.y, point->point.y)};
    box.max = {std::max(window_corner.x, point->point.x),
               std::max(window_corner.y, point->point.y)};
    return handles(select_by_window(*doc->drawing, space, box, window_corner.x > point->point.x));
  }

  if (std::holds_alternative<input::Cancel>(event)) window_corner_state = 2;
  return deliver(std::move(event));
}

}  // namespace tessary::engine
