#include "io/dxf_read/sections.hpp"

#include "io/dxf_read/group_queries.hpp"

namespace tessary::io {

std::vector<DxfSection> split_sections(Groups groups) {
  std::vector<DxfSection> out;
  size_t i = 0;
  while (i < groups.size()) {
    if (groups[i].code != 0 || groups[i].value.text_view() != "SECTION") {
      ++i;
      continue;
    }
    DxfSection section;
    if (i + 1 < groups.size() && groups[i + 1].code == 2)
      section.name = groups[i + 1].value.to_text();
    // The body starts two groups on even without a name group.
    const size_t body = std::min(i + 2, groups.size());
    size_t end = body;
    while (end < groups.size() &&
           !(groups[end].code == 0 && groups[end].value.text_view() == "ENDSEC"))
      ++end;
    section.groups = groups.subspan(body, end - body);
    out.push_back(std::move(section));
    i = end + 1;
  }
  return out;
}

std::vector<DxfRecord> split_records(Groups groups) {
  std::vector<DxfRecord> out;
  size_t start = groups.size();
  for (size_t i = 0; i < groups.size(); ++i) {
    if (groups[i].code != 0) continue;
    if (start < groups.size())
      out.push_back(
          DxfRecord{groups[start].value.text_view(), groups.subspan(start + 1, i - start - 1)});
    start = i;
  }
  if (start < groups.size())
    out.push_back(DxfRecord{groups[start].value.text_view(), groups.subspan(start + 1)});
  return out;
}

const dxf::DxfGroup* first_group(Groups groups, int32_t code) {
  for (const auto& g : groups)
    if (g.code == code) return &g;
  return nullptr;
}

std::string group_text(Groups groups, int32_t code, std::string_view fallback) {
  const auto* g = first_group(groups, code);
  return g ? g->value.to_text() : std::string(fallback);
}

double group_real(Groups groups, int32_t code, double fallback) {
  const auto* g = first_group(groups, code);
  return g ? g->value.as_real() : fallback;
}

int64_t group_int(Groups groups, int32_t code, int64_t fallback) {
  const auto* g = first_group(groups, code);
  return g ? g->value.as_int() : fallback;
}

std::optional<geom::Vec2> group_point(Groups groups, int32_t code) {
  const auto* x = first_group(groups, code);
  if (!x) return std::nullopt;
  return geom::Vec2{x->value.as_real(), group_real(groups, code + 10)};
}

geom::Point3 group_point3(Groups groups, int32_t code) {
  // One walk for the three codes: records are read point by point.
  const dxf::DxfGroup* found[3] = {nullptr, nullptr, nullptr};
  int left = 3;
  for (const auto& g : groups) {
    const int32_t d = g.code - code;
    if (d == 0 || d == 10 || d == 20) {
      const dxf::DxfGroup*& slot = found[d / 10];
      if (!slot) {
        slot = &g;
        if (--left == 0) break;
      }
    }
  }
  const auto val = [](const dxf::DxfGroup* g) { return g ? g->value.as_real() : 0.0; };
  return {val(found[0]), val(found[1]), val(found[2])};
}

std::vector<geom::Vec2> group_points(Groups groups, int32_t code) {
  const std::vector<double> xs = group_reals(groups, code);
  const std::vector<double> ys = group_reals(groups, code + 10);
  std::vector<geom::Vec2> out;
  const size_t n = std::min(xs.size(), ys.size());
  out.reserve(n);
  for (size_t i = 0; i < n; ++i) out.push_back({xs[i], ys[i]});
  return out;
}

std::optional<std::string> xdata_text_after(Groups groups, std::string_view marker) {
  for (size_t i = 0; i < groups.size(); ++i) {
    if (groups[i].code != 1000 || groups[i].value.to_text() != marker) continue;
    if (i + 1 < groups.size() && groups[i + 1].code == 1000) return groups[i + 1].value.to_text();
    return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace tessary::io
