# The libraries of the whole program, found once. Packages come from
# scripts/install-deps.sh; nothing is fetched at configure time.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(nlohmann_json 3.11 REQUIRED)
find_package(pugixml REQUIRED)
find_package(Freetype REQUIRED)
find_package(harfbuzz REQUIRED)
find_package(PNG REQUIRED)
find_package(JPEG REQUIRED)
find_package(ZLIB REQUIRED)
find_package(Boost 1.74 REQUIRED)
find_package(TBB REQUIRED)
find_package(spdlog REQUIRED)
find_package(fmt REQUIRED)
find_package(CLI11 REQUIRED)
find_package(Eigen3 3.4 REQUIRED NO_MODULE)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
include(GoogleTest)
pkg_check_modules(FRIBIDI REQUIRED IMPORTED_TARGET fribidi)
pkg_check_modules(CAIRO REQUIRED IMPORTED_TARGET cairo)
# GLU's polygon tessellator fills glyph outlines in every build; it needs no
# GL context, so the command-line program links it too.
find_package(OpenGL REQUIRED COMPONENTS OpenGL)

if(TESSARY_BUILD_GUI)
  find_package(SDL2 REQUIRED)
  pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
  # Debian ships Dear ImGui as a static archive whose pkg-config file omits
  # FreeType; an imported target states the link order --as-needed wants.
  find_library(IMGUI_LIBRARY NAMES libimgui.a imgui REQUIRED)
  find_path(IMGUI_INCLUDE_DIR imgui.h PATH_SUFFIXES imgui REQUIRED)
  add_library(imgui::imgui STATIC IMPORTED)
  set_target_properties(imgui::imgui PROPERTIES
    IMPORTED_LOCATION "${IMGUI_LIBRARY}"
    INTERFACE_INCLUDE_DIRECTORIES "${IMGUI_INCLUDE_DIR};${IMGUI_INCLUDE_DIR}/backends"
    INTERFACE_LINK_LIBRARIES "PkgConfig::STB;Freetype::Freetype")
  set(_imgui_backends /usr/share/doc/libimgui-dev/examples/backends)
  add_library(imgui_backends STATIC
    ${_imgui_backends}/imgui_impl_sdl.cpp ${_imgui_backends}/imgui_impl_opengl3.cpp)
  target_include_directories(imgui_backends SYSTEM PUBLIC ${_imgui_backends})
  # Third-party code: its own warnings and sanitizer findings are not ours.
  target_compile_options(imgui_backends PRIVATE -w -fno-sanitize=all)
  target_link_libraries(imgui_backends PUBLIC imgui::imgui SDL2::SDL2 OpenGL::GL ${CMAKE_DL_LIBS})
endif()
