#include "ui/window.hpp"

#include <SDL.h>
#include <SDL_opengl.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>

#include <fmt/format.h>

#include "tessary_version.hpp"

namespace tessary::ui {
namespace {

// Releases what SDL and ImGui hold on every path out of run_window.
struct Teardown {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  bool imgui = false;
  bool sdl_backend = false;
  bool gl_backend = false;
  ~Teardown() {
    if (gl_backend) ImGui_ImplOpenGL3_Shutdown();
    if (sdl_backend) ImGui_ImplSDL2_Shutdown();
    if (imgui) ImGui::DestroyContext();
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
  }
};

std::string gl_string(GLenum name) {
  const auto* text = glGetString(name);
  return text ? reinterpret_cast<const char*>(text) : "";
}

}  // namespace

std::expected<WindowInfo, std::string> run_window(const WindowOptions& options) {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER) != 0) {
    return std::unexpected(fmt::format("cannot start the video system: {}", SDL_GetError()));
  }
  Teardown teardown;
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);

  teardown.window = SDL_CreateWindow(
      options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
      options.height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!teardown.window) {
    return std::unexpected(fmt::format("cannot open the window: {}", SDL_GetError()));
  }
  SDL_SetWindowMinimumSize(teardown.window, options.min_width, options.min_height);
  teardown.context = SDL_GL_CreateContext(teardown.window);
  if (!teardown.context) {
    return std::unexpected(fmt::format("cannot create an OpenGL 3.3 context: {}", SDL_GetError()));
  }
  SDL_GL_MakeCurrent(teardown.window, teardown.context);
  SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);

  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  teardown.imgui = true;
  // The shell keeps its own interface state; ImGui's ini file would be a
  // second, unmanaged copy of it.
  ImGui::GetIO().IniFilename = nullptr;
  ImGui::StyleColorsDark();
  teardown.sdl_backend = ImGui_ImplSDL2_InitForOpenGL(teardown.window, teardown.context);
  teardown.gl_backend = ImGui_ImplOpenGL3_Init("#version 330 core");
  if (!teardown.sdl_backend || !teardown.gl_backend) {
    return std::unexpected(std::string("cannot start the interface toolkit"));
  }

  WindowInfo info;
  info.gl_renderer = gl_string(GL_RENDERER);
  info.gl_version = gl_string(GL_VERSION);
  if (const char* driver = SDL_GetCurrentVideoDriver()) info.video_driver = driver;

  bool running = true;
  while (running) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      ImGui_ImplSDL2_ProcessEvent(&event);
      if (event.type == SDL_QUIT) running = false;
      if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE &&
          event.window.windowID == SDL_GetWindowID(teardown.window)) {
        running = false;
      }
    }
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    if (options.build_frame) options.build_frame();
    ImGui::Render();

    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(teardown.window, &width, &height);
    glViewport(0, 0, width, height);
    glClearColor(0.13f, 0.14f, 0.16f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    ++info.frames;
    if (options.after_frame) options.after_frame(info.frames, width, height);
    SDL_GL_SwapWindow(teardown.window);
    if (options.max_frames > 0 && info.frames >= options.max_frames) running = false;
  }
  return info;
}

std::vector<std::uint8_t> read_framebuffer(int width, int height) {
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  return pixels;
}

void build_shell_frame() {
  ImGui::SetNextWindowPos(ImVec2(24, 24), ImGuiCond_FirstUseEver);
  ImGui::Begin(TESSARY_PRODUCT_NAME, nullptr, ImGuiWindowFlags_AlwaysAutoResize);
  ImGui::TextUnformatted(TESSARY_PRODUCT_NAME " " TESSARY_VERSION);
  ImGui::Text("%.1f frames a second", static_cast<double>(ImGui::GetIO().Framerate));
  ImGui::End();
}

}  // namespace tessary::ui
