// Scenes painted into PNG images, read back by libpng and by an independent
// reader.

#include <gtest/gtest.h>
#include <png.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "io/scene/png_render.hpp"
#include "test_scene.hpp"

namespace tessary::io {
namespace {

using geom::Vec2;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif

struct Decoded {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  int color_type = 0;
  int bit_depth = 0;
  std::vector<std::uint8_t> rgba;
  std::array<std::uint8_t, 4> at(std::uint32_t x, std::uint32_t y) const {
    const std::size_t i = (std::size_t{y} * width + x) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
  }
};

Decoded decode(const std::vector<std::uint8_t>& bytes) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  Decoded out;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return out;
  out.width = image.width;
  out.height = image.height;
  out.color_type = (image.format & PNG_FORMAT_FLAG_ALPHA) ? PNG_COLOR_TYPE_RGB_ALPHA : 0;
  image.format = PNG_FORMAT_RGBA;
  out.rgba.resize(PNG_IMAGE_SIZE(image));
  png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr);
  return out;
}

Scene square_fill(color::Rgb colour, std::uint8_t transparency, bool contrast = false) {
  Scene s;
  s.fill_points = {{0, 0}, {10, 0}, {10, 10}, {0, 0}, {10, 10}, {0, 10}};
  s.primitives.push_back({1, 0, 0, 6, colour, transparency, PrimitiveKind::Fill, contrast});
  return s;
}

RenderView view_of(double size, std::uint32_t pixels) {
  return RenderView::fit({0, 0, size, size}, pixels, pixels, 0.0);
}

TEST(PngRender, RoundTripHasTheSizeAndStraightAlpha) {
  Scene s = square_fill({255, 0, 0}, 0);
  const auto bytes = render_scene_png(s, RenderView::fit({0, 0, 20, 10}, 40, 20, 0.0), {});
  ASSERT_TRUE(bytes.has_value());
  const Decoded png = decode(*bytes);
  EXPECT_EQ(png.width, 40u);
  EXPECT_EQ(png.height, 20u);
  EXPECT_EQ(png.color_type, PNG_COLOR_TYPE_RGB_ALPHA);
  // The square covers the left half; the right half is the white background.
  EXPECT_EQ(png.at(5, 10), (std::array<std::uint8_t, 4>{255, 0, 0, 255}));
  EXPECT_EQ(png.at(35, 10), (std::array<std::uint8_t, 4>{255, 255, 255, 255}));
}

TEST(PngRender, TransparencyBlendsWithAlphaOf128And26) {
  struct Case {
    std::uint8_t transparency;
    std::uint8_t alpha;
  } cases[] = {{0, 255}, {50, 128}, {95, 26}};
  for (const auto& c : cases) {
    const auto image = rasterize_scene(square_fill({0, 0, 0}, c.transparency), view_of(10, 10), {});
    ASSERT_TRUE(image.has_value());
    // Black painted with alpha a over white leaves 255 - a.
    EXPECT_NEAR(image->rgba[(5 * 10 + 5) * 4], 255 - c.alpha, 1) << int(c.transparency);
  }
}

TEST(PngRender, ContrastColourFollowsTheBackground) {
  PngRenderOptions dark;
  dark.background = {33, 40, 48};
  const auto on_dark = rasterize_scene(square_fill({1, 2, 3}, 0, true), view_of(10, 10), dark);
  ASSERT_TRUE(on_dark.has_value());
  EXPECT_EQ(on_dark->rgba[(5 * 10 + 5) * 4], 255);
  const auto on_white = rasterize_scene(square_fill({1, 2, 3}, 0, true), view_of(10, 10), {});
  EXPECT_EQ(on_white->rgba[(5 * 10 + 5) * 4], 0);
  // Corners outside the square keep the background, fully opaque.
  EXPECT_EQ(on_dark->rgba[3], 255);
}

TEST(PngRender, StrokeWidthsFollowLineweightsWhenAsked) {
  Scene s;
  s.stroke_points = {{0, 5}, {20, 5}, {0, 15}, {20, 15}};
  s.primitives.push_back({1, 0.25f, 0, 2, {0, 0, 0}, 0, PrimitiveKind::Stroke, false});
  s.primitives.push_back({2, 0.5f, 2, 2, {0, 0, 0}, 0, PrimitiveKind::Stroke, false});
  PngRenderOptions options;
  options.min_stroke_px = 1;
  // Ink in one pixel column, in pixels: a line's width, whatever rows it covers.
  auto ink = [](const RgbaImage& image, std::uint32_t x) {
    double sum = 0;
    for (std::uint32_t y = 0; y < image.height; ++y)
      sum += 255 - image.rgba[(y * image.width + x) * 4];
    return sum / 255;
  };
  const RenderView view = RenderView::fit({0, 0, 20, 20}, 20, 20, 0.0);
  EXPECT_NEAR(ink(*rasterize_scene(s, view, options), 10), 1 + 1, 0.1);
  options.px_per_mm = 4;  // 0.25 mm is 1 pixel, 0.5 mm 2 pixels
  EXPECT_NEAR(ink(*rasterize_scene(s, view, options), 10), 1 + 2, 0.1);
}

TEST(PngRender, RaysReachAcrossTheImageFromFarAway) {
  Scene s;
  s.stroke_points = {{-1e7, 5}, {1, 0}};
  s.primitives.push_back({1, 0, 0, 2, {0, 0, 0}, 0, PrimitiveKind::Ray, false});
  const auto image = rasterize_scene(s, view_of(10, 10), {});
  ASSERT_TRUE(image.has_value());
  for (std::uint32_t x : {0u, 9u}) EXPECT_LT(image->rgba[(5 * 10 + x) * 4], 200) << x;
}

TEST(PngRender, SizesOutOfRangeGiveNothing) {
  const Scene empty;
  EXPECT_FALSE(render_scene_png(empty, RenderView::fit({0, 0, 1, 1}, 16385, 1, 0), {}));
  EXPECT_FALSE(render_scene_png(empty, RenderView::fit({0, 0, 1, 1}, 0, 100, 0), {}));
  EXPECT_TRUE(render_scene_png(empty, RenderView::fit({0, 0, 1, 1}, 16384, 1, 0), {}));
}

TEST(PngRender, APixelBufferThatCannotBeAllocatedGivesNothing) {
  if (kAddressSanitizer) GTEST_SKIP() << "the sanitizer reserves more address space than the limit";
  auto render_under_limit = [] {
    const rlimit limit{256u << 20, 256u << 20};
    setrlimit(RLIMIT_AS, &limit);
    const RenderView huge = RenderView::fit({0, 0, 1, 1}, 16384, 16384, 0);
    std::_Exit(render_scene_png(Scene{}, huge, {}) ? 1 : 0);
  };
  EXPECT_EXIT(render_under_limit(), ::testing::ExitedWithCode(0), "");
}

TEST(RenderViews, FittingRectangles) {
  const RenderView view = RenderView::fit_to_size({0, 0, 100, 50}, std::nullopt, std::nullopt);
  EXPECT_EQ(view.width, 1600u);
  EXPECT_EQ(view.height, 800u);
  EXPECT_DOUBLE_EQ(view.scale, 16.0);
  EXPECT_EQ(view.center, (Vec2{50, 25}));
  const RenderView tiny = RenderView::fit_to_size({0, 0, 100, 50}, std::nullopt, 5u);
  EXPECT_EQ(tiny.width, 16u);
  EXPECT_EQ(tiny.height, 16u);
  const RenderView empty = RenderView::fit({1, 1, 0, 0}, 10, 10, 0.1);
  EXPECT_EQ(empty.center, (Vec2{0, 0}));
  EXPECT_EQ(empty.scale, 1.0);
  EXPECT_DOUBLE_EQ(RenderView::fit({0, 0, 10, 10}, 100, 100, 0.1).scale, 9.0);
}

TEST(PngRender, AnIndependentReaderAgreesOnSizeAndAlpha) {
  if (std::system("command -v identify > /dev/null 2>&1") != 0) {
    GTEST_SKIP() << "ImageMagick's identify is not installed (scripts/install-deps.sh installs it)";
  }
  const auto bytes = render_scene_png(square_fill({0, 128, 255}, 50), view_of(10, 30), {});
  ASSERT_TRUE(bytes.has_value());
  // Per process: parallel test runs in other checkouts remove their own copy.
  const auto path = std::filesystem::temp_directory_path() /
                    ("tessary-scene-identify-" + std::to_string(::getpid()) + ".png");
  {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes->data()),
              static_cast<std::streamsize>(bytes->size()));
  }
  const std::string command = "identify -format '%w %h %[channels]' " + path.string();
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  char buffer[128] = {};
  const std::size_t n = std::fread(buffer, 1, sizeof buffer - 1, pipe);
  pclose(pipe);
  std::filesystem::remove(path);
  const std::string answer(buffer, n);
  EXPECT_EQ(answer.substr(0, 6), "30 30 ");
  EXPECT_NE(answer.find("a"), std::string::npos) << answer;  // srgba: with alpha
}

}  // namespace
}  // namespace tessary::io
