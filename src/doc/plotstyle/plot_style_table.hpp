#pragma once
// Plot style tables: how the objects of a drawing print. A colour-dependent
// table (".ctb") holds one style per index colour; a named table (".stb") a
// list of named styles that starts with "Normal".

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "color/color.hpp"
#include "doc/error.hpp"
#include "doc/json/errors.hpp"

namespace tessary::doc {

enum class PlotStyleKind : uint8_t { colorDependent = 0, named };
enum class EndStyle : uint8_t { object = 0, butt, square, round, diamond };
enum class JoinStyle : uint8_t { object = 0, miter, bevel, round, diamond };
enum class FillStyle : uint8_t {
  object = 0,
  solid,
  checkerboard,
  crosshatch,
  diamonds,
  horizontalBars,
  slantLeft,
  slantRight,
  squareDots,
  verticalBars,
};

struct PlotStyle {
  std::string name;
  std::string description;
  std::optional<color::Rgb> color;  // prints in this colour instead of the object's
  bool grayscale = false;
  uint8_t screening = 100;  // percent of ink
  std::optional<std::string> linetype;
  std::optional<uint16_t> lineweight;  // hundredths of a millimetre
  EndStyle end = EndStyle::object;
  JoinStyle join = JoinStyle::object;
  FillStyle fill = FillStyle::object;

  // The default style under the given name.
  static PlotStyle make(std::string_view name);

  bool operator==(const PlotStyle&) const = default;
};

struct PlotStyleTable {
  std::string name;
  std::string description;
  PlotStyleKind kind = PlotStyleKind::colorDependent;
  std::vector<PlotStyle> styles;

  // The file form: at most 4 MiB of JSON with the format marker; the table
  // read is normalised.
  static std::expected<PlotStyleTable, Error> from_json(std::string_view bytes);
  // Two-space indented JSON, keys in byte order, with the format marker.
  std::string to_json() const;
  // Trims and limits texts, clamps screening and lineweight, and gives a
  // colour-dependent table its 255 styles or a named table its leading
  // "Normal" and unique names. Never fails.
  static PlotStyleTable normalize(PlotStyleTable table);
  // A named table: a default "Normal", then the given styles, normalised.
  static PlotStyleTable new_named(std::string_view name, std::string_view description,
                                  std::vector<PlotStyle> styles);
  // One of the five built-in tables ("monochrome" means "monochrome.ctb");
  // built anew at each call.
  static std::optional<PlotStyleTable> builtin(std::string_view name);

  bool operator==(const PlotStyleTable&) const = default;
};

// The names of the built-in tables, in the order they are offered.
inline constexpr std::string_view BUILTIN_PLOT_STYLE_TABLES[] = {
    "default.ctb", "monochrome.ctb", "grayscale.ctb", "default.stb", "monochrome.stb"};

// The table a drawing with these tables means by a name: none for an empty
// name or "none"; a stored table first (any ASCII case), then a built-in one.
std::optional<PlotStyleTable> find_plot_style_table(const std::vector<PlotStyleTable>& stored,
                                                    std::string_view name);
// The stored tables' names, then each built-in name not already offered.
std::vector<std::string> plot_style_table_names(const std::vector<PlotStyleTable>& stored);

// The form a table takes inside a drawing's payload: compact, its keys in
// declared order (name, description, kind, styles; a style's default values
// left out), without the file marker; and its reader. Neither normalises.
std::string plot_style_table_payload_text(const PlotStyleTable& table);
std::expected<PlotStyleTable, json::Error> plot_style_table_from_payload(
    const nlohmann::json& value);

}  // namespace tessary::doc
