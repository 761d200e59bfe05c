#include "engine/drawing_inspect.hpp"

#include <algorithm>
#include <map>

#include <nlohmann/json.hpp>

#include "doc/json/entity_json.hpp"
#include "doc/space_extents.hpp"
#include "engine/session.hpp"

namespace tessary::engine {
namespace {

using Json = nlohmann::json;

Json transparency_json(const doc::Transparency& t) {
  switch (t.kind()) {
    case doc::Transparency::Kind::ByLayer:
      return "ByLayer";
    case doc::Transparency::Kind::ByBlock:
      return "ByBlock";
    case doc::Transparency::Kind::Percent:
      return std::get<doc::Transparency::Percent>(t.value).value;
  }
  return nullptr;
}

Json entity_summary(const doc::Entity& e) {
  Json o = Json::object();
  o["handle"] = e.handle.to_hex();
  o["type"] = e.display_name();
  o["layer"] = e.props.layer.str();
  o["color"] = e.props.color.to_text();
  o["transparency"] = transparency_json(e.props.transparency);
  o["geometry"] = json::entity_kind_to_json(e.kind);
  return o;
}

Json finite_or_null(double v) { return std::isfinite(v) ? Json(v) : Json(nullptr); }

}  // namespace

std::expected<nlohmann::json, CommandError> drawing_inspect(const Session& session, bool entities,
                                                            uint64_t limit) {
  const OpenDocument* open = session.active();
  if (!open) return std::unexpected(CommandError::no_active_document());
  const doc::Document& d = *open->drawing;
  const std::string space_name = open->current_layout.value_or("Model");
  const doc::SpaceRef space_ref =
      open->current_layout ? doc::SpaceRef::paper(*open->current_layout) : doc::SpaceRef::model();
  const doc::EntitySpace* space = d.space_by_ref(space_ref);

  Json o = Json::object();
  o["title"] = open->name;
  o["path"] = open->path ? Json(*open->path) : Json(nullptr);
  o["dirty"] = open->is_modified();
  o["blockEditor"] = nullptr;
  o["space"] = space_name;
  uint64_t total = d.model_space.count();
  for (const auto& l : d.layouts) total += l.space.count();
  o["entityCount"] = total;

  std::map<std::string, uint64_t> counts;
  if (space)
    for (const auto& e : *space) ++counts[std::string(e->display_name())];
  o["counts"] = Json::object();
  for (const auto& [name, n] : counts) o["counts"][name] = n;

  const geom::Extents ext = doc::entity_extents_in_space(d, space_ref);
  if (ext.min.x > ext.max.x || ext.min.y > ext.max.y)
    o["extents"] = nullptr;
  else
    o["extents"] =
        Json::array({Json::array({finite_or_null(ext.min.x), finite_or_null(ext.min.y)}),
                     Json::array({finite_or_null(ext.max.x), finite_or_null(ext.max.y)})});

  Json layers = Json::array();
  for (const auto& l : d.layers)
    layers.push_back({{"name", l.name},
                      {"on", l.on},
                      {"frozen", l.frozen},
                      {"locked", l.locked},
                      {"color", l.color.to_text()},
                      {"linetype", l.linetype}});
  o["layers"] = std::move(layers);
  const auto* clayer = d.header.get("CLAYER");
  o["currentLayer"] = clayer && clayer->kind() == doc::HeaderValue::Kind::Text
                          ? std::get<std::string>(clayer->value)
                          : std::string("0");
  const auto names = [](const auto& list) {
    Json out = Json::array();
    for (const auto& item : list) out.push_back(item.name);
    return out;
  };
  o["linetypes"] = names(d.linetypes);
  o["textStyles"] = names(d.text_styles);
  o["dimStyles"] = names(d.dim_styles);
  Json blocks = Json::array();
  for (const auto& [name, block] : d.blocks)
    if (!name.starts_with('*')) blocks.push_back(name);
  o["blocks"] = std::move(blocks);
  o["layouts"] = names(d.layouts);
  Json selection = Json::array();
  for (const auto h : open->selection) selection.push_back(h.to_hex());
  o["selection"] = std::move(selection);
  Json undo = Json::array();
  const auto& steps = open->undo.undo_list;
  for (auto it = steps.rbegin(); it != steps.rend() && undo.size() < 20; ++it)
    undo.push_back(it->name);
  o["undo"] = std::move(undo);
  const ViewSpec view = Session::current_view(*open);
  o["view"] = {
      {"center", Json::array({finite_or_null(view.centre.x), finite_or_null(view.centre.y)})},
      {"height", finite_or_null(view.height)}};
  uint64_t skipped = 0;
  Json sections = Json::object();
  for (const auto& [name, n] : d.skipped_records) {
    skipped += n;
    sections[name] = n;
  }
  o["skipped"] = {{"count", skipped}, {"sections", std::move(sections)}};
  if (entities && space) {
    Json list = Json::array();
    for (const auto& e : *space) {
      if (list.size() >= limit) break;
      list.push_back(entity_summary(*e));
    }
    o["entities"] = std::move(list);
  }
  return o;
}

}  // namespace tessary::engine
