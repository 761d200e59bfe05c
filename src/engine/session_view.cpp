// Open drawings made or read, the space that receives input and its view:
// the stored view of each space, floating viewports, zooming to extents and
// about a point.

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "doc/new_drawing.hpp"
#include "doc/space_extents.hpp"
#include "engine/session.hpp"

namespace tessary::engine {
namespace {

constexpr double kTinyHeight = 1e-12;
constexpr size_t kViewHistoryLimit = 50;

bool finite_view(const ViewSpec& v) {
  return std::isfinite(v.centre.x) && std::isfinite(v.centre.y) && std::isfinite(v.height) &&
         v.height > kTinyHeight;
}

// Halfway between a and b without overflow for huge values.
double midpoint(double a, double b) {
  return (a < 0) != (b < 0) ? a * 0.5 + b * 0.5 : a + (b - a) * 0.5;
}

geom::Vec2 box_centre(const geom::Extents& e) {
  return {midpoint(e.min.x, e.max.x), midpoint(e.min.y, e.max.y)};
}

const doc::EntitySpace* current_space_of(const OpenDocument& doc) {
  if (!doc.current_layout) return &doc.drawing->model_space;
  return doc.drawing->space_by_ref(doc::SpaceRef::paper(*doc.current_layout));
}

void insert_open(Session& session, OpenDocument open) {
  if (session.active_command) session.cancel();
  session.documents.push_back(std::move(open));
  session.active_document = session.documents.size() - 1;
}

}  // namespace

size_t Session::new_drawing(bool metric) {
  ++new_drawing_count;
  doc::Document drawing = metric ? doc::new_metric_document() : doc::new_document();
  if (!metric) drawing.header = doc::HeaderVars::imperial_defaults();
  OpenDocument open = OpenDocument::create(std::make_shared<doc::Document>(std::move(drawing)),
                                           fmt::format("Drawing{}", new_drawing_count));
  set_view(open, metric ? ViewSpec{{210, 148.5}, 297} : ViewSpec{{6, 4.5}, 10});
  insert_open(*this, std::move(open));
  return active_document;
}

size_t Session::open_document(doc::Document drawing, std::string name,
                              std::optional<std::string> path) {
  OpenDocument open = OpenDocument::create(std::make_shared<doc::Document>(std::move(drawing)),
                                           std::move(name), std::move(path));
  const geom::Extents e = doc::entity_extents_in_space(*open.drawing, doc::SpaceRef::model());
  if (e.is_valid()) {
    const geom::Vec2 centre = box_centre(e);
    const double fit_width = e.width() * viewport_height / std::max(viewport_width, 1.0);
    double h = std::isnan(fit_width) ? e.height() : std::max(e.height(), fit_width);
    h *= 1.1;
    h = std::isnan(h) ? 1e-6 : std::max(h, 1e-6);
    if (std::isfinite(centre.x) && std::isfinite(centre.y) && std::isfinite(h))
      set_view(open, ViewSpec{centre, h});
  }
  insert_open(*this, std::move(open));
  return active_document;
}

std::optional<std::string> Session::current_layout_name() const {
  const OpenDocument* doc = active();
  return doc ? doc->current_layout : std::nullopt;
}

std::optional<std::string> Session::paper_space_layout_name() const {
  const OpenDocument* doc = active();
  if (!doc || active_viewport(*doc)) return std::nullopt;
  return doc->current_layout;
}

doc::SpaceRef Session::input_space() const {
  if (auto layout = paper_space_layout_name()) return doc::SpaceRef::paper(*layout);
  return doc::SpaceRef::model();
}

double Session::units_per_pixel() const {
  const OpenDocument* doc = active();
  const double height = doc ? current_view(*doc).height : 10.0;
  return height / std::max(viewport_height, 1.0);
}

std::optional<ActiveViewport> Session::active_viewport(const OpenDocument& doc) {
  if (!doc.active_viewport) return std::nullopt;
  const doc::EntitySpace* space = current_space_of(doc);
  if (!space) return std::nullopt;
  const doc::SharedEntity* found = space->find(*doc.active_viewport);
  if (!found) return std::nullopt;
  const auto* vp = doc::get_if<doc::Viewport>(&(*found)->kind);
  if (!vp || !(vp->height > kTinyHeight) || !(vp->viewHeight > kTinyHeight)) return std::nullopt;
  return ActiveViewport{.handle = *doc.active_viewport,
                        .clip = vp->clip,
                        .frozen_layers = vp->frozenLayers,
                        .centre = {vp->center.x, vp->center.y},
                        .width = vp->width,
                        .height = vp->height,
                        .view_centre = vp->viewCenter,
                        .view_height = vp->viewHeight,
                        .id = vp->id,
                        .locked = vp->locked,
                        .on = vp->on};
}

ViewSpec Session::current_view(const OpenDocument& doc) {
  const ViewSpec paper = doc.stored_space_view();
  auto vp = active_viewport(doc);
  if (!vp) return paper;
  const double k = vp->view_height / vp->height;
  return ViewSpec{{vp->view_centre.x + k * (paper.centre.x - vp->centre.x),
                   vp->view_centre.y + k * (paper.centre.y - vp->centre.y)},
                  paper.height * k};
}

bool Session::set_view(OpenDocument& doc, ViewSpec view) {
  auto vp = active_viewport(doc);
  if (!vp) {
    doc.store_space_view(view);
    return true;
  }
  const ViewSpec paper = doc.stored_space_view();
  const double k = vp->view_height / vp->height;
  if (vp->locked) {
    // The viewport's own window is display-locked: the paper view moves instead.
    const ViewSpec moved{{vp->centre.x + (view.centre.x - vp->view_centre.x) / k,
                          vp->centre.y + (view.centre.y - vp->view_centre.y) / k},
                         view.height / k};
    if (!finite_view(moved)) return false;
    doc.store_space_view(moved);
    return true;
  }
  const double s = view.height / std::max(paper.height, kTinyHeight);
  const ViewSpec window{{view.centre.x - s * (paper.centre.x - vp->centre.x),
                         view.centre.y - s * (paper.centre.y - vp->centre.y)},
                        s * vp->height};
  if (!finite_view(window)) return false;
  doc::Document& drawing = doc.drawing_mut();
  doc::EntitySpace* space =
      doc.current_layout ? drawing.space_by_ref_mut(doc::SpaceRef::paper(*doc.current_layout))
                         : &drawing.model_space;
  if (space) {
    space->find_mut(vp->handle, [&](doc::Entity& e) {
      if (auto* v = doc::get_if<doc::Viewport>(&e.kind)) {
        v->viewCenter = window.centre;
        v->viewHeight = window.height;
      }
    });
  }
  return true;
}

bool Session::try_set_view(OpenDocument& doc, ViewSpec view) {
  return finite_view(view) && set_view(doc, view);
}

bool Session::change_view(OpenDocument& doc, ViewSpec view) {
  if (!finite_view(view)) return false;
  const ViewSpec old = current_view(doc);
  if (!set_view(doc, view)) return false;
  if (old == view) return true;
  doc.zoom_history.push_back(old);
  if (doc.zoom_history.size() > kViewHistoryLimit) doc.zoom_history.erase(doc.zoom_history.begin());
  return true;
}

bool Session::apply_model_view(OpenDocument& doc, ViewSpec view) {
  if (auto vp = active_viewport(doc); vp && !vp->locked && vp->width > kTinyHeight) {
    const ViewSpec paper = doc.stored_space_view();
    const double k = view.height / vp->height;
    return change_view(doc, ViewSpec{{view.centre.x + k * (paper.centre.x - vp->centre.x),
                                      view.centre.y + k * (paper.centre.y - vp->centre.y)},
                                     paper.height * k});
  }
  return change_view(doc, view);
}

std::expected<void, CommandError> Session::zoom_to_extents() {
  OpenDocument* doc = active();
  if (!doc) return std::unexpected(CommandError::no_active_document());
  geom::Extents e = doc::entity_extents_in_space(*doc->drawing, input_space());
  if (!e.is_valid()) {
    auto limits = drawing_limits();
    if (!limits) return std::unexpected(limits.error());
    e = *limits;
  }
  double aspect = viewport_width / std::max(viewport_height, 1.0);
  if (auto vp = active_viewport(*doc); vp && !vp->locked && vp->width > kTinyHeight)
    aspect = vp->width / vp->height;
  const double fit = e.width() / std::max(aspect, 1e-6);
  double h = std::isnan(fit) ? e.height() : std::max(e.height(), fit);
  h = std::max(h, 1e-6) * 1.05;
  apply_model_view(*doc, ViewSpec{box_centre(e), h});
  return {};
}

std::expected<void, CommandError> Session::zoom_about(double factor, double x, double y) {
  if (!(factor > 0) || !std::isfinite(factor)) return {};
  OpenDocument* doc = active();
  if (!doc) return std::unexpected(CommandError::no_active_document());
  const ViewSpec view = current_view(*doc);
  const double h = std::clamp(view.height / factor, 1e-9, 1e12);
  const double r = h / view.height;
  const ViewSpec next{{(view.centre.x - x) * r + x, (view.centre.y - y) * r + y}, h};
  if (finite_view(next)) set_view(*doc, next);
  return {};
}

std::expected<geom::Extents, CommandError> Session::drawing_limits() const {
  const OpenDocument* doc = active();
  if (!doc) return std::unexpected(CommandError::no_active_document());
  // Paper limits come from the layout's paper size once layouts measure
  // their paper; until then every space uses the model-space limits.
  auto corner = [&](std::string_view name, geom::Vec2 fallback) {
    const doc::HeaderValue* v = doc->drawing->header.get(name);
    if (v && v->kind() == doc::HeaderValue::Kind::Point) {
      const auto& p = std::get<geom::Point3>(v->value);
      return geom::Vec2{p.x, p.y};
    }
    return fallback;
  };
  const geom::Vec2 l1 = corner("LIMMIN", {0, 0});
  const geom::Vec2 l2 = corner("LIMMAX", {12, 9});
  auto lo = [](double a, double b) { return std::isnan(b) ? a : std::min(a, b); };
  auto hi = [](double a, double b) { return std::isnan(b) ? a : std::max(a, b); };
  geom::Extents e;
  e.min = {lo(l1.x, l2.x), lo(l1.y, l2.y)};
  e.max = {hi(l1.x, l2.x), hi(l1.y, l2.y)};
  return e;
}

}  // namespace tessary::engine
