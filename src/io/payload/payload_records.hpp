#pragma once
// The system's drawing-wide data that DXF has no section for, kept as named
// extension records of the OBJECTS section: the handle seed, the current
// multileader style, and JSON documents for constraints, layer states, plot
// style tables and annotation scales. Each JSON document is written compactly
// with "version" 1 first and cut into 250-character group 1 pieces.

#include <array>
#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "doc/anno_scale.hpp"
#include "doc/constraint.hpp"
#include "doc/drawing_records.hpp"
#include "doc/parametric_settings.hpp"
#include "doc/plotstyle/plot_style_table.hpp"

namespace tessary::doc {
struct Document;
}

namespace tessary::io {

// The records in the order they are written and entered in the named-object
// dictionary.
inline constexpr std::array<std::string_view, 6> PAYLOAD_RECORD_NAMES{
    "TESSARY_HANDSEED",    "TESSARY_MLEADERSTYLE", "TESSARY_CONSTRAINTS",
    "TESSARY_LAYERSTATES", "TESSARY_PLOTSTYLES",   "TESSARY_ANNOTATION"};

inline constexpr size_t MAX_PAYLOAD_CONSTRAINTS = 1'000'000;
inline constexpr size_t MAX_PAYLOAD_LAYER_STATES = 100'000;
inline constexpr size_t MAX_PAYLOAD_PLOT_TABLES = 1000;
inline constexpr size_t MAX_PAYLOAD_ANNO_ITEMS = 1'000'000;

// A JSON text as the pieces of its group 1 values: each doubled backslash
// (one escaped backslash) becomes "\u005c", then 250-character pieces.
std::vector<std::string> prepare_payload_text(std::string_view json);

// ---- constraints ----------------------------------------------------------

struct ConstraintsPayload {
  uint32_t version = 1;
  std::vector<doc::Constraint> constraints;
  std::vector<doc::Parameter> parameters;
  doc::ParametricSettings settings;
  bool operator==(const ConstraintsPayload&) const = default;
};

std::string encode_constraints_payload(const ConstraintsPayload& payload);
std::expected<ConstraintsPayload, std::string> decode_constraints_payload(std::string_view text);
// None when the drawing has no constraints and default parametric data.
std::optional<std::vector<std::string>> write_constraints_payload(const doc::Document& drawing);
std::optional<ConstraintsPayload> parse_constraints_payload(std::string_view text);

// ---- layer states ---------------------------------------------------------

std::string encode_layer_states_payload(const std::vector<doc::LayerState>& states);
std::expected<std::vector<doc::LayerState>, std::string> decode_layer_states_payload(
    std::string_view text);
std::optional<std::vector<std::string>> write_layer_states_payload(const doc::Document& drawing);
std::optional<std::vector<doc::LayerState>> parse_layer_states_payload(std::string_view text);

// ---- plot style tables ----------------------------------------------------

std::string encode_plot_styles_payload(const std::vector<doc::PlotStyleTable>& tables);
std::expected<std::vector<doc::PlotStyleTable>, std::string> decode_plot_styles_payload(
    std::string_view text);
std::optional<std::vector<std::string>> write_tables_payload(const doc::Document& drawing);
// The tables normalised, those left without a name dropped.
std::optional<std::vector<doc::PlotStyleTable>> parse_plot_styles_payload(std::string_view text);

// ---- annotation scales ----------------------------------------------------

struct AnnoObject {
  std::string handle;  // upper-case hexadecimal
  std::vector<doc::AnnoScale> scales;
  bool operator==(const AnnoObject&) const = default;
};

struct AnnoPayload {
  uint32_t version = 1;
  std::optional<std::string> cannoscale;
  std::optional<int64_t> annoallvisible;
  std::vector<std::string> blocks;
  std::vector<AnnoObject> objects;
  bool operator==(const AnnoPayload&) const = default;
};

std::string encode_annotation_payload(const AnnoPayload& payload);
std::expected<AnnoPayload, std::string> decode_annotation_payload(std::string_view text);
// None when the drawing's annotation data is all default.
std::optional<std::vector<std::string>> write_annotation_payload(const doc::Document& drawing);
std::optional<AnnoPayload> parse_annotation_payload(std::string_view text);
void apply_annotation_payload(doc::Document& drawing, const AnnoPayload& payload);

}  // namespace tessary::io
