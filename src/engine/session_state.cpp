// What the session shows outside the command line's history: the prompt
// line, the drafting settings with the drawing's snap and grid spacing, the
// snapshot the control interface reads, and the rubber band at the cursor.

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/session.hpp"
#include "engine/text_util.hpp"

namespace tessary::engine {
namespace {

nlohmann::ordered_json point_json(geom::Vec2 p) { return {{"x", p.x}, {"y", p.y}}; }

// A real that is not finite is written as null.
nlohmann::ordered_json real_json(double x) {
  return std::isfinite(x) ? nlohmann::ordered_json(x) : nullptr;
}

std::string_view iso_plane_name(IsoPlane plane) {
  switch (plane) {
    case IsoPlane::Top:
      return "top";
    case IsoPlane::Right:
      return "right";
    case IsoPlane::Left:
      break;
  }
  return "left";
}

// The spacing a header point gives, when both coordinates are finite and pass `fits`.
template <class Fits>
std::optional<geom::Vec2> header_spacing(const doc::Document& drawing, std::string_view name,
                                         Fits fits) {
  const doc::HeaderValue* value = drawing.header.get(name);
  if (!value) return std::nullopt;
  const auto* p = std::get_if<geom::Point3>(&value->value);
  if (!p || !std::isfinite(p->x) || !std::isfinite(p->y) || !fits(p->x) || !fits(p->y))
    return std::nullopt;
  return geom::Vec2{p->x, p->y};
}

// The open drawing's summary in the session snapshot.
nlohmann::ordered_json document_summary(const Session& session, size_t index) {
  const OpenDocument& open = session.documents[index];
  const doc::Document& drawing = *open.drawing;
  uint64_t entities = drawing.model_space.count();
  for (const doc::DrawingLayout& layout : drawing.layouts) entities += layout.space.count();
  nlohmann::ordered_json out;
  out["index"] = index;
  out["title"] = open.name;
  out["path"] = open.path ? nlohmann::ordered_json(*open.path) : nlohmann::ordered_json(nullptr);
  // The block editor keeps its own working drawing; until it exists here
  // the drawing's own identity decides.
  out["dirty"] = open.is_modified();
  out["entities"] = entities;
  out["active"] = index == session.active_document;
  out["revision"] = open.change_count;
  out["blockEditor"] = nullptr;
  return out;
}

}  // namespace

nlohmann::ordered_json DraftingSettings::to_json() const {
  nlohmann::ordered_json j;
  j["osmode"] = osmode;
  j["orthomode"] = orthomode;
  j["polarmode"] = polarmode;
  j["polarang"] = real_json(polarang);
  j["gridmode"] = gridmode;
  j["snapmode"] = snapmode;
  j["snapunit"] = point_json(snapunit);
  j["osnaphatch"] = osnaphatch;
  j["gridunit"] = point_json(gridunit);
  j["gridmajor"] = gridmajor;
  j["zoomfactor"] = zoomfactor;
  j["viewLayerSnapshot"] = viewLayerSnapshot;
  j["dynmode"] = dynmode;
  j["dyndigrip"] = dyndigrip;
  j["dyndivis"] = dyndivis;
  j["dynpiCartesian"] = dynpiCartesian;
  j["dynpiAbsolute"] = dynpiAbsolute;
  j["dynprompt"] = dynprompt;
  j["lwdisplay"] = lwdisplay;
  j["transparencyDisplay"] = transparencyDisplay;
  j["plotTransparencyOverride"] = plotTransparencyOverride;
  j["selectionCycling"] = selectionCycling;
  j["selectsimilarmode"] = selectsimilarmode;
  j["otrack"] = otrack;
  j["pickbox"] = real_json(pickbox);
  j["aperture"] = real_json(aperture);
  j["pickfirst"] = pickfirst;
  j["acadlspasdoc"] = acadlspasdoc;
  j["pickadd"] = pickadd;
  j["pickstyle"] = pickstyle;
  j["gripsize"] = real_json(gripsize);
  j["cursorsize"] = real_json(cursorsize);
  j["maxarray"] = maxarray;
  j["isodraft"] = isodraft;
  j["isoplane"] = iso_plane_name(isoplane);
  j["annoallvisible"] = annoallvisible;
  j["annoautoscale"] = annoautoscale;
  j["qpmode"] = qpmode;
  j["highlight"] = highlight;
  j["selectioneffect"] = selectioneffect;
  j["selectionpreview"] = selectionpreview;
  j["previeweffect"] = previeweffect;
  j["previewfilter"] = previewfilter;
  j["grips"] = grips;
  j["gripobjlimit"] = gripobjlimit;
  j["selectionarea"] = selectionarea;
  j["windowareacolor"] = windowareacolor;
  j["crossingareacolor"] = crossingareacolor;
  j["selectionareaopacity"] = selectionareaopacity;
  j["polarFlags"] = polarFlags;
  nlohmann::ordered_json angles = nlohmann::ordered_json::array();
  for (double a : polaraddang) angles.push_back(real_json(a));
  j["polaraddang"] = std::move(angles);
  j["polarsnap"] = polarsnap;
  j["polardist"] = real_json(polardist);
  return j;
}

DraftingSettings Session::snap_grid_units() const {
  DraftingSettings settings = drafting;
  const OpenDocument* doc = active();
  if (!doc) return settings;
  settings.snapunit = header_spacing(*doc->drawing, "SNAPUNIT", [](double v) {
                        return v > 0;
                      }).value_or(geom::Vec2{0.5, 0.5});
  settings.gridunit = header_spacing(*doc->drawing, "GRIDUNIT", [](double v) {
                        return v >= 0;
                      }).value_or(geom::Vec2{0.5, 0.5});
  return settings;
}

std::string Session::prompt_line() const {
  if (lisp_waiting_for_input())
    return LispSession::pending_input_prompt(pending_lisp_input->request).display_text();
  if (!active_command) return "Command:";
  const std::string shown =
      ascii_upper(active_command->id) + " " + active_command->command->prompt(*this).display_text();
  return suspended_command ? ">>" + shown : shown;
}

nlohmann::ordered_json Session::state_json() const {
  nlohmann::ordered_json state;
  nlohmann::ordered_json summaries = nlohmann::ordered_json::array();
  for (size_t i = 0; i < documents.size(); ++i) summaries.push_back(document_summary(*this, i));
  state["documents"] = std::move(summaries);
  const bool idle = !active_command && !lisp_waiting_for_input();
  state["prompt"] = idle ? std::string() : prompt_line();
  state["running"] =
      active_command ? nlohmann::ordered_json(active_command->id) : nlohmann::ordered_json(nullptr);
  nlohmann::ordered_json handles = nlohmann::ordered_json::array();
  for (doc::Handle h : selection()) handles.push_back(h.to_hex());
  state["selection"] = std::move(handles);
  state["settings"] = snap_grid_units().to_json();
  return state;
}

std::vector<doc::Entity> Session::preview_geometry(geom::Vec2 cursor) const {
  const doc::EntityProps props = current_properties();
  std::vector<doc::EntityKind> geometry;
  if (lisp_waiting_for_input()) {
    using Kind = lisp::LispInputRequest::Kind;
    const lisp::LispInputRequest& request = pending_lisp_input->request;
    const auto& base = request.first_point ? request.first_point : request.base_point;
    const bool rubber_band = request.kind == Kind::Point || request.kind == Kind::Distance ||
                             request.kind == Kind::Angle;
    if (base && request.kind == Kind::Corner) {
      const geom::Point3 a{(*base)[0], (*base)[1], 0}, c{cursor.x, cursor.y, 0};
      const geom::Point3 b{c.x, a.y, 0}, d{a.x, c.y, 0};
      geometry = {doc::Line{a, b}, doc::Line{b, c}, doc::Line{c, d}, doc::Line{d, a}};
    } else if (base && rubber_band) {
      geometry.push_back(doc::Line{{(*base)[0], (*base)[1], 0}, {cursor.x, cursor.y, 0}});
    }
  } else if (active_command) {
    geometry = active_command->command->preview(*this, cursor);
  }
  std::vector<doc::Entity> entities;
  entities.reserve(geometry.size());
  for (doc::EntityKind& kind : geometry)
    entities.push_back(doc::Entity{std::move(kind), props, doc::Handle{}});
  return entities;
}

doc::EntityProps Session::current_properties() const {
  // The drawing's current layer, colour, linetype and the rest join here
  // with the current-property settings; a new entity's defaults until then.
  return doc::EntityProps{};
}

}  // namespace tessary::engine
