// The entity value: every kind answers its name and its common data through
// the interface, and copies are independent.

#include <gtest/gtest.h>

#include "velkarin/entities/entity_type.hpp"

namespace velkarin {
namespace {

TEST(EntityType, EveryKindAnswersItsTypeNameInOrder) {
  std::vector<std::string_view> names;
  const auto collect = [&]<size_t... I>(std::index_sequence<I...>) {
    (names.push_back(EntityType(EntityType::Kind<I>{}).type_name()), ...);
  };
  collect(std::make_index_sequence<EntityType::kind_count>{});
  const std::vector<std::string_view> want = {"POINT",
                                              "LINE",
                                              "CIRCLE",
                                              "ARC",
                                              "ELLIPSE",
                                              "POLYLINE",
                                              "POLYLINE",
                                              "POLYLINE",
                                              "LWPOLYLINE",
                                              "TEXT",
                                              "MTEXT",
                                              "SPLINE",
                                              "HELIX",
                                              "DIMENSION_ALIGNED",
                                              "HATCH",
                                              "SOLID",
                                              "3DFACE",
                                              "INSERT",
                                              "BLOCK",
                                              "ENDBLK",
                                              "RAY",
                                              "XLINE",
                                              "VIEWPORT",
                                              "ATTDEF",
                                              "ATTRIB",
                                              "LEADER",
                                              "MULTILEADER",
                                              "MLINE",
                                              "MESH",
                                              "IMAGE",
                                              "3DSOLID",
                                              "REGION",
                                              "BODY",
                                              "SURFACE",
                                              "ACAD_TABLE",
                                              "TOLERANCE",
                                              "POLYLINE",
                                              "WIPEOUT",
                                              "SHAPE",
                                              "PDFUNDERLAY",
                                              "SEQEND",
                                              "OLE2FRAME",
                                              "POLYLINE",
                                              "LIGHT",
                                              "SECTIONLINE",
                                              "DRAWINGVIEW",
                                              "EXTENDED_ENTITY",
                                              "UNKNOWN"};
  EXPECT_EQ(names, want);
}

TEST(EntityType, NamesFollowTheHeldSubKind) {
  Dimension dim;
  dim.kind = DimensionArc{};
  EXPECT_EQ(EntityType(dim).type_name(), "ARC_DIMENSION");
  Insert multiple;
  multiple.column_count = 3;
  EXPECT_EQ(EntityType(multiple).type_name(), "MINSERT");
  Underlay dgn;
  dgn.kind = 2;
  EXPECT_EQ(EntityType(dgn).type_name(), "DGNUNDERLAY");
  Surface lofted;
  lofted.kind = SurfaceKind::Lofted;
  EXPECT_EQ(lofted.type_name(), "SURFACE");
  EXPECT_EQ(lofted.record_name(), "LOFTEDSURFACE");
}

TEST(EntityType, PropertiesReachTheCommonDataOfEveryKindAndCopiesAreDeep) {
  Dimension dim;
  dim.kind = DimensionRadius{};
  EntityType value(dim);
  value->set_handle(0x2A);
  value->set_layer("Walls");
  value->set_color(Color::index(3));
  value->set_invisible(true);
  EXPECT_EQ(std::get<DimensionRadius>(value.get_if<Dimension>()->kind).base.common.handle, 0x2Au);
  EntityType copy = value;
  copy->set_layer("Other");
  EXPECT_EQ(value->layer(), "Walls");
  EXPECT_EQ(copy->layer(), "Other");
  EXPECT_EQ(copy->color(), Color::index(3));
  EXPECT_TRUE(copy->is_invisible());
}

}  // namespace
}  // namespace velkarin
