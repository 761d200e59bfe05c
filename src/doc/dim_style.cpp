#include "doc/dim_style.hpp"

#include "doc/unicode_text.hpp"

namespace tessary::doc {

const std::array<DimVarField, 67> DIM_VAR_FIELDS = {{
    {"DIMSCALE", "scale"},
    {"DIMASZ", "arrowSize"},
    {"DIMEXO", "extOffset"},
    {"DIMEXE", "extExtend"},
    {"DIMTXT", "textHeight"},
    {"DIMGAP", "textGap"},
    {"DIMDEC", "decimals"},
    {"DIMADEC", "angularDecimals"},
    {"DIMLFAC", "linearFactor"},
    {"DIMTAD", "textAbove"},
    {"DIMTIH", "textInsideHorizontal"},
    {"DIMTOH", "textOutsideHorizontal"},
    {"DIMBLK", "arrowBlock"},
    {"DIMBLK1", "arrowBlock1"},
    {"DIMBLK2", "arrowBlock2"},
    {"DIMTSZ", "tickSize"},
    {"DIMCLRD", "dimLineColor"},
    {"DIMCLRE", "extLineColor"},
    {"DIMCLRT", "textColor"},
    {"DIMTXSTY", "textStyle"},
    {"DIMPOST", "post"},
    {"DIMCEN", "centerMark"},
    {"DIMZIN", "zeroSuppression"},
    {"DIMLUNIT", "linearUnit"},
    {"DIMTOL", "tolerance"},
    {"DIMTP", "tolPlus"},
    {"DIMTM", "tolMinus"},
    {"DIMDLI", "baselineSpacing"},
    {"DIMDLE", "dimLineExtend"},
    {"DIMJUST", "textJust"},
    {"DIMRND", "round"},
    {"DIMDSEP", "decimalSeparator"},
    {"DIMFRAC", "fractionFormat"},
    {"DIMLIM", "limits"},
    {"DIMTDEC", "tolDecimals"},
    {"DIMTFAC", "tolScale"},
    {"DIMTZIN", "tolZeroSuppression"},
    {"DIMALT", "alt"},
    {"DIMALTF", "altFactor"},
    {"DIMALTD", "altDecimals"},
    {"DIMAPOST", "altPost"},
    {"DIMALTRND", "altRound"},
    {"DIMALTU", "altUnit"},
    {"DIMALTZ", "altZeroSuppression"},
    {"DIMAUNIT", "angularUnit"},
    {"DIMSE1", "suppressExt1"},
    {"DIMSE2", "suppressExt2"},
    {"DIMSD1", "suppressDim1"},
    {"DIMSD2", "suppressDim2"},
    {"DIMATFIT", "fit"},
    {"DIMTIX", "textInside"},
    {"DIMSOXD", "suppressOutsideArrows"},
    {"DIMTOFL", "forceLineInside"},
    {"DIMTMOVE", "textMove"},
    {"DIMTVP", "textVerticalPos"},
    {"DIMTOLJ", "tolJust"},
    {"DIMAZIN", "angularZeroSuppression"},
    {"DIMARCSYM", "arcSymbol"},
    {"DIMLDRBLK", "leaderArrowBlock"},
    {"DIMLTYPE", "dimLinetype"},
    {"DIMLTEX1", "extLinetype1"},
    {"DIMLTEX2", "extLinetype2"},
    {"DIMLWD", "dimLineweight"},
    {"DIMLWE", "extLineweight"},
    {"DIMFXLON", "fixedExt"},
    {"DIMFXL", "fixedExtLength"},
    {"DIMJOGANG", "jogAngle"},
}};

DimStyle DimStyle::iso25() {
  DimStyle s = standard();
  s.name = "ISO-25";
  s.arrowSize = 2.5;
  s.extOffset = 0.625;
  s.extExtend = 1.25;
  s.textHeight = 2.5;
  s.textGap = 0.625;
  s.centerMark = 2.5;
  s.baselineSpacing = 3.75;
  s.decimals = 2;
  s.textAbove = 1;
  s.textInsideHorizontal = false;
  s.textOutsideHorizontal = false;
  s.zeroSuppression = 8;
  s.forceLineInside = true;
  s.tolJust = 0;
  return s;
}

std::optional<std::string_view> DimStyle::field_from_name(std::string_view key) {
  for (const DimVarField& row : DIM_VAR_FIELDS) {
    if (ascii_iequals(key, row.variable) || ascii_iequals(key, row.key)) return row.key;
  }
  if (ascii_iequals(key, "name")) return std::string_view("name");
  if (ascii_iequals(key, "annotative")) return std::string_view("annotative");
  return std::nullopt;
}

}  // namespace tessary::doc
