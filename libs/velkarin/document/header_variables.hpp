#pragma once
// The drawing-wide header variables of a library document, named after their
// DXF header names (lower case, without the dollar sign), with the values of a
// new drawing. Readers start from these defaults and overwrite what a file
// carries; writers write whatever the record holds.

#include <cstdint>
#include <string>

#include "velkarin/entities/style_values.hpp"
#include "velkarin/geometry.hpp"

namespace velkarin {

using Handle = uint64_t;

struct HeaderVariables {
  // Texts.
  std::string projectname;
  std::string cannoscale = "1:1";
  std::string dimpost;
  std::string dimapost;
  std::string dimblk;
  std::string dimblk1;
  std::string dimblk2;
  std::string dimldrblk;
  std::string ucsbase;
  std::string ucsname;
  std::string pucsname;
  std::string fingerprintguid;
  std::string versionguid;
  std::string menu;
  std::string dwgcodepage = "ANSI_1252";
  std::string lastsavedby;
  std::string hyperlinkbase;
  std::string stylesheet;
  std::string cmlstyle = "Standard";
  std::string celtype = "ByLayer";
  std::string clayer = "0";
  std::string textstyle = "Standard";
  std::string dimstyle = "Standard";
  std::string ctablestyle = "Standard";
  std::string cmleaderstyle = "Standard";

  // Reals (angles in radians).
  double ltscale = 1.0;
  double textsize = 2.5;
  double tracewid = 0.05;
  double sketchinc = 0.1;
  double sktolerance = 0.5;
  double thickness = 0.0;
  double pdsize = 0.0;
  double plinewid = 0.0;
  double celtscale = 1.0;
  double viewtwist = 0.0;
  double filletrad = 0.0;
  double chamfera = 0.0;
  double chamferb = 0.0;
  double chamferc = 0.0;
  double chamferd = 0.0;
  double angbase = 0.0;
  double elevation = 0.0;
  double pelevation = 0.0;
  double facetres = 0.5;
  double cmlscale = 1.0;
  double userr1 = 0.0;
  double userr2 = 0.0;
  double userr3 = 0.0;
  double userr4 = 0.0;
  double userr5 = 0.0;
  double psvpscale = 0.0;
  double cannoscalevalue = 1.0;
  double shadowplanelocation = 0.0;
  double loftang1 = 1.5707963267948966;
  double loftang2 = 1.5707963267948966;
  double loftmag1 = 0.0;
  double loftmag2 = 0.0;
  double latitude = 37.795;
  double longitude = -122.394;
  double northdirection = 0.0;
  double stepspersec = 2.0;
  double stepsize = 6.0;
  double lenslength = 50.0;
  double cameraheight = 0.0;
  double dimscale = 1.0;
  double dimasz = 0.18;
  double dimexo = 0.0625;
  double dimdli = 0.38;
  double dimexe = 0.18;
  double dimrnd = 0.0;
  double dimdle = 0.0;
  double dimtp = 0.0;
  double dimtm = 0.0;
  double dimtxt = 0.18;
  double dimcen = 0.09;
  double dimtsz = 0.0;
  double dimaltf = 25.4;
  double dimlfac = 1.0;
  double dimtvp = 0.0;
  double dimtfac = 1.0;
  double dimgap = 0.09;
  double dimaltrnd = 0.0;

  // Points.
  Vec3 insbase{0.0, 0.0, 0.0};
  Vec3 extmin{1e20, 1e20, 1e20};
  Vec3 extmax{-1e20, -1e20, -1e20};
  Vec3 ucsorg{0.0, 0.0, 0.0};
  Vec3 ucsxdir{1.0, 0.0, 0.0};
  Vec3 ucsydir{0.0, 1.0, 0.0};
  Vec3 pinsbase{0.0, 0.0, 0.0};
  Vec3 pextmin{1e20, 1e20, 1e20};
  Vec3 pextmax{-1e20, -1e20, -1e20};
  Vec3 pucsorg{0.0, 0.0, 0.0};
  Vec3 pucsxdir{1.0, 0.0, 0.0};
  Vec3 pucsydir{0.0, 1.0, 0.0};
  Point2 limmin{};
  Point2 limmax{};
  Point2 plimmin{};
  Point2 plimmax{};

  // Julian dates.
  double tdcreate = 0.0;
  double tdupdate = 0.0;
  double tducreate = 0.0;
  double tduupdate = 0.0;
  double tdindwg = 0.0;
  double tdusrtimer = 0.0;

  // Single values of their own kinds.
  uint64_t handseed = 1;
  uint64_t requiredversions = 0;
  char32_t dimdsep = U'.';
  Color cecolor = Color::by_layer();
  Color dimclrd = Color::by_block();
  Color dimclre = Color::by_block();
  Color dimclrt = Color::by_block();
  int32_t osmode = 0;
  int32_t timezone = -8000;
  Handle ucsorthoref = 0;
  Handle pucsorthoref = 0;

  // 16-bit integers.
  int16_t skpoly = 0;
  int16_t showhist = 1;
  int16_t dragmode = 2;
  int16_t lunits = 2;
  int16_t luprec = 4;
  int16_t aunits = 0;
  int16_t auprec = 0;
  int16_t insunits = 0;
  int16_t attmode = 1;
  int16_t pdmode = 0;
  int16_t useri1 = 0;
  int16_t useri2 = 0;
  int16_t useri3 = 0;
  int16_t useri4 = 0;
  int16_t useri5 = 0;
  int16_t coords = 2;
  int16_t pickstyle = 1;
  int16_t splinetype = 6;
  int16_t splinesegs = 8;
  int16_t surfu = 6;
  int16_t surfv = 6;
  int16_t surftype = 6;
  int16_t surftab1 = 6;
  int16_t angdir = 0;
  int16_t cepsntype = 0;
  int16_t endcaps = 0;
  int16_t joinstyle = 0;
  int16_t surftab2 = 6;
  int16_t shadedge = 3;
  int16_t shadedif = 70;
  int16_t maxactvp = 64;
  int16_t isolines = 4;
  int16_t cmljust = 0;
  int16_t textqlty = 50;
  int16_t sortents = 127;
  int16_t indexctl = 0;
  int16_t hidetext = 1;
  int16_t xclipframe = 2;
  int16_t dwfframe = 2;
  int16_t dgnframe = 0;
  int16_t halogap = 0;
  int16_t obscolor = 257;
  int16_t obsltype = 0;
  int16_t intersectiondisplay = 0;
  int16_t intersectioncolor = 257;
  int16_t dimassoc = 2;
  int16_t loftparam = 7;
  int16_t loftnormals = 1;
  int16_t celweight = -1;
  int16_t dimtad = 0;
  int16_t dimzin = 0;
  int16_t dimazin = 0;
  int16_t dimaltd = 2;
  int16_t dimadec = 0;
  int16_t dimdec = 4;
  int16_t dimtdec = 4;
  int16_t dimaltu = 2;
  int16_t dimalttd = 4;
  int16_t dimaunit = 0;
  int16_t dimfrac = 0;
  int16_t dimlunit = 2;
  int16_t dimtmove = 0;
  int16_t dimjust = 0;
  int16_t dimtolj = 1;
  int16_t dimtzin = 0;
  int16_t dimaltz = 0;
  int16_t dimalttz = 0;
  int16_t dimatfit = 3;
  int16_t ucsorthoview = 0;
  int16_t pucsorthoview = 0;
  int16_t dimlwd = -2;
  int16_t dimlwe = -2;
  int16_t measurement = 0;
  int16_t proxygraphics = 1;
  int16_t treedepth = 3020;

  // Flags (0 or 1).
  uint8_t dimaso = 1;
  uint8_t dimsho = 1;
  uint8_t orthomode = 0;
  uint8_t fillmode = 1;
  uint8_t qtextmode = 0;
  uint8_t mirrtext = 0;
  uint8_t regenmode = 1;
  uint8_t limcheck = 0;
  uint8_t plimcheck = 0;
  uint8_t plinegen = 0;
  uint8_t psltscale = 1;
  uint8_t tilemode = 1;
  uint8_t usrtimer = 1;
  uint8_t worldview = 1;
  uint8_t visretain = 1;
  uint8_t dispsilh = 1;
  uint8_t splframe = 0;
  uint8_t delobj = 1;
  uint8_t solidhist = 0;
  uint8_t blipmode = 0;
  uint8_t attreq = 1;
  uint8_t attdia = 1;
  uint8_t cameradisplay = 0;
  uint8_t lwdisplay = 0;
  uint8_t xedit = 1;
  uint8_t extnames = 1;
  uint8_t pstylemode = 1;
  uint8_t olestartup = 0;
  uint8_t dimtol = 0;
  uint8_t dimlim = 0;
  uint8_t dimtih = 1;
  uint8_t dimtoh = 1;
  uint8_t dimse1 = 0;
  uint8_t dimse2 = 0;
  uint8_t dimalt = 0;
  uint8_t dimtofl = 0;
  uint8_t dimsah = 0;
  uint8_t dimtix = 0;
  uint8_t dimsoxd = 0;
  uint8_t dimsd1 = 0;
  uint8_t dimsd2 = 0;
  uint8_t dimupt = 0;

  // References to standard records and objects by handle (0 = none).
  Handle current_layer = 0;
  Handle current_text_style = 0;
  Handle current_line_type = 0;
  Handle current_dim_style = 0;
  Handle current_mline_style = 0;
  Handle current_material = 0;
  Handle dim_text_style = 0;
  Handle dim_line_type = 0;
  Handle dim_ext_line_type1 = 0;
  Handle dim_ext_line_type2 = 0;
  Handle block_record_control = 0;
  Handle layer_control = 0;
  Handle text_style_control = 0;
  Handle line_type_control = 0;
  Handle view_control = 0;
  Handle ucs_control = 0;
  Handle vport_control = 0;
  Handle app_id_control = 0;
  Handle dim_style_control = 0;
  Handle vx_control = 0;
  Handle current_viewport_entity = 0;
  Handle named_objects_dictionary = 0;
  Handle group_dictionary = 0;
  Handle mline_style_dictionary = 0;
  Handle layout_dictionary = 0;
  Handle plot_settings_dictionary = 0;
  Handle plot_style_dictionary = 0;
  Handle material_dictionary = 0;
  Handle color_dictionary = 0;
  Handle visual_style_dictionary = 0;
  Handle model_space_block_record = 0;
  Handle paper_space_block_record = 0;
  Handle by_layer_line_type = 0;
  Handle by_block_line_type = 0;
  Handle continuous_line_type = 0;

  bool operator==(const HeaderVariables&) const = default;
};

}  // namespace velkarin
