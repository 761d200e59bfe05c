// Scene building serial against parallel, PNG painting, and text layout
// with warm caches.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>
#include <memory>

#include "doc/new_drawing.hpp"
#include "fonts/font_registry.hpp"
#include "fonts/text_layout.hpp"
#include "io/scene/png_render.hpp"
#include "io/scene/scene_builder.hpp"

namespace {

using namespace tessary;

// Lines, circles, arcs, polylines and single-line texts in a grid; the
// texts in the stroke font or in DejaVu Sans.
const doc::Document& mixed_drawing(std::int64_t count, bool truetype = false) {
  static std::map<std::pair<std::int64_t, bool>, std::unique_ptr<doc::Document>> drawings;
  auto& slot = drawings[{count, truetype}];
  if (slot) return *slot;
  slot = std::make_unique<doc::Document>(doc::new_document());
  doc::Document& d = *slot;
  doc::TextStyle sans = doc::TextStyle::standard();
  sans.name = "Sans";
  sans.font = "DejaVu Sans";
  d.text_styles.push_back(sans);
  for (std::int64_t i = 0; i < count; ++i) {
    const double x = static_cast<double>(i % 1000) * 10;
    const double y = static_cast<double>(i / 1000) * 10;
    doc::EntityProps props;
    props.color = color::Color::index(static_cast<std::uint8_t>(1 + i % 9));
    switch (i % 10) {
      case 0:
      case 1:
      case 2:
      case 3:
        (void)d.add_entity(doc::SpaceRef::model(), props, doc::Line{{x, y, 0}, {x + 8, y + 5, 0}});
        break;
      case 4:
      case 5:
        (void)d.add_entity(doc::SpaceRef::model(), props, doc::Circle{{x + 4, y + 4, 0}, 3});
        break;
      case 6: {
        (void)d.add_entity(doc::SpaceRef::model(), props, doc::Arc{{x + 4, y + 4, 0}, 4, 0.3, 2.5});
        break;
      }
      case 7:
      case 8: {
        doc::LwPolyline pl;
        pl.vertices = {{{x, y}}, {{x + 5, y}, 0.5}, {{x + 5, y + 5}}, {{x, y + 5}}};
        pl.closed = true;
        (void)d.add_entity(doc::SpaceRef::model(), props, pl);
        break;
      }
      default: {
        doc::Text t;
        t.insert = {x, y, 0};
        t.height = 2;
        t.value = "A-" + std::to_string(i % 1000);
        if (truetype) t.style = "Sans";
        (void)d.add_entity(doc::SpaceRef::model(), props, t);
        break;
      }
    }
  }
  return d;
}

// The drawing seen whole: a chord tolerance of about a pixel of a 10 km
// wide view.
io::SceneOptions options() {
  io::SceneOptions o;
  o.tolerance = 0.05;
  return o;
}

void BM_BuildPlotSceneParallel(benchmark::State& state) {
  const doc::Document& d = mixed_drawing(state.range(0));
  for (auto _ : state) {
    io::Scene scene = io::build_plot_scene(d, std::nullopt, options(), false);
    benchmark::DoNotOptimize(scene.primitives.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// TrueType texts as the canvas sees them zoomed in: 2-unit texts 100 pixels
// tall, their glyphs simplified to the pixel.
void BM_BuildPlotSceneParallelTrueTypeText(benchmark::State& state) {
  const doc::Document& d = mixed_drawing(state.range(0), true);
  io::SceneOptions canvas = options();
  canvas.pixel_size = 0.02;
  for (auto _ : state) {
    io::Scene scene = io::build_plot_scene(d, std::nullopt, canvas, false);
    benchmark::DoNotOptimize(scene.primitives.data());
    state.counters["fill_points"] = static_cast<double>(scene.fill_points.size());
    state.counters["primitives"] = static_cast<double>(scene.primitives.size());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The same walk on one thread, as builds with a plot style table run.
void BM_BuildPlotSceneSerial(benchmark::State& state) {
  const doc::Document& d = mixed_drawing(state.range(0));
  const io::SceneContext context = io::SceneContext::make(options(), d, doc::SpaceRef::model());
  for (auto _ : state) {
    io::SceneBuilder builder;
    builder.context = &context;
    for (const auto& e : d.model_space) {
      io::build_entity_graphics(builder, io::DrawState::top_level(d, e->handle.value), *e);
    }
    benchmark::DoNotOptimize(builder.scene.primitives.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_RenderScenePng(benchmark::State& state) {
  const doc::Document& d = mixed_drawing(100000);
  const io::Scene scene = io::build_plot_scene(d, std::nullopt, options(), false);
  const auto view = io::RenderView::fit(scene.bounds, 1600, 1200, 0.02);
  for (auto _ : state) {
    auto png = io::render_scene_png(scene, view, {});
    benchmark::DoNotOptimize(png);
  }
}

void BM_LayoutTextsWarm(benchmark::State& state) {
  fonts::TextLayoutRequest request;
  request.height = 2.5;
  request.wrap_width = 40;
  const std::filesystem::path sans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  if (std::filesystem::exists(sans))
    request.font = fonts::FontRegistry::system().find("DejaVu Sans");
  const char* texts[] = {"Room 101\\PFloor area 24.5 m%%178", "{\\H1.5x;Title} of the sheet",
                         "Wall 1\\S1/2; thick", "Note: see detail %%c12 and %%p0.5"};
  for (const char* t : texts) benchmark::DoNotOptimize(fonts::layout_text_runs(t, request));
  for (auto _ : state) {
    for (int i = 0; i < 10000; ++i) {
      benchmark::DoNotOptimize(fonts::layout_text_runs(texts[i % 4], request));
    }
  }
  state.SetItemsProcessed(state.iterations() * 10000);
}

BENCHMARK(BM_BuildPlotSceneSerial)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildPlotSceneParallel)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildPlotSceneParallelTrueTypeText)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderScenePng)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LayoutTextsWarm)->Unit(benchmark::kMillisecond);

}  // namespace
