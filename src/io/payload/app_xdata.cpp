#include "io/payload/app_xdata.hpp"

#include "color/white_space.hpp"
#include "doc/unicode_text.hpp"

namespace tessary::io {
namespace {

std::string_view trimmed_text(const dxf::DxfGroup& g, std::string& scratch) {
  if (g.value.is_text()) return color::trim_white_space(g.value.text_view());
  scratch = g.value.to_text();
  return color::trim_white_space(scratch);
}

bool is_brace(const dxf::DxfGroup& g, char brace) {
  if (g.code != 1002) return false;
  std::string scratch;
  const std::string_view t = trimmed_text(g, scratch);
  return t.size() == 1 && t[0] == brace;
}

}  // namespace

Groups xdata_for_app(Groups groups, std::string_view app) {
  std::string scratch;
  for (size_t i = 0; i < groups.size(); ++i) {
    if (groups[i].code != 1001) continue;
    if (!doc::ascii_iequals(trimmed_text(groups[i], scratch), app)) continue;
    size_t end = i + 1;
    while (end < groups.size() && groups[end].code != 1001) ++end;
    return groups.subspan(i + 1, end - i - 1);
  }
  return {};
}

Groups xdata_tagged_values(Groups run, std::string_view tag) {
  std::string scratch;
  for (size_t a = 0; a < run.size(); ++a) {
    if (run[a].code != 1000 || !doc::ascii_iequals(trimmed_text(run[a], scratch), tag)) continue;
    if (a + 1 >= run.size() || !is_brace(run[a + 1], '{')) return {};
    const size_t start = a + 2;
    size_t depth = 0;
    for (size_t i = start; i < run.size(); ++i) {
      if (is_brace(run[i], '}')) {
        if (depth == 0) return run.subspan(start, i - start);
        --depth;
      } else if (is_brace(run[i], '{')) {
        ++depth;
      }
    }
    return run.subspan(start);
  }
  return {};
}

std::optional<std::string> entity_owner_handle(Groups groups) {
  bool inside = false;
  for (const auto& g : groups) {
    if (g.code >= 1000) return std::nullopt;
    if (g.code == 102) {
      const std::string t = g.value.to_text();
      inside = color::trim_white_space(t).starts_with('{');
    } else if (g.code == 330 && !inside) {
      return g.value.to_text();
    }
  }
  return std::nullopt;
}

bool is_paper_view_viewport(Groups groups) {
  std::string scratch;
  for (const auto& g : xdata_for_app(groups, APP_NAME))
    if (g.code == 1000) return doc::ascii_iequals(trimmed_text(g, scratch), "paperview");
  return false;
}

}  // namespace tessary::io
