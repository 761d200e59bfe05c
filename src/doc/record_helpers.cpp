#include "doc/record_helpers.hpp"

#include <algorithm>
#include <bit>
#include <cmath>

#include <fmt/format.h>

#include "doc/unicode_text.hpp"

namespace tessary::doc {

namespace {

// A key whose integer order is the IEEE total order of the real.
int64_t total_order_key(double v) {
  const auto bits = std::bit_cast<int64_t>(v);
  return bits < 0 ? bits ^ INT64_MAX : bits;
}

template <typename Visit>
void each_entity(const std::vector<EntitySpace::ChunkPtr>& chunks, Visit visit) {
  for (const auto& chunk : chunks) {
    if (!chunk) continue;
    for (const SharedEntity& e : chunk->entities) {
      if (e && visit(*e)) return;
    }
  }
}

}  // namespace

std::string DocError::to_text() const {
  return std::visit(
      [](const auto& e) -> std::string {
        using E = std::decay_t<decltype(e)>;
        if constexpr (std::is_same_v<E, NoSuchLayer>)
          return fmt::format("no such layer `{}`", e.name);
        if constexpr (std::is_same_v<E, NoSuchBlock>)
          return fmt::format("no such block `{}`", e.name);
        if constexpr (std::is_same_v<E, NoSuchEntity>)
          return fmt::format("no such entity Handle({})", e.handle.value);
        if constexpr (std::is_same_v<E, Message>) return e.text;
      },
      value);
}

std::vector<size_t> order_indices_by_value(std::vector<size_t> indices,
                                           const std::vector<double>& values) {
  auto key = [&](size_t k) { return total_order_key(k < values.size() ? values[k] : 0.0); };
  std::stable_sort(indices.begin(), indices.end(),
                   [&](size_t i, size_t j) { return key(i) < key(j); });
  return indices;
}

bool any_reference_to_block(const std::vector<EntitySpace::ChunkPtr>& chunks,
                            std::string_view name) {
  bool found = false;
  each_entity(chunks, [&](const Entity& e) {
    const auto* ins = get_if<Insert>(&e.kind);
    found = ins != nullptr && ascii_iequals(ins->block, name);
    return found;
  });
  return found;
}

void closed_polyline_vertices(const std::vector<EntitySpace::ChunkPtr>& chunks,
                              std::unordered_map<Handle, std::vector<geom::LwVertex>>& table) {
  each_entity(chunks, [&](const Entity& e) {
    const auto* pl = get_if<LwPolyline>(&e.kind);
    if (pl != nullptr && pl->closed) table[e.handle] = pl->vertices;
    return false;
  });
}

std::vector<Handle> translate_handles(const std::vector<Handle>& handles,
                                      const std::unordered_map<Handle, Handle>& table) {
  std::vector<Handle> out;
  out.reserve(handles.size());
  for (Handle h : handles) {
    const auto it = table.find(h);
    out.push_back(it == table.end() ? h : it->second);
  }
  return out;
}

std::vector<std::string> format_allowed_distances(const std::vector<double>& values, double factor,
                                                  const HeaderVars& header) {
  int precision = 4;
  if (const HeaderValue* v = header.get("LUPREC");
      v != nullptr && v->kind() == HeaderValue::Kind::Int) {
    precision = static_cast<int>(std::clamp<int64_t>(std::get<int64_t>(v->value), 0, 8));
  }
  std::vector<std::string> out;
  out.reserve(values.size());
  for (double v : values) out.push_back(fmt::format("{:.{}f}", v * factor, precision));
  return out;
}

}  // namespace tessary::doc
