#include "fonts/font_lookup.hpp"

#include <locale.h>
#include <algorithm>
#include <array>
#include <clocale>
#include <cstdlib>
#include <cwctype>
#include <tuple>

#include "color/unicode_text.hpp"
#include "color/white_space.hpp"
#include "fonts/face_parser.hpp"
#include "fonts/font_registry.hpp"
#include "fonts/stroke_font.hpp"

#include FT_SFNT_NAMES_H

namespace tessary::fonts {
namespace {

constexpr std::size_t kLookupCacheLimit = 4096;
constexpr std::size_t kPrefixCandidates = 6;
constexpr std::size_t kWordCandidates = 24;

constexpr std::array<std::string_view, 11> kStyleWords = {
    "thin",  "light",  "medium",  "semibold", "bold",     "black",
    "heavy", "italic", "oblique", "mono",     "condensed"};

// Lower case of one scalar from U+00C0 on by the Unicode tables of the C
// library's UTF-8 locale; U+0130 is the one letter whose full mapping is
// two characters.
void append_lower(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c));
    return;
  }
  if (c < 0xC0) {
    color::append_utf8(out, c);
    return;
  }
  if (c == 0x130) {
    out += "i\xCC\x87";
    return;
  }
  static const locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
  if (utf8 != static_cast<locale_t>(0)) {
    c = static_cast<char32_t>(towlower_l(static_cast<wint_t>(c), utf8));
  }
  color::append_utf8(out, c);
}

std::string fold_name(std::string_view name, bool drop_joiners) {
  std::string out;
  out.reserve(name.size());
  for (char32_t c : color::decode_utf8(name)) {
    if (c == U' ' || (drop_joiners && (c == U'-' || c == U'_'))) continue;
    append_lower(out, c);
  }
  return out;
}

bool strip_suffix(std::string& text, std::string_view suffix) {
  if (!text.ends_with(suffix)) return false;
  text.resize(text.size() - suffix.size());
  return true;
}

std::string decode_name_record(const FT_SfntName& record) {
  std::string out;
  const bool utf16 = record.platform_id == 0 || record.platform_id == 3;
  if (utf16) {
    std::vector<char32_t> chars;
    for (FT_UInt i = 0; i + 1 < record.string_len; i += 2) {
      char32_t unit = (char32_t{record.string[i]} << 8) | record.string[i + 1];
      if (unit >= 0xD800 && unit <= 0xDBFF && i + 3 < record.string_len) {
        const char32_t low = (char32_t{record.string[i + 2]} << 8) | record.string[i + 3];
        if (low >= 0xDC00 && low <= 0xDFFF) {
          unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
          i += 2;
        }
      }
      chars.push_back(unit);
    }
    return color::encode_utf8(chars);
  }
  // Other platforms store single bytes; the Latin ones read as Latin-1.
  for (FT_UInt i = 0; i < record.string_len; ++i) color::append_utf8(out, record.string[i]);
  return out;
}

// The family, typographic family and full names of a face, normalised.
std::vector<std::string> face_names(const FontFace& face) {
  std::vector<std::string> names;
  const auto parsed = detail::parse_face(face);
  if (!parsed) return names;
  const FT_UInt count = FT_Get_Sfnt_Name_Count(parsed->ft());
  for (FT_UInt i = 0; i < count; ++i) {
    FT_SfntName record;
    if (FT_Get_Sfnt_Name(parsed->ft(), i, &record) != 0) continue;
    if (record.name_id != 1 && record.name_id != 16 && record.name_id != 4) continue;
    names.push_back(normalize_font_name(decode_name_record(record)));
  }
  return names;
}

std::string first_word(std::string_view text) {
  const auto chars = color::decode_utf8(text);
  auto is_space = [](char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
           c == 0x205F || c == 0x3000;
  };
  std::size_t i = 0;
  while (i < chars.size() && is_space(chars[i])) ++i;
  std::vector<char32_t> word;
  while (i < chars.size() && !is_space(chars[i])) word.push_back(chars[i++]);
  return color::encode_utf8(word);
}

std::string trimmed_copy(std::string_view text, std::size_t char_limit) {
  auto chars = color::decode_utf8(color::trim_white_space(text));
  if (chars.size() > char_limit) chars.resize(char_limit);
  return color::encode_utf8(chars);
}

}  // namespace

// ---- substitution settings ----

FontSubstitution::FontSubstitution(FromEnvironment) {
  auto valid = [](const char* v) {
    if (v == nullptr) return false;
    const std::string_view text(v);
    return color::encode_utf8(color::decode_utf8(text)) == text;
  };
  if (const char* alt = std::getenv("TESSARY_FONTALT"); valid(alt)) set_fontalt(alt);
  if (const char* list = std::getenv("TESSARY_FONTFALLBACK"); valid(list)) set_fontfallback(list);
}

FontSubstitution& FontSubstitution::process() {
  static FontSubstitution settings{FromEnvironment{}};
  return settings;
}

std::string FontSubstitution::fontalt() const {
  std::lock_guard lock(mutex_);
  return fontalt_;
}

std::vector<std::string> FontSubstitution::fontfallback() const {
  std::lock_guard lock(mutex_);
  return fontfallback_;
}

void FontSubstitution::set_fontalt(std::string_view value) {
  std::string next = color::trim_white_space(value) == "."
                         ? std::string()
                         : trimmed_copy(value, FONT_NAME_CHAR_LIMIT);
  std::lock_guard lock(mutex_);
  fontalt_ = std::move(next);
}

void FontSubstitution::set_fontfallback(std::string_view value) {
  std::vector<std::string> names;
  std::size_t start = 0;
  while (start <= value.size() && names.size() < FONT_FALLBACK_NAME_LIMIT) {
    const std::size_t end = value.find_first_of(",;", start);
    const std::string_view piece =
        value.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    const std::string_view trimmed = color::trim_white_space(piece);
    if (!trimmed.empty() && trimmed != ".")
      names.push_back(trimmed_copy(trimmed, FONT_NAME_CHAR_LIMIT));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  std::lock_guard lock(mutex_);
  fontfallback_ = std::move(names);
}

std::string get_fontalt() { return FontSubstitution::process().fontalt(); }

std::string get_fontfallback() {
  std::string out;
  for (const auto& name : FontSubstitution::process().fontfallback()) {
    if (!out.empty()) out += ", ";
    out += name;
  }
  return out;
}

void set_fontalt(std::string_view value) { FontSubstitution::process().set_fontalt(value); }
void set_fontfallback(std::string_view value) {
  FontSubstitution::process().set_fontfallback(value);
}

// ---- names ----

std::string normalize_font_name(std::string_view name) { return fold_name(name, true); }
std::string compact_font_name(std::string_view name) { return fold_name(name, false); }

int style_penalty(std::string_view candidate, std::string_view requested) {
  const std::string normal = normalize_font_name(candidate);
  int penalty = 0;
  for (std::string_view word : kStyleWords) {
    if (normal.find(word) != std::string::npos && requested.find(word) == std::string_view::npos) {
      ++penalty;
    }
  }
  return penalty;
}

std::size_t shared_prefix_length(std::string_view a, std::string_view b) {
  const auto ca = color::decode_utf8(a);
  const auto cb = color::decode_utf8(b);
  std::size_t n = 0;
  while (n < ca.size() && n < cb.size() && ca[n] == cb[n]) ++n;
  return n;
}

std::string clean_font_request(std::string_view name) {
  std::string cleaned = color::ascii_lower(color::trim_white_space(name));
  for (std::string_view ext : {".ttf", ".otf", ".ttc", ".otc"}) {
    while (strip_suffix(cleaned, ext)) {
    }
  }
  return cleaned;
}

bool names_stroke_font(std::string_view cleaned) {
  return cleaned.empty() || cleaned.ends_with(".shx") ||
         cleaned == color::ascii_lower(STROKE_FONT_NAME) || cleaned == "simplex" ||
         cleaned == "romans" || cleaned == "txt";
}

// ---- lookup ----

std::optional<FontFace> FontRegistry::lookup(std::string_view name) {
  const std::string cleaned = clean_font_request(name);
  if (names_stroke_font(cleaned)) return std::nullopt;
  Access registry = access();
  if (auto it = registry->lookup_cache.find(cleaned); it != registry->lookup_cache.end()) {
    return it->second;
  }
  std::optional<FontFace> answer = lookup_locked(registry, cleaned);
  if (registry->lookup_cache.size() >= kLookupCacheLimit) registry->lookup_cache.clear();
  registry->lookup_cache.emplace(cleaned, answer);
  return answer;
}

std::optional<FontFace> FontRegistry::lookup_locked(const Access& registry,
                                                    const std::string& name) {
  std::string no_blanks = name;
  std::erase(no_blanks, ' ');
  for (const std::string& key : {name, no_blanks, name + " regular", no_blanks + "-regular"}) {
    if (auto data = registry.load_data(key)) {
      auto faces = font_faces(*data);
      if (!faces.empty()) return faces.front();
    }
  }
  const std::string wanted = normalize_font_name(name);
  if (wanted.size() < 5) return std::nullopt;

  const std::vector<std::string> keys = registry.all_keys();
  std::vector<std::tuple<int, std::size_t, std::string>> prefix;
  for (const auto& key : keys) {
    const std::size_t shared = shared_prefix_length(normalize_font_name(key), wanted);
    if (shared > 4) prefix.emplace_back(style_penalty(key, wanted), shared, key);
  }
  std::sort(prefix.begin(), prefix.end(), [](const auto& a, const auto& b) {
    if (std::get<0>(a) != std::get<0>(b)) return std::get<0>(a) < std::get<0>(b);
    if (std::get<1>(a) != std::get<1>(b)) return std::get<1>(a) > std::get<1>(b);
    return std::get<2>(a) < std::get<2>(b);
  });
  std::vector<std::string> kept;
  for (const auto& entry : prefix) {
    if (kept.size() == kPrefixCandidates) break;
    if (!kept.empty() && kept.back() == std::get<2>(entry)) continue;
    kept.push_back(std::get<2>(entry));
  }

  const std::string word = normalize_font_name(first_word(name));
  if (color::count_scalar_values(word) >= 4) {
    std::vector<std::tuple<int, std::size_t, std::string>> by_word;
    for (const auto& key : keys) {
      if (!normalize_font_name(key).starts_with(word)) continue;
      if (std::find(kept.begin(), kept.end(), key) != kept.end()) continue;
      by_word.emplace_back(style_penalty(key, wanted), key.size(), key);
    }
    std::sort(by_word.begin(), by_word.end());
    std::size_t added = 0;
    const std::string* last = nullptr;
    for (const auto& entry : by_word) {
      if (added == kWordCandidates) break;
      if (last != nullptr && *last == std::get<2>(entry)) continue;
      last = &std::get<2>(entry);
      kept.push_back(std::get<2>(entry));
      ++added;
    }
  }

  for (const auto& key : kept) {
    auto data = registry.load_data(key);
    if (!data) continue;
    for (const FontFace& face : font_faces(*data)) {
      for (const std::string& face_name : face_names(face)) {
        if (face_name == wanted || face_name + "regular" == wanted) return face;
      }
    }
  }
  return std::nullopt;
}

std::optional<FontFace> FontRegistry::find(std::string_view name) {
  if (auto face = lookup(name)) return face;
  const std::string_view trimmed = color::trim_white_space(name);
  if (trimmed.empty() || color::ascii_iequals(trimmed, STROKE_FONT_NAME)) return std::nullopt;
  return lookup(settings_->fontalt());
}

}  // namespace tessary::fonts
