#pragma once
// One entity of every kind with every field set away from its default, so a
// round trip that drops or confuses a field shows.

#include <cmath>
#include <numbers>
#include <vector>

#include "doc/entity.hpp"
#include "doc/json/lineweight_json.hpp"

namespace tessary::json::testing {

inline std::vector<doc::EntityKind> sample_kinds() {
  using namespace tessary::doc;
  using geom::Point3;
  using geom::Vec2;
  const Point3 p1{1.5, -2.25, 3.0}, p2{-4.0, 5.125, 0.5}, p3{1e-7, 2e16, -0.0};
  std::vector<EntityKind> out;
  out.emplace_back(Line{p1, p2});
  out.emplace_back(Point{p3, 0.75});
  out.emplace_back(Circle{p1, 2.5});
  out.emplace_back(Arc{p2, 3.0, 0.1, 4.2});
  out.emplace_back(Ellipse{p1, p2, 0.4, 0.2, 5.9});
  out.emplace_back(
      LwPolyline{{{{0, 0}, 0.5, 0.1, 0.2}, {{10, 0}, 0.0, 0.0, 0.0}}, true, 0.3, 2.0, true});
  out.emplace_back(Polyline3d{{p1, p2, p3}, true});
  {
    geom::Nurbs n;
    n.degree = 3;
    n.knots = {0, 0, 0, 0, 1, 1, 1, 1};
    n.control = {{0, 0}, {1, 2}, {3, 2}, {4, 0}};
    n.weights = {1, 0.5, 0.5, 1};
    n.fit = {{0, 0}, {4, 0}};
    n.closed = true;
    n.fit_opts = {geom::FitKnotMethod::SqrtChord, Vec2{1, 0}, std::nullopt, 1e-3};
    out.emplace_back(n);
  }
  out.emplace_back(Helix{p1, 2.0, 1.0, 10.0, 3.5, 0.25, false, HelixConstrain::Turns});
  {
    Ray r;
    r.base = p1;
    r.dir = {1, 0, 0};
    out.emplace_back(r);
    XLine x;
    x.base = p2;
    x.dir = {0, 1, 0};
    out.emplace_back(x);
  }
  Text text{p1,  p2,  2.5,    "h\xC3\xA9llo \"q\"", 0.5,
            0.8, 0.1, "Mono", HAlign::Middle,       VAlign::Middle};
  out.emplace_back(text);
  MText mtext{
      p2,      1.5,
      40.0,    5,
      0.2,     "Notes",
      "a\\Pb", 1.2,
      true,    MTextColumns{MTextColumnType::Dynamic, 3, 0.5, 30.0, true, {10, 12, 8}, true}};
  out.emplace_back(mtext);
  Attrib att;
  att.tag = "PART";
  att.text = text;
  att.invisible = true;
  att.constant = true;
  att.prompt = "Part number";
  att.props = {"A-TEXT", color::Color::rgb(10, 20, 30), "DASHED", Lineweight::mm100(35)};
  att.multiline = AttribMultiline{mtext, "read"};
  att.modes = {true, false, true};
  out.emplace_back(att);
  Insert ins{"DOOR", p1, {2, 2, 1}, 0.5, {att, Attrib{}}, 2, 3, 1.5, 2.5};
  out.emplace_back(ins);
  {
    Dimension d;
    d.kind.value = DimKind::Ordinate{true};
    d.defpt = p1;
    d.textMid = p2;
    d.p13 = p3;
    d.p14 = p1;
    d.p15 = p2;
    d.p16 = p3;
    d.text = "<> mm";
    d.style = "ISO-25";
    d.measurement = 12.5;
    d.textRotation = 0.3;
    d.userTextPos = true;
    d.block = "*D7";
    d.overrides.emplace("DIMSCALE", JsonValue(nlohmann::ordered_json(2.5)));
    d.overrides.emplace("arrowBlock",
                        JsonValue(nlohmann::ordered_json::parse(R"({"a":[true,null],"z":1})")));
    d.assoc = {{"p13", Handle{0x2A}, DimSnap{DimSnap::Intersection{Handle{0x2B}}}},
               {"p14", Handle{0x30}, DimSnap{DimSnap::OnCircle{1.25}}},
               {"defpt", Handle{0x31}, DimSnap{DimSnap::Vertex{7}}},
               {"p15", Handle{0x32}, DimSnap{DimSnap::Mid{}}}};
    d.marks = {0.5,
               p2,
               DimJogged{p1, p3},
               {{p1, 2.0, true}, {p2, 1.0, false}},
               DimInspect{1, "A", "100%"}};
    out.emplace_back(d);
  }
  {
    MLine m;
    m.style = "WALL";
    m.def.name = "WALL";
    m.def.fill = color::Color::index(3);
    m.scale = 2.0;
    m.justification = MLineJustification::Bottom;
    m.closed = true;
    m.noStartCaps = true;
    m.vertices = {{{0, 0}, {{1, 0.5, 1.5}}}, {{5, 0}, {}}};
    out.emplace_back(m);
  }
  out.emplace_back(Leader{{p1, p2}, false, true, "Arrow"});
  out.emplace_back(MLeader{{{p1, p2}, {p3}}, p2, 2.5, mtext, "Callout", 0.18, true, ins});
  {
    Hatch h;
    h.pattern = "ANSI31";
    h.loops = {HatchLoop{{{{0, 0}, 0, 0, 0}, {{1, 0}, 1, 0, 0}}, true, {Handle{5}, Handle{6}}},
               HatchLoop{}};
    h.scale = 2;
    h.angle = 0.5;
    h.associative = true;
    h.style = 1;
    h.elevation = 3;
    h.gradient =
        HatchGradient{"LINEAR", color::Color::index(1), color::Color::by_block(), 0.3, true};
    h.origin = {1, 2};
    h.background = color::Color::rgb(1, 2, 3);
    // Held in radians, written in degrees: 45 and 120 degrees.
    h.patternLines = {PatternLine{std::numbers::pi / 4, {0, 0}, {0, 3.175}, {}},
                      PatternLine{120 * (std::numbers::pi / 180.0), {1, 2}, {3, 4}, {5, -2}}};
    out.emplace_back(h);
  }
  {
    Solid s;
    s.corners = {p1, p2, p3, p3};
    out.emplace_back(s);
    Trace t;
    t.corners = {p3, p2, p1, p1};
    out.emplace_back(t);
  }
  out.emplace_back(Face3d{{p1, p2, p3, p1}, 5});
  out.emplace_back(Region{{HatchLoop{{{{0, 0}, 0.25, 0, 0}}, true, {}}}});
  out.emplace_back(Viewport{p1,
                            100,
                            80,
                            {5, 6},
                            40,
                            2,
                            true,
                            {"A", "B"},
                            {{"0", color::Color::index(1)}, {"X", color::Color::by_layer()}},
                            Handle{0x2A},
                            false});
  out.emplace_back(Image{p1,
                         p2,
                         p3,
                         {640, 480},
                         "/tmp/a.png",
                         "a",
                         {{0, 0}, {1, 1}, {0, 1}},
                         true,
                         7,
                         60,
                         40,
                         10,
                         {0.5, 0.5},
                         2});
  out.emplace_back(Wipeout{{{0, 0}, {1, 0}, {1, 1}}});
  {
    Table t;
    t.insert = p1;
    t.colWidths = {10, 20};
    t.rowHeights = {5};
    t.cells = {{TableCell{"a", std::pair<uint32_t, uint32_t>{2, 3}, "Title", "=A1", 2.5},
                TableCell{"b", {}, "", {}, {}}}};
    t.style = "Std";
    t.textHeight = 2.5;
    t.title = true;
    t.header = true;
    t.rowStyles = {"Title"};
    t.breaks =
        TableBreak{true, TableBreakDirection::Down, true, false, 50, {20, 30}, 5, {{0, 0}, {3, 4}}};
    t.dataLink = DataLink{"data.csv", 2};
    out.emplace_back(t);
  }
  out.emplace_back(Tolerance{p1, {0, 1, 0}, "GDT", "{\\Fgdt;j}%%v"});
  out.emplace_back(Unknown{"ACAD_PROXY_ENTITY", {{90, "499"}, {1000, "x"}}});
  return out;
}

}  // namespace tessary::json::testing
