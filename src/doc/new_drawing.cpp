#include "doc/new_drawing.hpp"

#include "doc/anno_scale_list.hpp"

namespace tessary::doc {

Document new_document() {
  Document d;
  d.layers.push_back(Layer::standard());
  Layer defpoints = Layer::make("Defpoints");
  defpoints.plot = false;
  d.layers.push_back(std::move(defpoints));
  d.linetypes = {Linetype{"ByBlock", "", {}}, Linetype{"ByLayer", "", {}},
                 Linetype{"Continuous", "Solid line", {}}};
  d.text_styles = {TextStyle::standard()};
  d.dim_styles = {DimStyle::standard()};
  d.mleader_styles = {MLeaderStyle::standard()};
  d.table_styles = {TableStyle::standard()};
  d.mline_styles = {MLineStyle::standard()};
  d.layouts.push_back(DrawingLayout::make("Layout1", 1));
  d.layouts.push_back(DrawingLayout::make("Layout2", 2));
  d.parametric = ParametricSettings{};
  d.anno_scales = imperial_scale_list();
  d.handle_seed = Document::FIRST_HANDLE;
  return d;
}

Document new_metric_document() {
  Document d = new_document();
  d.header = HeaderVars::metric_defaults();
  d.anno_scales = metric_scale_list();
  d.dim_styles.push_back(DimStyle::iso25());
  d.header.set("DIMSTYLE", HeaderValue::text("ISO-25"));
  return d;
}

}  // namespace tessary::doc
