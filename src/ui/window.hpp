#pragma once
// The desktop window: SDL2 with an OpenGL 3.3 core context and Dear ImGui,
// drawing frames until the window is closed or a frame budget runs out.

#include <cstdint>
#include <expected>
#include <functional>
#include <string>
#include <vector>

namespace tessary::ui {

struct WindowOptions {
  std::string title = "Omvane CAD";
  int width = 1600;
  int height = 1000;
  int min_width = 900;
  int min_height = 560;
  bool vsync = true;
  // 0 runs until the window is closed; tests set a budget.
  int max_frames = 0;
  // Builds the interface of one frame between ImGui::NewFrame and Render.
  std::function<void()> build_frame;
  // Called after a frame has been drawn and before it is presented.
  std::function<void(int frame, int drawable_width, int drawable_height)> after_frame;
};

struct WindowInfo {
  std::string gl_renderer;
  std::string gl_version;
  std::string video_driver;
  int frames = 0;
};

// Opens the window, runs frames and closes it; the error names what failed
// to start (the video system, the window, the GL context).
std::expected<WindowInfo, std::string> run_window(const WindowOptions& options);

// Reads the RGBA pixels of the current framebuffer, bottom row first as GL
// stores them; for tests and screenshots.
std::vector<std::uint8_t> read_framebuffer(int width, int height);

// The interface of the shell as it stands: the product line and a status.
void build_shell_frame();

}  // namespace tessary::ui
