#pragma once
// Small DXF texts for tests, written as (code, value) lines.

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "dxf/group_stream.hpp"

namespace tessary::io::testing {

using Pairs = std::vector<std::pair<int, std::string>>;

inline std::string dxf_text(const Pairs& pairs) {
  std::string out;
  for (const auto& [code, value] : pairs) out += std::to_string(code) + "\n" + value + "\n";
  return out;
}

// The groups of the pairs, read as a file would be.
inline dxf::DxfGroups groups_of(const Pairs& pairs) {
  auto g = dxf::read_text_groups(dxf_text(pairs), dxf::MAX_DXF_GROUPS);
  return g ? std::move(*g) : dxf::DxfGroups{};
}

inline Pairs section(std::string_view name, const Pairs& body) {
  Pairs out{{0, "SECTION"}, {2, std::string(name)}};
  out.insert(out.end(), body.begin(), body.end());
  out.push_back({0, "ENDSEC"});
  return out;
}

inline Pairs join(std::initializer_list<Pairs> parts) {
  Pairs out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

}  // namespace tessary::io::testing
