#include <gtest/gtest.h>

#include "velkarin/document/document.hpp"
#include "velkarin/entities/entity_type.hpp"

namespace velkarin {
namespace {

HistoryNode node(uint64_t handle, uint64_t owner, uint8_t kind, int32_t parent, int32_t eval,
                 int32_t hist) {
  HistoryNode n;
  n.handle = handle;
  n.owner = owner;
  n.kind = kind;
  n.common = {parent, eval, hist};
  return n;
}

// A 3DSOLID (0x100) whose history (0x200) has nodes 0x301..0x303 with parent
// ids 0, 1, 2 and eval ids 1, 2, 3; current node 3; no graph.
Document three_step_history() {
  Document doc = Document::make();
  Solid3d solid;
  solid.common.handle = 0x100;
  solid.history = 0x200;
  (void)doc.add_entity(EntityType(solid));
  SolidHistory history;
  history.handle = 0x200;
  history.owner = 0x100;
  history.current_node = 3;
  doc.objects.emplace(0x200, history);
  doc.objects.emplace(0x303, node(0x303, 0x200, 8, 2, 3, 30));
  doc.objects.emplace(0x301, node(0x301, 0x200, 1, 0, 1, 10));
  doc.objects.emplace(0x302, node(0x302, 0x200, 13, 1, 2, 20));
  return doc;
}

std::vector<uint64_t> handles_of(const std::vector<HistoryNode>& chain) {
  std::vector<uint64_t> out;
  for (const HistoryNode& n : chain) out.push_back(n.handle);
  return out;
}

TEST(SolidHistory, NodeIdPrefersTheEvalId) {
  EXPECT_EQ(node(1, 0, 1, 0, 0, 7).node_id(), 7);
  EXPECT_EQ(node(1, 0, 1, 0, -3, 7).node_id(), 7);
  EXPECT_EQ(node(1, 0, 1, 0, 4, 7).node_id(), 4);
}

TEST(SolidHistory, SearchesSkipEmptyNodesAndResumeAfterAMatch) {
  Document doc;
  doc.objects.emplace(1, node(1, 0, 0, 0, 5, 5));
  doc.objects.emplace(2, node(2, 0, 1, 0, 0, 5));
  doc.objects.emplace(3, node(3, 0, 2, 0, 9, 5));  // eval id 9: not found as 5
  doc.objects.emplace(4, node(4, 0, 3, 0, 0, 5));
  const std::vector<uint64_t> handles = {1, 2, 3, 4, 99};
  size_t cursor = 0;
  EXPECT_EQ(doc.find_history_node_handle(handles, cursor, 5), std::optional<uint64_t>(2));
  EXPECT_EQ(cursor, 2u);
  EXPECT_EQ(doc.find_history_node_handle(handles, cursor, 5), std::optional<uint64_t>(4));
  EXPECT_FALSE(doc.find_history_node_handle(handles, cursor, 5).has_value());
  EXPECT_EQ(cursor, handles.size());
  EXPECT_NE(doc.history_node(1), nullptr);  // an empty node is still a history node

  Document empty;
  size_t c = 0;
  EXPECT_FALSE(empty.find_history_node_handle(handles, c, 5).has_value());
  EXPECT_EQ(c, handles.size());
}

TEST(SolidHistory, EntityHistorySortsByHistoryIdThenHandle) {
  Document doc = three_step_history();
  doc.objects.emplace(0x304, node(0x304, 0x200, 0, 0, 0, 0));   // empty node sorts last
  doc.objects.emplace(0x299, node(0x299, 0x200, 2, 0, 0, 20));  // same history id as 0x302
  doc.objects.emplace(0x305, node(0x305, 0x999, 2, 0, 0, 1));   // another history's node
  const auto history = doc.entity_history(0x100);
  ASSERT_TRUE(history.has_value());
  EXPECT_EQ(history->history, 0x200u);
  EXPECT_FALSE(history->graph_present);
  EXPECT_EQ(history->nodes, (std::vector<uint64_t>{0x301, 0x299, 0x302, 0x303, 0x304}));
}

TEST(SolidHistory, ChainByParentIds) {
  Document doc = three_step_history();
  const auto chain = doc.history_chain(0x100);
  ASSERT_TRUE(chain.has_value());
  EXPECT_EQ(handles_of(*chain), (std::vector<uint64_t>{0x301, 0x302, 0x303}));
}

TEST(SolidHistory, AmbiguousOrCyclicChainsHaveNone) {
  Document doc = three_step_history();
  doc.objects.emplace(0x304, node(0x304, 0x200, 1, 0, 3, 40));  // a second node with id 3
  EXPECT_FALSE(doc.history_chain(0x100).has_value());

  Document cyclic = three_step_history();
  std::get<HistoryNode>(cyclic.objects.at(0x301)).common.parent_id = 3;
  EXPECT_FALSE(cyclic.history_chain(0x100).has_value());
}

TEST(SolidHistory, LacksGraphOnlyForModelerEntitiesWithAHistory) {
  Document doc = three_step_history();
  EXPECT_TRUE(doc.history_lacks_graph(0x100));
  std::get<SolidHistory>(doc.objects.at(0x200)).graph = 0x21;  // a dictionary
  EXPECT_TRUE(doc.history_lacks_graph(0x100));
  Line line;
  const uint64_t l = doc.add_entity(EntityType(line)).value();
  EXPECT_FALSE(doc.history_lacks_graph(l));
  EXPECT_FALSE(doc.entity_history(l).has_value());
  EXPECT_FALSE(Document().history_lacks_graph(0x100));
}

TEST(SolidHistory, RebuildLinksTheChainIntoALinearGraph) {
  Document doc = three_step_history();
  const uint64_t expected_graph = doc.next_handle;
  const auto rebuilt = doc.rebuild_evaluation_graph(0x100);
  ASSERT_TRUE(rebuilt.has_value());
  EXPECT_TRUE(rebuilt->graph_present);
  EXPECT_EQ(rebuilt->graph, expected_graph);
  EXPECT_FALSE(doc.history_lacks_graph(0x100));

  const EvalGraph& graph = std::get<EvalGraph>(doc.objects.at(expected_graph));
  EXPECT_EQ(graph.owner, 0x200u);
  EXPECT_EQ(graph.counter1, 3);
  EXPECT_EQ(graph.counter2, 3);
  ASSERT_EQ(graph.nodes.size(), 3u);
  EXPECT_EQ(graph.nodes[0].node, 0x301u);
  EXPECT_EQ(graph.nodes[0].edges, (std::array<int32_t, 4>{-1, -1, 0, 0}));
  EXPECT_EQ(graph.nodes[1].edges, (std::array<int32_t, 4>{0, 0, 1, 1}));
  EXPECT_EQ(graph.nodes[2].edges, (std::array<int32_t, 4>{1, 1, -1, -1}));
  EXPECT_EQ(graph.nodes[2].id, 3);
  EXPECT_EQ(graph.nodes[1].flags, 32);
  ASSERT_EQ(graph.edges.size(), 2u);
  EXPECT_EQ(graph.edges[1].from, 1);
  EXPECT_EQ(graph.edges[1].to, 2);
  EXPECT_EQ(graph.edges[1].value2, 1);
  EXPECT_EQ(std::get<SolidHistory>(doc.objects.at(0x200)).current_node, 3);
  EXPECT_EQ(std::get<HistoryNode>(doc.objects.at(0x302)).owner, expected_graph);
  EXPECT_EQ(std::get<HistoryNode>(doc.objects.at(0x302)).common.parent_id, -1);

  // The graph walk now gives the same order.
  const auto chain = doc.history_chain(0x100);
  ASSERT_TRUE(chain.has_value());
  EXPECT_EQ(handles_of(*chain), (std::vector<uint64_t>{0x301, 0x302, 0x303}));

  // Once present, nothing more is made and the class is registered once.
  const size_t objects = doc.objects.size();
  const size_t classes = doc.classes.size();
  EXPECT_TRUE(doc.rebuild_evaluation_graph(0x100).has_value());
  EXPECT_EQ(doc.objects.size(), objects);
  EXPECT_EQ(doc.classes.size(), classes);
}

TEST(SolidHistory, OneNodeGraphAndRefusedRebuilds) {
  Document doc = Document::make();
  Solid3d solid;
  solid.common.handle = 0x100;
  solid.history = 0x200;
  (void)doc.add_entity(EntityType(solid));
  SolidHistory history;
  history.handle = 0x200;
  history.current_node = 1;
  doc.objects.emplace(0x200, history);
  doc.objects.emplace(0x301, node(0x301, 0x200, 1, 0, 1, 1));
  Document two_nodes = doc;
  const auto rebuilt = doc.rebuild_evaluation_graph(0x100);
  ASSERT_TRUE(rebuilt.has_value());
  const EvalGraph& graph = std::get<EvalGraph>(doc.objects.at(rebuilt->graph));
  EXPECT_EQ(graph.nodes[0].edges, (std::array<int32_t, 4>{-1, -1, -1, -1}));
  EXPECT_TRUE(graph.edges.empty());

  // A node outside the chain makes the counts differ: nothing is created.
  two_nodes.objects.emplace(0x302, node(0x302, 0x200, 2, 0, 0, 9));
  const uint64_t counter = two_nodes.next_handle;
  EXPECT_FALSE(two_nodes.rebuild_evaluation_graph(0x100).has_value());
  EXPECT_EQ(two_nodes.next_handle, counter);
}

}  // namespace
}  // namespace velkarin

namespace velkarin {
namespace {

TEST(SolidHistory, LongChainsWalkInLinearTime) {
  // 200000 nodes chained by parent ids; a quadratic walk would not finish.
  Document doc = Document::make();
  Solid3d solid;
  solid.common.handle = 0x100;
  solid.history = 0x200;
  (void)doc.add_entity(EntityType(solid));
  const int32_t n = 200000;
  SolidHistory history;
  history.handle = 0x200;
  history.current_node = n;
  doc.objects.emplace(0x200, history);
  for (int32_t i = 1; i <= n; ++i) {
    const uint64_t h = 0x1000 + static_cast<uint64_t>(i);
    doc.objects.emplace(h, node(h, 0x200, 1, i - 1, i, i));
  }
  const auto chain = doc.history_chain(0x100);
  ASSERT_TRUE(chain.has_value());
  EXPECT_EQ(chain->size(), static_cast<size_t>(n));
  EXPECT_EQ(chain->front().handle, 0x1001u);
  const auto rebuilt = doc.rebuild_evaluation_graph(0x100);
  ASSERT_TRUE(rebuilt.has_value());
  const auto by_graph = doc.history_chain(0x100);
  ASSERT_TRUE(by_graph.has_value());
  EXPECT_EQ(by_graph->back().handle, 0x1000u + n);
}

}  // namespace
}  // namespace velkarin
