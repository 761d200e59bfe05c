// What the session shows outside the command line's history: the prompt
// line, the drafting settings with the drawing's snap and grid spacing, the
// snapshot the control interface reads, and the rubber band at the cursor.

#include <cmath>

#include <nlohmann/json.hpp>

#include "doc/json/codec.hpp"
#include "engine/session.hpp"
#include "engine/text_util.hpp"

namespace tessary::json {

template <>
struct EnumNames<engine::IsoPlane> {
  static constexpr std::array<std::string_view, 3> names{"left", "top", "right"};
};

// The 53 keys in their fixed order.
template <>
struct Fields<engine::DraftingSettings> {
  static constexpr const char* name = "DraftingSettings";
  template <class V, class S>
  static void visit(V& v, S& s) {
    v("osmode", s.osmode);
    v("orthomode", s.orthomode);
    v("polarmode", s.polarmode);
    v("polarang", s.polarang);
    v("gridmode", s.gridmode);
    v("snapmode", s.snapmode);
    v("snapunit", s.snapunit);
    v("osnaphatch", s.osnaphatch);
    v("gridunit", s.gridunit);
    v("gridmajor", s.gridmajor);
    v("zoomfactor", s.zoomfactor);
    v("viewLayerSnapshot", s.viewLayerSnapshot);
    v("dynmode", s.dynmode);
    v("dyndigrip", s.dyndigrip);
    v("dyndivis", s.dyndivis);
    v("dynpiCartesian", s.dynpiCartesian);
    v("dynpiAbsolute", s.dynpiAbsolute);
    v("dynprompt", s.dynprompt);
    v("lwdisplay", s.lwdisplay);
    v("transparencyDisplay", s.transparencyDisplay);
    v("plotTransparencyOverride", s.plotTransparencyOverride);
    v("selectionCycling", s.selectionCycling);
    v("selectsimilarmode", s.selectsimilarmode);
    v("otrack", s.otrack);
    v("pickbox", s.pickbox);
    v("aperture", s.aperture);
    v("pickfirst", s.pickfirst);
    v("acadlspasdoc", s.acadlspasdoc);
    v("pickadd", s.pickadd);
    v("pickstyle", s.pickstyle);
    v("gripsize", s.gripsize);
    v("cursorsize", s.cursorsize);
    v("maxarray", s.maxarray);
    v("isodraft", s.isodraft);
    v("isoplane", s.isoplane);
    v("annoallvisible", s.annoallvisible);
    v("annoautoscale", s.annoautoscale);
    v("qpmode", s.qpmode);
    v("highlight", s.highlight);
    v("selectioneffect", s.selectioneffect);
    v("selectionpreview", s.selectionpreview);
    v("previeweffect", s.previeweffect);
    v("previewfilter", s.previewfilter);
    v("grips", s.grips);
    v("gripobjlimit", s.gripobjlimit);
    v("selectionarea", s.selectionarea);
    v("windowareacolor", s.windowareacolor);
    v("crossingareacolor", s.crossingareacolor);
    v("selectionareaopacity", s.selectionareaopacity);
    v("polarFlags", s.polarFlags);
    v("polaraddang", s.polaraddang);
    v("polarsnap", s.polarsnap);
    v("polardist", s.polardist);
  }
};

}  // namespace tessary::json

namespace tessary::engine {
namespace {

// Writes a record's keys in the order visited, where the value tree of a
// record would sort them.
struct OrderedTree {
  nlohmann::ordered_json& object;
  template <class T>
  void operator()(const char* key, const T& x) {
    object[key] = nlohmann::ordered_json(json::to_value(x));
  }
};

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
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  OrderedTree tree{j};
  json::Fields<DraftingSettings>::visit(tree, *this);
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
