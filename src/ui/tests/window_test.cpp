#include <cstdlib>

#include <gtest/gtest.h>
#include <imgui.h>

#include "ui/window.hpp"

namespace {

bool has_display() { return std::getenv("DISPLAY") != nullptr; }

struct Rgb {
  int r, g, b;
};

Rgb pixel_at(const std::vector<std::uint8_t>& pixels, int width, int height, int x,
             int y_from_top) {
  const int row = height - 1 - y_from_top;  // GL rows start at the bottom
  const std::size_t at = (static_cast<std::size_t>(row) * width + x) * 4;
  return {pixels[at], pixels[at + 1], pixels[at + 2]};
}

TEST(DesktopWindow, DrawsImGuiContentIntoTheFramebuffer) {
  if (!has_display()) GTEST_SKIP() << "no X display (run under xvfb-run)";
  std::vector<std::uint8_t> pixels;
  int width = 0;
  int height = 0;
  tessary::ui::WindowOptions options;
  options.width = 640;
  options.height = 400;
  options.min_width = 320;
  options.min_height = 200;
  options.vsync = false;
  options.max_frames = 5;
  options.build_frame = [] {
    // A pure red block on the background layer, clear of the shell window.
    ImGui::GetBackgroundDrawList()->AddRectFilled(ImVec2(400, 300), ImVec2(500, 350),
                                                  IM_COL32(255, 0, 0, 255));
    tessary::ui::build_shell_frame();
  };
  options.after_frame = [&](int frame, int w, int h) {
    if (frame == 5) {
      pixels = tessary::ui::read_framebuffer(w, h);
      width = w;
      height = h;
    }
  };
  auto info = tessary::ui::run_window(options);
  ASSERT_TRUE(info.has_value()) << info.error();
  std::fprintf(stderr, "GL_RENDERER: %s\nGL_VERSION: %s\nvideo driver: %s\n",
               info->gl_renderer.c_str(), info->gl_version.c_str(), info->video_driver.c_str());
  EXPECT_EQ(info->frames, 5);
  ASSERT_EQ(width, 640);
  ASSERT_EQ(height, 400);

  const Rgb inside = pixel_at(pixels, width, height, 450, 325);
  EXPECT_EQ(inside.r, 255);
  EXPECT_EQ(inside.g, 0);
  EXPECT_EQ(inside.b, 0);
  // The clear colour shows where nothing was drawn.
  const Rgb empty = pixel_at(pixels, width, height, width - 5, height - 5);
  EXPECT_NEAR(empty.r, 33, 1);
  EXPECT_NEAR(empty.g, 36, 1);
  EXPECT_NEAR(empty.b, 41, 1);
}

}  // namespace
