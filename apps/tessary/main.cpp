#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "tessary_version.hpp"
#include "ui/window.hpp"

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "-V" || arg == "--version") {
      std::fputs(TESSARY_PRODUCT_NAME " " TESSARY_VERSION "\n", stdout);
      return EXIT_SUCCESS;
    }
  }
  // On a desktop with an X display, use it even under Wayland unless asked
  // otherwise; the window code is tested on X11.
  if (std::getenv("DISPLAY") && !std::getenv("TESSARY_WAYLAND"))
    setenv("SDL_VIDEODRIVER", "x11", 0);

  tessary::ui::WindowOptions options;
  options.build_frame = tessary::ui::build_shell_frame;
  auto result = tessary::ui::run_window(options);
  if (!result) {
    std::fprintf(stderr, "tessary: %s\n", result.error().c_str());
    return EXIT_FAILURE;
  }
  return EXIT_SUCCESS;
}
