#include "io/dxf_read/group_queries.hpp"

#include "doc/document.hpp"
#include "io/dxf_read/handle_text.hpp"

namespace tessary::io {

std::vector<double> group_reals(Groups groups, int32_t code) {
  std::vector<double> out;
  for (const auto& g : groups)
    if (g.code == code) out.push_back(g.value.as_real());
  return out;
}

std::vector<int64_t> group_integers_1070(Groups groups) {
  std::vector<int64_t> out;
  for (const auto& g : groups)
    if (g.code == 1070) out.push_back(g.value.as_int());
  return out;
}

std::vector<double> column_heights(Groups groups, uint64_t n) {
  std::vector<double> out;
  for (const auto& g : groups) {
    if (out.size() >= n) break;
    if (g.code != 50) continue;
    const double h = g.value.as_real();
    out.push_back(h > 0.0 ? h : 0.0);
  }
  return out;
}

std::vector<geom::Vec2> clip_boundary_points(Groups groups, uint64_t n) {
  const std::vector<double> xs = group_reals(groups, 14);
  const std::vector<double> ys = group_reals(groups, 24);
  std::vector<geom::Vec2> out;
  for (size_t i = 0; i < xs.size() && i < ys.size() && out.size() < n; ++i)
    out.push_back({xs[i], ys[i]});
  return out;
}

std::vector<std::string> xdata_texts(Groups groups, uint64_t n) {
  std::vector<std::string> out;
  for (const auto& g : groups) {
    if (out.size() >= n) break;
    if (g.code == 1000) out.push_back(g.value.to_text());
  }
  return out;
}

std::vector<std::string> xdata_texts_within(Groups groups, uint64_t n) {
  std::vector<std::string> out;
  uint64_t seen = 0;
  for (const auto& g : groups) {
    if (seen++ >= n) break;
    if (g.code == 1000) out.push_back(g.value.to_text());
  }
  return out;
}

std::vector<doc::Handle> xdata_handles(Groups groups) {
  std::vector<doc::Handle> out;
  for (const auto& g : groups) {
    if (g.code != 1005) continue;
    if (const auto h = doc::Handle::parse_hex(g.value.to_text())) out.push_back(*h);
  }
  return out;
}

std::vector<doc::Handle> group_member_handles(Groups groups, const doc::Document& drawing,
                                              uint64_t n) {
  std::vector<doc::Handle> out;
  for (const auto& g : groups) {
    if (out.size() >= n) break;
    if (g.code != 340) continue;
    const auto h = doc::Handle::parse_hex(g.value.to_text());
    if (!h) continue;
    bool found = doc::Document::find_slot_in_space(drawing.model_space, *h) != nullptr;
    for (size_t i = 0; !found && i < drawing.layouts.size(); ++i)
      found = doc::Document::find_slot_in_space(drawing.layouts[i].space, *h) != nullptr;
    if (found) out.push_back(*h);
  }
  return out;
}

std::vector<std::string> viewport_frozen_layers(Groups groups,
                                                const DxfImportContext::Map& layer_names) {
  std::vector<std::string> out;
  for (const auto& g : groups) {
    if (g.code >= 1000) break;
    if (g.code != 341) continue;
    if (const std::string* name = DxfImportContext::find(layer_names, key_text(g.value.to_text())))
      out.push_back(*name);
  }
  return out;
}

std::vector<std::pair<std::string, int32_t>> texts_of_284_and_347(Groups groups) {
  std::vector<std::pair<std::string, int32_t>> out;
  for (const auto& g : groups)
    if (g.code == 284 || g.code == 347) out.emplace_back(g.value.to_text(), g.code);
  return out;
}

std::vector<size_t> positions_of_code_1(Groups groups, size_t start, uint64_t n) {
  std::vector<size_t> out;
  for (size_t i = 0; i < groups.size() && out.size() < n; ++i)
    if (groups[i].code == 1) out.push_back(start + i);
  return out;
}

std::vector<std::string> names_by_mask(const std::vector<std::string>& names, uint64_t mask) {
  std::vector<std::string> out;
  for (size_t i = 0; i < names.size() && i < 64; ++i)
    if (mask & (uint64_t{1} << i)) out.push_back(names[i]);
  return out;
}

void handle_references(const std::vector<doc::RawTag>& raw, std::vector<std::string>& out) {
  for (const auto& tag : raw) {
    const int32_t c = tag.code;
    const bool handle_code =
        (c >= 320 && c <= 369) || (c >= 390 && c <= 399) || c == 480 || c == 481 || c == 1005;
    if (!handle_code) continue;
    const auto h = doc::Handle::parse_hex(tag.value);
    if (!h) return;
    out.push_back(h->to_hex());
  }
}

void points_to_vertices(const std::vector<geom::Vec2>& points, size_t skip,
                        std::vector<geom::LwVertex>& out) {
  for (size_t i = skip; i < points.size(); ++i) out.push_back(geom::LwVertex{points[i], 0, 0, 0});
}

std::vector<uint64_t> known_handle_values(const std::vector<std::string>& texts,
                                          const std::unordered_set<std::string>& known) {
  std::vector<uint64_t> out;
  for (const auto& t : texts) {
    if (!known.contains(t)) continue;
    const auto h = doc::Handle::parse_hex(t);
    if (h && h->value >= 1 && h->value <= (uint64_t{1} << 48)) out.push_back(h->value);
  }
  return out;
}

std::vector<std::pair<std::string, color::Color>> name_colour_pairs(
    const std::vector<std::string>& texts) {
  std::vector<std::pair<std::string, color::Color>> out;
  for (size_t i = 0; i + 1 < texts.size(); i += 2)
    if (const auto c = color::Color::parse(texts[i + 1])) out.emplace_back(texts[i], *c);
  return out;
}

std::vector<doc::Handle> multiline_handles(const doc::EntitySpace& space) {
  std::vector<doc::Handle> out;
  for (const auto& e : space)
    if (e->kind_id() == doc::EntityKindId::MLine) out.push_back(e->handle);
  return out;
}

std::vector<std::reference_wrapper<const PendingLeaderRecord>> leader_records_with_content(
    const std::vector<PendingLeaderRecord>& records) {
  std::vector<std::reference_wrapper<const PendingLeaderRecord>> out;
  for (const auto& r : records)
    if (!r.block_attributes.empty() || r.content_block) out.push_back(std::cref(r));
  return out;
}

}  // namespace tessary::io
