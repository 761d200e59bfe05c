// Per-character fallback faces: for a character the chosen face lacks, an
// installed face that has it. The user's FONTFALLBACK and FONTALT names come
// first, then family lists for Hebrew and Arabic, then the installed fonts
// in an order that favours wide coverage, loaded one at a time.

#include <algorithm>
#include <array>
#include <string_view>
#include <tuple>

#include "fonts/font_lookup.hpp"
#include "fonts/font_registry.hpp"
#include "fonts/glyph_shape.hpp"
#include "fonts/text_chars.hpp"

namespace tessary::fonts {
namespace {

constexpr std::size_t kExaminedFaces = 256;
constexpr std::size_t kScriptCandidates = 4;
constexpr std::uint32_t kScanFileLimit = 24;
constexpr std::uint64_t kScanByteLimit = 167772159;  // 160 MiB less one
constexpr std::size_t kCharCacheLimit = 50000;

constexpr std::array<std::string_view, 6> kHebrewFamilies = {
    "notosanshebrew", "notoserifhebrew", "arial", "tahoma", "segoeui", "dejavusans"};
constexpr std::array<std::string_view, 13> kArabicFamilies = {
    "vazirmatn", "vazir", "notonaskharabic", "notosansarabic", "notokufiarabic",
    "amiri",     "sahel", "samim",           "geezapro",       "segoeui",
    "tahoma",    "arial", "dejavusans"};
constexpr std::array<std::string_view, 22> kWideCoverageFamilies = {"notosanscjk",
                                                                    "sourcehansans",
                                                                    "notoserifcjk",
                                                                    "sourcehanserif",
                                                                    "wqyzenhei",
                                                                    "wqymicrohei",
                                                                    "droidsansfallback",
                                                                    "pingfang",
                                                                    "hiraginosans",
                                                                    "stheiti",
                                                                    "msjh",
                                                                    "msyh",
                                                                    "yugoth",
                                                                    "msgothic",
                                                                    "malgun",
                                                                    "simsun",
                                                                    "mingliu",
                                                                    "arialuni",
                                                                    "notosans",
                                                                    "dejavusans",
                                                                    "segoeui",
                                                                    "arial"};

bool never_falls_back(char32_t c) {
  return c <= 0x1F || (c >= 0x7F && c <= 0x9F) || is_white_space(c) || (c & 0xFFFE) == 0xFFFE ||
         (c >= 0xE000 && c <= 0xF8FF) || c > 0xEFFFF;
}

bool is_hebrew(char32_t c) { return (c >= 0x590 && c <= 0x5FF) || (c >= 0xFB1D && c <= 0xFB4F); }
bool is_arabic(char32_t c) {
  return (c >= 0x600 && c <= 0x8FF) || (c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF);
}

bool maps(const FontFace& face, char32_t c) { return face_glyph_index(face, c).first; }

template <std::size_t N>
std::optional<std::size_t> family_position(const std::string& normal,
                                           const std::array<std::string_view, N>& families) {
  for (std::size_t i = 0; i < N; ++i) {
    if (normal.find(families[i]) != std::string::npos) return i;
  }
  return std::nullopt;
}

}  // namespace

std::optional<FontFace> FontRegistry::script_fallback(const Access& registry, char32_t c) {
  std::vector<std::tuple<int, std::size_t, std::string>> candidates;
  for (const std::string& key : registry.all_keys()) {
    const std::string normal = normalize_font_name(key);
    const auto position = is_hebrew(c) ? family_position(normal, kHebrewFamilies)
                                       : family_position(normal, kArabicFamilies);
    if (position) candidates.emplace_back(style_penalty(key, ""), *position, key);
  }
  std::sort(candidates.begin(), candidates.end());
  const std::size_t tried = std::min(candidates.size(), kScriptCandidates);
  for (std::size_t i = 0; i < tried; ++i) {
    const auto data = registry.load_data(std::get<2>(candidates[i]));
    if (!data) continue;
    for (const FontFace& face : font_faces(*data)) {
      if (!maps(face, c)) continue;
      auto& faces = registry->fallback_faces;
      if (std::find(faces.begin(), faces.end(), face) == faces.end()) {
        if (faces.size() >= kExaminedFaces) return std::nullopt;  // the wide scan goes on
        faces.push_back(face);
      }
      return face;
    }
  }
  return std::nullopt;
}

std::optional<FontFace> FontRegistry::wide_coverage_fallback(const Access& registry, char32_t c,
                                                             std::optional<std::uint32_t>& index) {
  State& s = *registry;
  for (std::size_t i = 0; i < kExaminedFaces; ++i) {
    while (i >= s.fallback_faces.size()) {
      if (!s.scan_order) {
        std::vector<std::tuple<std::size_t, int, std::string>> ranked;
        for (const std::string& key : registry.all_keys()) {
          const auto rank = family_position(normalize_font_name(key), kWideCoverageFamilies)
                                .value_or(kWideCoverageFamilies.size());
          ranked.emplace_back(rank, style_penalty(key, ""), key);
        }
        std::sort(ranked.begin(), ranked.end());
        s.scan_order.emplace();
        for (auto& entry : ranked) s.scan_order->push_back(std::move(std::get<2>(entry)));
      }
      bool added = false;
      while (!added && s.scan_loaded_files < kScanFileLimit &&
             s.scan_loaded_bytes <= kScanByteLimit && s.scan_next < s.scan_order->size()) {
        const std::string key = (*s.scan_order)[s.scan_next++];
        const auto data = registry.load_data(key);
        if (!data) continue;
        s.scan_loaded_files += 1;
        const std::uint64_t size = (*data)->size();
        s.scan_loaded_bytes =
            s.scan_loaded_bytes > UINT64_MAX - size ? UINT64_MAX : s.scan_loaded_bytes + size;
        auto faces = font_faces(*data);
        if (!faces.empty()) {
          s.fallback_faces.insert(s.fallback_faces.end(), faces.begin(), faces.end());
          added = true;
        }
      }
      if (!added) return std::nullopt;
    }
    if (maps(s.fallback_faces[i], c)) {
      index = static_cast<std::uint32_t>(i);
      return s.fallback_faces[i];
    }
  }
  return std::nullopt;
}

std::optional<FontFace> FontRegistry::fallback_face_for_char(char32_t c) {
  if (never_falls_back(c)) return std::nullopt;
  // The user's names are looked up afresh each time, so a changed setting
  // counts at once; the lookups take the registry themselves.
  std::vector<std::string> names = settings_->fontfallback();
  names.push_back(settings_->fontalt());
  for (const std::string& name : names) {
    if (name.empty()) continue;
    if (auto face = lookup(name); face && maps(*face, c)) return face;
  }

  Access registry = access();
  if (auto it = registry->char_cache.find(c); it != registry->char_cache.end()) {
    const auto [found, index] = it->second;
    if (found && index < registry->fallback_faces.size()) return registry->fallback_faces[index];
    return std::nullopt;
  }
  std::optional<FontFace> answer;
  std::optional<std::uint32_t> index;
  if (is_hebrew(c) || is_arabic(c)) {
    answer = script_fallback(registry, c);
    if (answer) {
      const auto& faces = registry->fallback_faces;
      index = static_cast<std::uint32_t>(std::find(faces.begin(), faces.end(), *answer) -
                                         faces.begin());
    }
  }
  if (!answer) answer = wide_coverage_fallback(registry, c, index);
  if (registry->char_cache.size() >= kCharCacheLimit) registry->char_cache.clear();
  registry->char_cache.emplace(c, std::make_pair(answer.has_value(), index.value_or(0)));
  return answer;
}

std::optional<std::shared_ptr<const GlyphShape>> fallback_glyph(char32_t c) {
  const auto face = FontRegistry::system().fallback_face_for_char(c);
  if (!face) return std::nullopt;
  auto shape = GlyphShape::get(*face, false, c);
  if (!shape->found) return std::nullopt;
  return shape;
}

std::shared_ptr<const GlyphShape> glyph_with_fallback(const FontFace& face, char32_t c) {
  auto own = GlyphShape::get(face, false, c);
  if (own->found || is_white_space(c)) return own;
  if (auto fallback = fallback_glyph(c)) return *fallback;
  return own;
}

}  // namespace tessary::fonts
