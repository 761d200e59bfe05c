#include "doc/plotstyle/plot_style_table.hpp"

#include <cwctype>
#include <locale>
#include <unordered_set>

#include <fmt/format.h>

#include "color/white_space.hpp"
#include "doc/first_named.hpp"
#include "doc/unicode_text.hpp"

namespace tessary::doc {

namespace {

constexpr size_t kMaxText = 255;
constexpr size_t kColorStyles = 255;
constexpr size_t kMaxNamedStyles = 1024;
constexpr uint8_t kMaxScreening = 100;
constexpr uint16_t kMaxLineweight = 211;

// Trimmed, then cut to its first 255 characters.
std::string tidy(std::string_view text) {
  const std::string_view trimmed = color::trim_white_space(text);
  if (count_scalar_values(trimmed) <= kMaxText) return std::string(trimmed);
  std::vector<char32_t> chars = decode_utf8(trimmed);
  chars.resize(kMaxText);
  return encode_utf8(chars);
}

// Unicode lower case, one character at a time, from the C.UTF-8 tables; a
// system without them falls back to ASCII letters.
std::string unicode_lower(std::string_view text) {
  static const std::ctype<wchar_t>* facet = []() -> const std::ctype<wchar_t>* {
    try {
      static const std::locale utf8("C.UTF-8");
      return &std::use_facet<std::ctype<wchar_t>>(utf8);
    } catch (const std::runtime_error&) {
      return nullptr;
    }
  }();
  if (!facet) return ascii_lower(text);
  std::string out;
  for (char32_t c : decode_utf8(text))
    append_utf8(out, static_cast<char32_t>(facet->tolower(static_cast<wchar_t>(c))));
  return out;
}

void normalize_named(std::vector<PlotStyle>& styles) {
  std::vector<PlotStyle> kept;
  std::unordered_set<std::string> seen;
  for (PlotStyle& s : styles) {
    if (s.name.empty()) continue;
    if (!seen.insert(unicode_lower(s.name)).second) continue;
    kept.push_back(std::move(s));
  }
  if (kept.size() > kMaxNamedStyles) kept.resize(kMaxNamedStyles);
  size_t normal = kept.size();
  for (size_t i = 0; i < kept.size(); ++i) {
    if (ascii_iequals(kept[i].name, "normal")) {
      normal = i;
      break;
    }
  }
  if (normal < kept.size()) {
    PlotStyle first = std::move(kept[normal]);
    kept.erase(kept.begin() + static_cast<std::ptrdiff_t>(normal));
    kept.insert(kept.begin(), std::move(first));
  } else {
    kept.insert(kept.begin(), PlotStyle{});
    if (kept.size() > kMaxNamedStyles) kept.resize(kMaxNamedStyles);
  }
  kept.front().name = "Normal";
  styles = std::move(kept);
}

PlotStyleTable color_table(std::string_view name, std::string_view description,
                           const PlotStyle& each) {
  PlotStyleTable t;
  t.name = std::string(name);
  t.description = std::string(description);
  t.kind = PlotStyleKind::colorDependent;
  t.styles.assign(kColorStyles, each);
  return PlotStyleTable::normalize(std::move(t));
}

constexpr color::Rgb kBlack{0, 0, 0};

}  // namespace

PlotStyle PlotStyle::make(std::string_view name) {
  PlotStyle s;
  s.name = std::string(name);
  return s;
}

PlotStyleTable PlotStyleTable::normalize(PlotStyleTable table) {
  table.name = tidy(table.name);
  table.description = tidy(table.description);
  for (PlotStyle& s : table.styles) {
    s.name = tidy(s.name);
    s.description = tidy(s.description);
    if (s.screening > kMaxScreening) s.screening = kMaxScreening;
    if (s.lineweight && *s.lineweight > kMaxLineweight) s.lineweight = kMaxLineweight;
    if (s.linetype) {
      s.linetype = tidy(*s.linetype);
      if (s.linetype->empty()) s.linetype.reset();
    }
  }
  if (table.kind == PlotStyleKind::named) {
    normalize_named(table.styles);
  } else {
    table.styles.resize(kColorStyles);
    for (size_t i = 0; i < kColorStyles; ++i) table.styles[i].name = fmt::format("Color_{}", i + 1);
  }
  return table;
}

PlotStyleTable PlotStyleTable::new_named(std::string_view name, std::string_view description,
                                         std::vector<PlotStyle> styles) {
  PlotStyleTable t;
  t.name = std::string(name);
  t.description = std::string(description);
  t.kind = PlotStyleKind::named;
  t.styles.push_back(PlotStyle::make("Normal"));
  for (PlotStyle& s : styles) t.styles.push_back(std::move(s));
  return normalize(std::move(t));
}

std::optional<PlotStyleTable> PlotStyleTable::builtin(std::string_view name) {
  std::string key = ascii_lower(color::trim_white_space(name));
  if (!key.ends_with(".ctb") && !key.ends_with(".stb")) key += ".ctb";
  if (key == "default.ctb") {
    return color_table(key, "Object colours, linetypes and lineweights", PlotStyle{});
  }
  if (key == "monochrome.ctb") {
    PlotStyle black;
    black.color = kBlack;
    return color_table(key, "Every colour prints black", black);
  }
  if (key == "grayscale.ctb") {
    PlotStyle grey;
    grey.grayscale = true;
    return color_table(key, "Every colour prints as the grey of its luminance", grey);
  }
  if (key == "default.stb") {
    PlotStyle black = PlotStyle::make("Black");
    black.color = kBlack;
    PlotStyle screened = PlotStyle::make("Screened 50%");
    screened.screening = 50;
    PlotStyle thick = PlotStyle::make("Thick");
    thick.lineweight = 50;
    return new_named(key, "Normal keeps object properties; Black, Screened 50% and Thick",
                     {std::move(black), std::move(screened), std::move(thick)});
  }
  if (key == "monochrome.stb") {
    PlotStyle screened = PlotStyle::make("Screened 50%");
    screened.color = kBlack;
    screened.screening = 50;
    PlotStyleTable t =
        new_named(key, "Normal prints black; Screened 50% prints grey", {std::move(screened)});
    t.styles.front().color = kBlack;
    return t;
  }
  return std::nullopt;
}

std::optional<PlotStyleTable> find_plot_style_table(const std::vector<PlotStyleTable>& stored,
                                                    std::string_view name) {
  const std::string_view trimmed = color::trim_white_space(name);
  if (trimmed.empty() || ascii_iequals(trimmed, "none")) return std::nullopt;
  if (const PlotStyleTable* own = first_named(stored, trimmed)) return *own;
  return PlotStyleTable::builtin(trimmed);
}

std::vector<std::string> plot_style_table_names(const std::vector<PlotStyleTable>& stored) {
  std::vector<std::string> names;
  for (const PlotStyleTable& t : stored) names.push_back(t.name);
  for (std::string_view builtin : BUILTIN_PLOT_STYLE_TABLES) {
    bool offered = false;
    for (const std::string& n : names) offered = offered || ascii_iequals(n, builtin);
    if (!offered) names.emplace_back(builtin);
  }
  return names;
}

}  // namespace tessary::doc
