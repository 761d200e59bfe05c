#include "doc/builtin_linetypes.hpp"

#include <initializer_list>

namespace tessary::doc {
namespace {

Linetype plain(const char* name, const char* description, std::initializer_list<double> lengths) {
  Linetype t{name, description, {}};
  for (double length : lengths) t.elements.push_back(LinetypeElement::dash(length));
  return t;
}

}  // namespace

std::vector<Linetype> builtin_linetypes() {
  LinetypeElement circle = LinetypeElement::dash(-0.1);
  circle.text = "o";
  circle.style = "Standard";
  circle.scale = 0.1;
  circle.x_offset = -0.035;
  circle.y_offset = -0.035;
  Linetype fence{"FENCELINE1",
                 "Fenceline circle ----0-----0----",
                 {LinetypeElement::dash(0.25), circle, LinetypeElement::dash(-0.1),
                  LinetypeElement::dash(0.5)}};
  return {
      plain("BORDER", "Border __ __ . __ __ . __ __ .", {0.5, -0.25, 0.5, -0.25, 0, -0.25}),
      plain("CENTER", "Center ____ _ ____ _ ____", {1.25, -0.25, 0.25, -0.25}),
      plain("CENTER2", "Center (.5x) ___ _ ___ _", {0.75, -0.125, 0.125, -0.125}),
      plain("CENTERX2", "Center (2x) ________  __  ________", {2.5, -0.5, 0.5, -0.5}),
      plain("DASHDOT", "Dash dot __ . __ . __ .", {0.5, -0.25, 0, -0.25}),
      plain("DASHDOT2", "Dash dot (.5x) _._._._.", {0.25, -0.125, 0, -0.125}),
      plain("DASHED", "Dashed __ __ __ __", {0.5, -0.25}),
      plain("DASHED2", "Dashed (.5x) _ _ _ _ _", {0.25, -0.125}),
      plain("DASHEDX2", "Dashed (2x) ____  ____  ____", {1, -0.5}),
      plain("DIVIDE", "Divide ____ . . ____ . .", {0.5, -0.25, 0, -0.25, 0, -0.25}),
      plain("DOT", "Dot . . . . . . . .", {0, -0.25}),
      plain("DOT2", "Dot (.5x) ........", {0, -0.125}),
      plain("HIDDEN", "Hidden __ __ __ __", {0.25, -0.125}),
      plain("HIDDEN2", "Hidden (.5x) _ _ _ _ _", {0.125, -0.0625}),
      plain("HIDDENX2", "Hidden (2x) ____ ____ ____", {0.5, -0.25}),
      plain("PHANTOM", "Phantom ______  __  __  ______", {1.25, -0.25, 0.25, -0.25, 0.25, -0.25}),
      plain("PHANTOM2", "Phantom (.5x) ___ _ _ ___", {0.625, -0.125, 0.125, -0.125, 0.125, -0.125}),
      fence,
      plain("ZIGZAG", "Zig zag /\\/\\/\\/\\/", {0.0001, -0.2, 0.0001, -0.2}),
  };
}

std::vector<Linetype> builtin_linetypes_for(const Document& drawing) {
  std::vector<Linetype> library = builtin_linetypes();
  const HeaderValue* measurement = drawing.header.get("MEASUREMENT");
  if (measurement == nullptr || measurement->as_int() != 1) return library;
  for (Linetype& t : library) {
    for (LinetypeElement& e : t.elements) {
      e.length *= 25.4;
      e.x_offset *= 25.4;
      e.y_offset *= 25.4;
      if (e.text || e.shape) e.scale *= 25.4;
    }
  }
  return library;
}

}  // namespace tessary::doc
