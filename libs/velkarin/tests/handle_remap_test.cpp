#include "velkarin/document/handle_remap.hpp"

#include <gtest/gtest.h>

namespace velkarin {
namespace {

TEST(HandleRemap, FieldFollowsOnlyMappedReferences) {
  FieldObject field;
  field.handle = 0x10;
  field.owner = 0x20;
  field.child_fields = {0x30, 0x31};
  field.objects = {0x10};  // refers to itself
  field.value.value = FieldValue::ObjectRef{0x40};
  FieldDataEntry plain{"count", {}};
  plain.value.value = int32_t{0x20};  // a number that happens to equal a mapped handle
  FieldDataEntry ref{"object", {}};
  ref.value.value = FieldValue::ObjectRef{0x20};
  field.data = {plain, ref};

  const HandleMap map = {{0x20, 0x120}, {0x31, 0x131}, {0x10, 0x110}, {0x40, 0x140}};
  remap_field_object_handles(field, map);
  EXPECT_EQ(field.handle, 0x10u);
  EXPECT_EQ(field.owner, 0x120u);
  EXPECT_EQ(field.child_fields, (std::vector<uint64_t>{0x30, 0x131}));
  EXPECT_EQ(field.objects, (std::vector<uint64_t>{0x110}));
  EXPECT_EQ(std::get<FieldValue::ObjectRef>(field.value.value).handle, 0x140u);
  EXPECT_EQ(std::get<int32_t>(field.data[0].value.value), 0x20);
  EXPECT_EQ(std::get<FieldValue::ObjectRef>(field.data[1].value.value).handle, 0x120u);
}

TEST(HandleRemap, PlainDynamicBlockObjectChangesOnlyItsLinks) {
  DynamicBlockObject graph = DynamicBlockObject::make("ACAD_EVALUATION_GRAPH", "AcDbEvalGraph");
  EXPECT_EQ(graph.handle, 0u);
  EXPECT_TRUE(std::holds_alternative<std::monostate>(graph.kind));
  graph.handle = 5;
  graph.owner = 1;
  graph.reactors = {1, 2};
  graph.extension_dictionary = 3;
  remap_dynamic_block_object_handles(graph, {{1, 11}, {3, 13}, {5, 15}});
  EXPECT_EQ(graph.handle, 5u);
  EXPECT_EQ(graph.owner, 11u);
  EXPECT_EQ(graph.reactors, (std::vector<uint64_t>{11, 2}));
  EXPECT_EQ(graph.extension_dictionary, std::optional<uint64_t>(13));
}

TEST(HandleRemap, DynamicBlockKindReferences) {
  DynamicBlockObject action = DynamicBlockObject::make("BLOCKMOVEACTION", "AcDbBlockMoveAction");
  DynamicBlockReferences refs;
  refs.handles = {1};
  refs.optional_handles = {std::nullopt, 2};
  refs.values = {{uint64_t{1}}, {int64_t{1}}};
  refs.handle_lists = {{1, 9}};
  refs.entry_lists = {{{"a", 2}}};
  action.kind = refs;
  remap_dynamic_block_object_handles(action, {{1, 101}, {2, 102}});
  const auto& out = std::get<DynamicBlockReferences>(action.kind);
  EXPECT_EQ(out.handles[0], 101u);
  EXPECT_EQ(out.optional_handles[1], std::optional<uint64_t>(102));
  EXPECT_EQ(std::get<uint64_t>(out.values[0].value), 101u);
  EXPECT_EQ(std::get<int64_t>(out.values[1].value), 1);
  EXPECT_EQ(out.handle_lists[0], (std::vector<uint64_t>{101, 9}));
  EXPECT_EQ(out.entry_lists[0][0].handle, 102u);
}

}  // namespace
}  // namespace velkarin
