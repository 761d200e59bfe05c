#pragma once
// The data every record of the objects section begins with, after its frame:
// the record's own handle and extended data, its owner, reactors and
// extension dictionary, and for entities the preview graphic, layer,
// linetype, colour, transparency, material, plot style, visual styles,
// visibility and lineweight. Described like every record (see
// io/record_fields.hpp); the rules that do not fit a table are hooks.

#include <cstdint>
#include <optional>
#include <vector>

#include "velkarin/entities/style_values.hpp"
#include "velkarin/io/record_fields.hpp"

namespace velkarin {

// One application's extended data, raw: its registered-application handle
// and its bytes.
struct DwgExtendedDataBlock {
  uint64_t application = 0;
  std::vector<uint8_t> bytes;
  bool operator==(const DwgExtendedDataBlock&) const = default;
};

struct ObjectPrefix {
  std::vector<DwgExtendedDataBlock> extended_data;
  // The record's own handle; also the reader's base of relative references.
  uint64_t handle = 0;
  uint16_t object_type = 0;  // the frame's, handed in by the caller
};

struct CommonObjectData {
  ObjectPrefix prefix;
  uint64_t owner = 0;
  std::vector<uint64_t> reactors;
  std::optional<uint64_t> xdictionary;
  bool has_binary_data = false;  // from AC1027
};

struct CommonEntityData {
  ObjectPrefix prefix;
  // The graphic data when its flag is set (possibly empty).
  std::optional<std::vector<uint8_t>> preview;
  uint8_t entity_mode = 0;  // 0: an owner handle follows
  uint64_t owner = 0;
  std::vector<uint64_t> reactors;
  std::optional<uint64_t> xdictionary;
  bool has_binary_data = false;
  uint64_t layer = 0;
  uint8_t linetype_flags = 0;  // 3: a linetype handle follows
  uint64_t linetype = 0;
  bool no_links = false;  // before AC1018: no previous and next entity handles
  std::optional<uint64_t> prev_entity;
  std::optional<uint64_t> next_entity;
  Color color = Color::by_block();
  Transparency transparency = Transparency::by_layer();
  std::optional<uint64_t> color_book;
  double linetype_scale = 0.0;
  uint8_t material_flags = 0;
  std::optional<uint64_t> material;
  uint8_t shadow_flags = 0;
  uint8_t plot_style_flags = 0;
  std::optional<uint64_t> plot_style;
  std::optional<uint64_t> full_visual_style;
  std::optional<uint64_t> face_visual_style;
  std::optional<uint64_t> edge_visual_style;
  bool invisible = false;
  uint8_t lineweight = 0;  // the raw byte, from AC1015
};

// ---- hooks ------------------------------------------------------------------

// The own handle, a handle reference in the main stream (relative codes
// against 0), stored in the reader as the base of later references.
struct OwnHandle {
  static constexpr HookInfo info{"own handle"};
};
// Extended data blocks until a size of 0: BS size (a raw size with its top
// bit set ends the list with "Negative DWG extended-data length"), H
// application from the main stream, the bytes.
struct ExtendedDataBlocks {
  static constexpr HookInfo info{"extended data"};
};
// AC1012 and AC1014: the RL main-data size in bits, which places the handle
// stream.
struct HandleStreamStart {
  static constexpr HookInfo info{"handle-stream start", {DwgVersion::AC1009, DwgVersion::AC1014}};
};
// Before AC1018 an H, present when not 0; from AC1018 a B "missing" and,
// when it is 0, the H.
struct ExtensionDictionary {
  static constexpr HookInfo info{"extension dictionary"};
};
// B graphic present; then its size (RL, BLL from AC1024) checked against the
// main data left at 8 bits a byte, and the bytes.
struct EntityPreview {
  static constexpr HookInfo info{"entity preview"};
};
// AC1012 and AC1014: B linetype by layer; 0 gives flags 3 and an H.
struct R13Linetype {
  static constexpr HookInfo info{"R13 linetype", {DwgVersion::AC1009, DwgVersion::AC1014}};
};
// From AC1015 an ENC colour with its transparency; from AC1018 a colour-book
// H when the colour says one follows.
struct EntityColour {
  static constexpr HookInfo info{"entity colour", {DwgVersion::AC1015, DwgVersion::AC1032}};
};
// From AC1024: three B (full, face, edge visual style), each followed by its
// H when set.
struct VisualStyles {
  static constexpr HookInfo info{"visual styles", {DwgVersion::AC1024, DwgVersion::AC1032}};
};

template <>
struct RecordFields<ObjectPrefix> {
  static constexpr std::string_view name = "object prefix";
  template <class V, class R>
  static void visit(V& v, R& r) {
    using namespace fields;
    using enum DwgVersion;
    // The handle-stream start that the framing has read already.
    v.skip(RL{"handle_stream_start", between(AC1015, AC1018)});
    v.hook(r, OwnHandle{});
    v(r.handle, Packed{"handle", kAllVersions, {5}});
    v.hook(r, ExtendedDataBlocks{});
    v(r.extended_data, Packed{"extended_data", kAllVersions, {1001}});
  }
};

template <>
struct RecordFields<CommonObjectData> {
  static constexpr std::string_view name = "common object data";
  template <class V, class R>
  static void visit(V& v, R& r) {
    using namespace fields;
    using enum DwgVersion;
    v.include(r.prefix);
    v.hook(r, HandleStreamStart{});
    v(r.owner, H{"owner", kAllVersions, {330}});
    v.list(r.reactors, BLCount{"reactor_count"}, H{"reactor", kAllVersions, {330}});
    v.hook(r, ExtensionDictionary{});
    v(r.xdictionary, Packed{"xdictionary", kAllVersions, {360}});
    v(r.has_binary_data, B{"has_binary_data", since(AC1027)});
  }
};

template <>
struct RecordFields<CommonEntityData> {
  static constexpr std::string_view name = "common entity data";
  template <class V, class R>
  static void visit(V& v, R& r) {
    using namespace fields;
    using enum DwgVersion;
    constexpr Versions r13 = {AC1009, AC1014};
    constexpr Versions r2000 = since(AC1015);
    v.include(r.prefix);
    v.hook(r, EntityPreview{});
    v(r.preview, Packed{"preview", kAllVersions, {310}});
    v.hook(r, HandleStreamStart{});
    v(r.entity_mode, BB{"entity_mode", kAllVersions, {67}});
    v(r.owner, H{"owner", kAllVersions, {330}}, When{r.entity_mode == 0});
    v.list(r.reactors, BLCount{"reactor_count"}, H{"reactor", kAllVersions, {330}});
    v.hook(r, ExtensionDictionary{});
    v(r.xdictionary, Packed{"xdictionary", kAllVersions, {360}});
    v(r.has_binary_data, B{"has_binary_data", since(AC1027)});
    v(r.layer, H{"layer", r13});
    v.hook(r, R13Linetype{});
    v(r.no_links, B{"no_links", until(AC1015)});
    v(r.prev_entity, H{"prev_entity", until(AC1015)}, When{!r.no_links});
    v(r.next_entity, H{"next_entity", until(AC1015)}, When{!r.no_links});
    v(r.color, CMC{"color", r13});
    v.hook(r, EntityColour{});
    v(r.color, Packed{"color", kAllVersions, {62}});
    v(r.transparency, Packed{"transparency", r2000, {440}});
    v(r.color_book, Packed{"color_book", since(AC1018)});
    v(r.linetype_scale, BD{"linetype_scale", kAllVersions, {48}});
    v(r.layer, H{"layer", r2000, {8}});
    v(r.linetype_flags, BB{"linetype_flags", r2000});
    v(r.linetype, H{"linetype", r2000, {6}}, When{r.linetype_flags == 3});
    v(r.material_flags, BB{"material_flags", since(AC1021)});
    v(r.material, H{"material", since(AC1021), {347}}, When{r.material_flags == 3});
    v(r.shadow_flags, RC{"shadow_flags", since(AC1021), {284}});
    v(r.plot_style_flags, BB{"plot_style_flags", r2000});
    v(r.plot_style, H{"plot_style", r2000, {390}}, When{r.plot_style_flags == 3});
    v.hook(r, VisualStyles{});
    v(r.full_visual_style, Packed{"full_visual_style", since(AC1024), {348}});
    v(r.invisible, BS{"invisible", kAllVersions, {60}});
    v(r.lineweight, RC{"lineweight", r2000, {370}});
  }
};

}  // namespace velkarin
