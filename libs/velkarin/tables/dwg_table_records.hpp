#pragma once
// The symbol-table records as a DWG file carries them: what the decoders of
// the table pass give back, before the document builder turns them into the
// library's tables and links their handles. Every record kind has its field
// description in table_record_fields.hpp.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "velkarin/entities/style_values.hpp"
#include "velkarin/geometry.hpp"

namespace velkarin {

struct DwgLayerRecord {
  std::string name;
  bool xref_dependent = false;
  bool frozen = false;
  bool off = false;
  bool frozen_in_new_viewports = false;
  bool locked = false;
  bool plot = true;
  // Hundredths of a millimetre, or -1 by layer, -2 by block, -3 default.
  int16_t lineweight = 0;
  CmcColor color;
  uint64_t xref_block = 0;
  std::optional<uint64_t> plot_style;
  std::optional<uint64_t> material;
  uint64_t linetype = 0;
  std::optional<uint64_t> trailing_handle;  // from AC1027, kept as read
  uint64_t handle = 0;
};

struct DwgLineTypeDash {
  std::string text;  // empty unless filled from the text area
  double length = 0.0;
  // The shape number; for a text dash the text's byte offset in the text area.
  uint16_t shape_number = 0;
  double x_offset = 0.0;
  double y_offset = 0.0;
  double scale = 0.0;
  double rotation = 0.0;
  uint16_t shape_flags = 0;  // bit value 2: the text is in the text area
};

struct DwgLineTypeRecord {
  std::string name;
  bool xref_dependent = false;
  std::string description;
  double pattern_length = 0.0;
  uint8_t alignment = 0;
  std::vector<DwgLineTypeDash> dashes;  // at most 255
  std::vector<uint64_t> shape_files;    // one per dash, in dash order
  uint64_t xref_block = 0;
  uint64_t handle = 0;
};

struct DwgTextStyleRecord {
  std::string name;
  std::string font_file;
  std::string big_font_file;
  double fixed_height = 0.0;
  double width_factor = 0.0;
  double oblique_angle = 0.0;
  double last_height = 0.0;
  uint64_t xref_block = 0;
  bool vertical = false;
  bool shape_file = false;
  bool xref_dependent = false;
  uint8_t generation_flags = 0;
  uint64_t handle = 0;
};

struct DwgAppIdRecord {
  std::string name;
  uint8_t unknown_byte = 0;  // stored unchanged
  uint64_t xref_block = 0;
  uint64_t handle = 0;
};

// The dimension variables under their own names, each at the value a
// version that does not store it keeps.
struct DwgDimStyleRecord {
  std::string name;
  bool referenced = false;
  bool xref_resolved = false;
  bool xref_dependent = false;

  std::string dimpost, dimapost, dimaltmzs, dimmzs;
  // The arrow block names; only R13 and R14 store them.
  std::string dimblk_name, dimblk1_name, dimblk2_name;

  double dimscale = 1.0, dimasz = 0.18, dimexo = 0.0625, dimdli = 0.38, dimexe = 0.18, dimrnd = 0.0,
         dimdle = 0.0, dimtp = 0.0, dimtm = 0.0, dimtxt = 0.18, dimcen = 0.09, dimtsz = 0.0,
         dimaltf = 25.4, dimlfac = 1.0, dimtvp = 0.0, dimtfac = 1.0, dimgap = 0.09, dimaltrnd = 0.0,
         dimfxl = 0.0, dimjogang = 0.0, dimaltmzf = 0.0, dimmzf = 0.0;

  Color dimclrd = Color::by_block(), dimclre = Color::by_block(), dimclrt = Color::by_block(),
        dimtfillclr = Color::by_block();

  int16_t dimtad = 0, dimzin = 0, dimazin = 0, dimaltd = 2, dimadec = 0, dimdec = 4, dimtdec = 4,
          dimaltu = 2, dimalttd = 2, dimaunit = 0, dimfrac = 0, dimlunit = 2, dimdsep = 46,
          dimtmove = 0, dimjust = 0, dimtolj = 1, dimtzin = 0, dimaltz = 0, dimalttz = 0,
          dimfit = 0, dimatfit = 3, dimunit = 2, dimlwd = 0, dimlwe = 0, dimtfill = 0,
          dimarcsym = 0;

  bool dimtol = false, dimlim = false, dimtih = true, dimtoh = true, dimse1 = false, dimse2 = false,
       dimalt = false, dimtofl = false, dimsah = false, dimtix = false, dimsoxd = false,
       dimsd1 = false, dimsd2 = false, dimupt = false, dimfxlon = false, dimtxtdirection = false;

  uint64_t xref_block = 0, dimtxsty = 0, dimltype = 0, dimltex1 = 0, dimltex2 = 0;
  std::optional<uint64_t> dimldrblk, dimblk, dimblk1, dimblk2;
  uint64_t handle = 0;
};

struct DwgViewportRecord {
  std::string name;
  bool referenced = false;
  bool xref_resolved = false;
  bool xref_dependent = false;
  double view_height = 0.0;
  double aspect_ratio = 0.0;  // as stored
  Point2 view_center;
  Vec3 view_target;
  Vec3 view_direction;
  double twist_angle = 0.0;
  double lens_length = 0.0;
  double front_clip = 0.0;
  double back_clip = 0.0;
  bool perspective = false;
  bool front_clip_on = false;
  bool back_clip_on = false;
  bool front_clip_at_eye = false;
  std::optional<uint8_t> render_mode;
  bool use_default_lights = true;
  uint8_t default_lighting_type = 1;
  double brightness = 0.0;
  double contrast = 0.0;
  Color ambient_color = Color::index(250);
  Point2 lower_left;
  Point2 upper_right;
  bool ucs_follow = false;
  int16_t circle_zoom = 0;
  bool fast_zoom = false;
  bool ucs_icon_on = false;
  bool ucs_icon_at_origin = false;
  bool grid_on = false;
  Point2 grid_spacing;
  bool snap_on = false;
  bool snap_style = false;
  int16_t snap_isopair = 0;
  double snap_rotation = 0.0;
  Point2 snap_base;
  Point2 snap_spacing;
  bool unnamed_bit = false;
  bool ucs_per_viewport = true;
  Vec3 ucs_origin{0.0, 0.0, 0.0};
  Vec3 ucs_x_axis{1.0, 0.0, 0.0};
  Vec3 ucs_y_axis{0.0, 1.0, 0.0};
  double ucs_elevation = 0.0;
  int16_t ucs_ortho_type = 0;
  int16_t grid_flags = 2;
  int16_t grid_major = 5;
  uint64_t xref_block = 0;
  uint64_t background = 0;
  uint64_t visual_style = 0;
  uint64_t sun = 0;
  uint64_t named_ucs = 0;
  uint64_t base_ucs = 0;
  uint64_t handle = 0;
};

struct DwgViewRecord {
  std::string name;
  bool referenced = false;
  bool xref_resolved = false;
  bool xref_dependent = false;
  double view_height = 0.0;
  double view_width = 0.0;
  Point2 view_center;
  Vec3 target;
  Vec3 view_direction;
  double twist_angle = 0.0;
  double lens_length = 0.0;
  double front_clip = 0.0;
  double back_clip = 0.0;
  bool perspective = false;
  bool front_clip_on = false;
  bool back_clip_on = false;
  bool front_clip_at_eye = false;
  std::optional<uint8_t> render_mode;
  bool use_default_lights = true;
  uint8_t default_lighting_type = 1;
  double brightness = 0.0;
  double contrast = 0.0;
  Color ambient_color = Color::index(250);
  bool paper_space = false;
  bool associated_ucs = false;
  Vec3 ucs_origin{0.0, 0.0, 0.0};
  Vec3 ucs_x_axis{1.0, 0.0, 0.0};
  Vec3 ucs_y_axis{0.0, 1.0, 0.0};
  double ucs_elevation = 0.0;
  int16_t ortho_view_type = 0;
  bool camera_plottable = false;
  uint64_t xref_block = 0;
  uint64_t background = 0;
  uint64_t visual_style = 0;
  uint64_t sun = 0;
  uint64_t base_ucs = 0;
  uint64_t named_ucs = 0;
  uint64_t live_section = 0;
  uint64_t handle = 0;
};

struct DwgUcsRecord {
  std::string name;
  bool referenced = false;
  bool xref_resolved = false;
  bool xref_dependent = false;
  Vec3 origin;
  Vec3 x_axis;
  Vec3 y_axis;
  std::optional<double> elevation;
  std::optional<int16_t> ortho_view_type;
  std::optional<int16_t> ortho_type;
  uint64_t xref_block = 0;
  uint64_t base_ucs = 0;
  uint64_t named_ucs = 0;
  uint64_t handle = 0;
};

struct DwgBlockRecord {
  std::string name;
  bool anonymous = false;
  bool has_attributes = false;
  bool is_xref = false;
  bool is_overlaid = false;
  std::optional<bool> loaded;
  // From R2004, for a block that is neither an external reference nor
  // overlaid.
  std::optional<int32_t> owned_object_count;
  Vec3 base_point;
  std::string xref_path;
  // The non-zero insert-count bytes; one insert handle each.
  std::vector<uint8_t> insert_count_bytes;
  std::optional<std::string> description;
  std::optional<int32_t> preview_size;
  std::vector<uint8_t> preview_data;
  std::optional<int16_t> insert_units;
  std::optional<bool> explodable;
  std::optional<uint8_t> block_scaling;
  uint64_t leading_handle = 0;  // kept as read
  uint64_t block_entity = 0;
  std::optional<uint64_t> first_entity;  // R13 to R2000
  std::optional<uint64_t> last_entity;
  std::vector<uint64_t> owned_objects;
  uint64_t end_block = 0;
  std::vector<uint64_t> inserts;
  std::optional<uint64_t> layout;
  uint64_t handle = 0;
};

struct DwgBlockControl {
  int32_t entry_count = 0;  // as accepted by the count guard
  std::vector<uint64_t> entries;
  uint64_t model_space = 0;
  uint64_t paper_space = 0;
};

struct DwgViewportEntityControl {
  uint16_t entry_count = 0;
  std::vector<uint64_t> entries;
};

struct DwgViewportEntityRecord {
  std::string name;
  uint64_t xref_block = 0;
  uint64_t viewport_entity = 0;
  uint64_t third_handle = 0;  // kept as read
  int32_t number_32 = 0;      // not carried by the DWG form
  int16_t number_16 = 0;
  bool referenced = false;
  bool xref_resolved = false;
  bool xref_dependent = false;
  bool flag = false;  // the 1 bit of the DXF flags
  uint64_t handle = 0;
};

// One decoded symbol-table or control record.
using DecodedTableRecord =
    std::variant<DwgLayerRecord, DwgBlockRecord, DwgTextStyleRecord, DwgLineTypeRecord,
                 DwgDimStyleRecord, DwgViewRecord, DwgUcsRecord, DwgViewportRecord, DwgAppIdRecord,
                 DwgViewportEntityRecord, DwgBlockControl, DwgViewportEntityControl>;

// The lineweight of a DWG lineweight index (0 to 31): hundredths of a
// millimetre for 0 to 23, -1 by layer (28, 29), -2 by block (30), -3 default
// (24 to 27 and 31).
int16_t dwg_lineweight_from_index(uint8_t index);

}  // namespace velkarin
