#include "doc/grip_points.hpp"

namespace tessary::doc {

using geom::Vec2;

namespace {
Vec2 plane(const geom::Point3& p) { return {p.x, p.y}; }
}  // namespace

Vec2 text_reference_point(const Text& placement) {
  const bool at_insert = placement.halign == HAlign::Aligned || placement.halign == HAlign::Fit ||
                         (placement.halign == HAlign::Left && placement.valign == VAlign::Baseline);
  if (!at_insert && placement.alignPt) return plane(*placement.alignPt);
  return plane(placement.insert);
}

std::vector<Vec2> multileader_grip_points(const MLeader& mleader) {
  std::vector<Vec2> out;
  for (const auto& line : mleader.leaders) {
    for (const geom::Point3& p : line) out.push_back(plane(p));
  }
  out.push_back(plane(mleader.landing));
  return out;
}

std::vector<Vec2> insert_grip_points(const Insert& insert) {
  std::vector<Vec2> out;
  out.reserve(insert.attribs.size() + 1);
  out.push_back(plane(insert.insert));
  for (const Attrib& attrib : insert.attribs) out.push_back(text_reference_point(attrib.text));
  return out;
}

}  // namespace tessary::doc
