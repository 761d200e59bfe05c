#include <unordered_map>

#include "velkarin/document/document.hpp"
#include "velkarin/tables/unicode_upper.hpp"

namespace velkarin {

namespace {

struct PairHash {
  size_t operator()(const std::pair<uint64_t, size_t>& p) const {
    return std::hash<uint64_t>()(p.first) * 31 + p.second;
  }
};

const XRecord* xrecord_at(const Document& doc, uint64_t handle) {
  auto it = doc.objects.find(handle);
  return it == doc.objects.end() ? nullptr : std::get_if<XRecord>(&it->second);
}

bool has_checker_marker(const XRecord& x) {
  for (const XRecordValue& v : x.values) {
    if (v.code != 301) continue;
    if (const auto* text = std::get_if<std::string>(&v.value); text && *text == "checker")
      return true;
  }
  return false;
}

std::optional<uint32_t> color_word(const XRecordValue& v) {
  if (const auto* b = std::get_if<uint8_t>(&v.value)) return *b;
  if (const auto* s = std::get_if<int16_t>(&v.value))
    return static_cast<uint32_t>(static_cast<int32_t>(*s));
  if (const auto* i = std::get_if<int32_t>(&v.value)) return static_cast<uint32_t>(*i);
  return std::nullopt;
}

// The two colours of a checker xrecord: "map1"/"map2" choose the slot the
// next group 420 fills, "mapper" stops filling.
std::optional<ProceduralTexture> checker_texture(const XRecord& x) {
  bool active = false;
  int target = 0;
  std::optional<uint32_t> slots[2];
  for (const XRecordValue& v : x.values) {
    if (v.code == 300) {
      const auto* text = std::get_if<std::string>(&v.value);
      if (text == nullptr) continue;
      if (*text == "map1") {
        active = true;
        target = 0;
      } else if (*text == "map2") {
        active = true;
        target = 1;
      } else if (*text == "mapper") {
        active = false;
      }
    } else if (v.code == 420 && active) {
      if (const auto word = color_word(v)) slots[target] = *word;
    }
  }
  if (!slots[0] || !slots[1]) return std::nullopt;
  ProceduralTexture t;
  t.texture_type = 0;
  t.color1 = {1, *slots[0], 1.0, 1};
  t.color2 = {1, *slots[1], 1.0, 1};
  t.generic_kind = 255;
  t.trailing = 0;
  return t;
}

void apply_advanced_value(Material& m, const XRecordValue& v) {
  const auto* real = std::get_if<double>(&v.value);
  const auto* short_int = std::get_if<int16_t>(&v.value);
  const auto* flag = std::get_if<bool>(&v.value);
  switch (v.code) {
    case 460:
      if (real) m.color_bleed_scale = *real / 100.0;
      break;
    case 461:
      if (real) m.indirect_bump_scale = *real / 100.0;
      break;
    case 462:
      if (real) m.reflectance_scale = *real / 100.0;
      break;
    case 463:
      if (real) m.transmittance_scale = *real / 100.0;
      break;
    case 464:
      if (real) m.luminance = *real;
      break;
    case 270:
      if (short_int) m.luminance_mode = *short_int;
      break;
    case 272:
      if (short_int) m.global_illumination = *short_int;
      break;
    case 273:
      if (short_int) m.final_gather = *short_int;
      break;
    case 290:
      if (flag) m.two_sided = *flag;
      break;
    case 293:
      if (flag) m.anonymous = *flag;
      break;
    default:
      break;
  }
}

}  // namespace

void Document::apply_material_roundtrip_records() {
  std::unordered_map<uint64_t, std::vector<XRecordValue>> advanced;
  std::unordered_map<std::pair<uint64_t, size_t>, ProceduralTexture, PairHash> checkers;

  for (const auto& [key, object] : objects) {
    const auto* d = std::get_if<Dictionary>(&object);
    if (d == nullptr) continue;
    if (const DictionaryEntry* entry = d->find("advmaterial")) {
      if (const XRecord* x = xrecord_at(*this, entry->handle)) advanced[d->handle] = x->values;
    }
    if (d->entries.empty()) continue;
    for (size_t channel = 0; channel < kMaterialChannels.size(); ++channel) {
      const DictionaryEntry* entry = d->find(kMaterialChannels[channel]);
      if (entry == nullptr) continue;
      const XRecord* x = xrecord_at(*this, entry->handle);
      if (x == nullptr || !has_checker_marker(*x)) continue;
      if (auto texture = checker_texture(*x)) checkers[{d->handle, channel}] = *texture;
    }
  }
  if (advanced.empty() && checkers.empty()) return;

  for (auto& [key, object] : objects) {
    auto* m = std::get_if<Material>(&object);
    if (m == nullptr || !m->extension_dictionary) continue;
    const uint64_t x = *m->extension_dictionary;
    if (auto it = advanced.find(x); it != advanced.end()) {
      m->advanced_values = true;
      for (const XRecordValue& v : it->second) apply_advanced_value(*m, v);
    }
    for (size_t channel = 0; channel < kMaterialChannels.size(); ++channel) {
      auto it = checkers.find({x, channel});
      if (it == checkers.end()) continue;
      MaterialMap& map = m->maps[channel];
      map.source = 2;
      map.file_name.clear();
      map.procedural = it->second;
    }
  }
}

}  // namespace velkarin
