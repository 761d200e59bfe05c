// Solid histories: finding a modeler entity's history nodes, ordering them by
// the evaluation graph or by parent ids, and rebuilding a lost graph.

#include <algorithm>
#include <limits>
#include <unordered_map>
#include <unordered_set>

#include "velkarin/document/document.hpp"
#include "velkarin/entities/entity_type.hpp"

namespace velkarin {

namespace {

bool searchable(const HistoryNode& node) { return node.kind >= 1 && node.kind <= 15; }

const std::optional<uint64_t>* history_field(const EntityType& entity) {
  if (const auto* e = entity.get_if<Solid3d>()) return &e->history;
  if (const auto* e = entity.get_if<Region>()) return &e->history;
  if (const auto* e = entity.get_if<Body>()) return &e->history;
  if (const auto* e = entity.get_if<Surface>()) return &e->history;
  return nullptr;
}

template <typename T>
const T* object_of(const Document& doc, uint64_t handle) {
  auto it = doc.objects.find(handle);
  return it == doc.objects.end() ? nullptr : std::get_if<T>(&it->second);
}

}  // namespace

const HistoryNode* find_history_node(const std::vector<const HistoryNode*>& nodes, size_t& cursor,
                                     int32_t id) {
  while (cursor < nodes.size()) {
    const HistoryNode* node = nodes[cursor++];
    if (node != nullptr && searchable(*node) && node->node_id() == id) return node;
  }
  return nullptr;
}

const HistoryNode* Document::history_node(uint64_t handle) const {
  return object_of<HistoryNode>(*this, handle);
}

std::optional<uint64_t> Document::find_history_node_handle(const std::vector<uint64_t>& handles,
                                                           size_t& cursor, int32_t id) const {
  if (objects.empty()) {
    cursor = handles.size();
    return std::nullopt;
  }
  while (cursor < handles.size()) {
    const uint64_t handle = handles[cursor++];
    const HistoryNode* node = history_node(handle);
    if (node != nullptr && searchable(*node) && node->node_id() == id) return handle;
  }
  return std::nullopt;
}

std::pair<bool, std::optional<uint64_t>> Document::history_has_graph(uint64_t handle) const {
  const SolidHistory* history = object_of<SolidHistory>(*this, handle);
  if (history == nullptr) return {false, std::nullopt};
  return {object_of<EvalGraph>(*this, history->graph) != nullptr, history->graph};
}

bool Document::history_lacks_graph(uint64_t entity) const {
  const EntityType* e = entity_index_lookup(entity);
  if (e == nullptr) return false;
  const std::optional<uint64_t>* history = history_field(*e);
  if (history == nullptr || !history->has_value() || **history == 0) return false;
  if (object_of<SolidHistory>(*this, **history) == nullptr) return false;
  return !history_has_graph(**history).first;
}

std::optional<EntityHistory> Document::entity_history(uint64_t entity) const {
  const EntityType* e = entity_index_lookup(entity);
  if (e == nullptr) return std::nullopt;
  const std::optional<uint64_t>* field = history_field(*e);
  if (field == nullptr || !field->has_value() || **field == 0) return std::nullopt;
  const uint64_t history = **field;
  if (object_of<SolidHistory>(*this, history) == nullptr) return std::nullopt;

  std::vector<std::pair<int32_t, uint64_t>> keyed;
  for (const auto& [handle, object] : objects) {
    const auto* node = std::get_if<HistoryNode>(&object);
    if (node == nullptr || !is_owned_by(node->owner, history)) continue;
    const int32_t key =
        searchable(*node) ? node->common.history_id : std::numeric_limits<int32_t>::max();
    keyed.emplace_back(key, handle);
  }
  std::sort(keyed.begin(), keyed.end());

  EntityHistory result;
  result.history = history;
  for (const auto& [key, handle] : keyed) result.nodes.push_back(handle);
  const auto [present, graph] = history_has_graph(history);
  result.graph_present = present;
  result.graph = graph.value_or(0);
  return result;
}

std::optional<std::vector<HistoryNode>> Document::history_chain(uint64_t entity) const {
  const std::optional<EntityHistory> history = entity_history(entity);
  if (!history) return std::nullopt;

  if (history->graph_present) {
    const EvalGraph* graph = object_of<EvalGraph>(*this, history->graph);
    const SolidHistory* solid = object_of<SolidHistory>(*this, history->history);
    if (graph == nullptr || solid == nullptr) return std::nullopt;
    size_t cursor = 0;
    const std::optional<uint64_t> current =
        find_history_node_handle(history->nodes, cursor, solid->current_node);
    if (!current) return std::nullopt;
    if (find_history_node_handle(history->nodes, cursor, solid->current_node)) return std::nullopt;

    // Indexes over the graph's records (first match wins, as a linear search
    // would find), so a long chain costs linear time.
    std::unordered_map<uint64_t, size_t> record_of_node;
    std::unordered_map<int32_t, size_t> record_of_index;
    std::unordered_map<int32_t, size_t> edge_of_id;
    for (size_t i = 0; i < graph->nodes.size(); ++i) {
      record_of_node.emplace(graph->nodes[i].node, i);
      record_of_index.emplace(graph->nodes[i].index, i);
    }
    for (size_t i = 0; i < graph->edges.size(); ++i) edge_of_id.emplace(graph->edges[i].id, i);

    auto record = record_of_node.find(*current);
    if (record == record_of_node.end()) return std::nullopt;
    size_t position = record->second;
    std::vector<uint64_t> walked;
    std::unordered_set<uint64_t> seen;
    while (true) {
      const EvalGraphNode& node_record = graph->nodes[position];
      if (!seen.insert(node_record.node).second) return std::nullopt;
      walked.push_back(node_record.node);
      if (node_record.edges[0] < 0) break;
      auto edge = edge_of_id.find(node_record.edges[0]);
      if (edge == edge_of_id.end()) return std::nullopt;
      auto from = record_of_index.find(graph->edges[edge->second].from);
      if (from == record_of_index.end()) return std::nullopt;
      position = from->second;
    }
    std::vector<HistoryNode> chain;
    for (auto it = walked.rbegin(); it != walked.rend(); ++it) {
      const HistoryNode* node = history_node(*it);
      if (node == nullptr) return std::nullopt;
      chain.push_back(*node);
    }
    return chain;
  }

  const SolidHistory* solid = object_of<SolidHistory>(*this, history->history);
  if (solid == nullptr) return std::nullopt;
  std::vector<const HistoryNode*> nodes;
  for (uint64_t handle : history->nodes) {
    if (const HistoryNode* node = history_node(handle)) nodes.push_back(node);
  }
  // The one node with the id, or null when none or several carry it.
  std::unordered_map<int32_t, std::pair<const HistoryNode*, size_t>> by_id;
  for (const HistoryNode* n : nodes) {
    if (!searchable(*n)) continue;
    auto& slot = by_id[n->node_id()];
    if (slot.second++ == 0) slot.first = n;
  }
  auto unique_node = [&](int32_t id) -> const HistoryNode* {
    auto it = by_id.find(id);
    if (it == by_id.end() || it->second.second != 1) return nullptr;
    return it->second.first;
  };
  const HistoryNode* node = unique_node(solid->current_node);
  if (node == nullptr) return std::nullopt;
  std::unordered_set<int32_t> ids;
  std::vector<HistoryNode> chain;
  while (true) {
    if (node->common.eval_id < 1 && node->common.history_id < 1) return std::nullopt;
    if (!ids.insert(node->node_id()).second) return std::nullopt;
    chain.push_back(*node);
    if (node->common.parent_id < 1) break;
    node = unique_node(node->common.parent_id);
    if (node == nullptr) return std::nullopt;
  }
  std::reverse(chain.begin(), chain.end());
  return chain;
}

std::optional<EntityHistory> Document::rebuild_evaluation_graph(uint64_t entity) {
  const std::optional<EntityHistory> history = entity_history(entity);
  if (!history) return std::nullopt;
  if (history->graph_present) return history;
  const std::optional<std::vector<HistoryNode>> chain = history_chain(entity);
  if (!chain || chain->size() != history->nodes.size()) return std::nullopt;

  // The first of the history's node handles carrying each id.
  std::unordered_map<int32_t, uint64_t> first_with_id;
  for (uint64_t handle : history->nodes) {
    const HistoryNode* node = history_node(handle);
    if (node != nullptr && searchable(*node)) first_with_id.emplace(node->node_id(), handle);
  }
  std::vector<uint64_t> handles;
  for (const HistoryNode& node : *chain) {
    if (!searchable(node)) return std::nullopt;
    auto it = first_with_id.find(node.node_id());
    if (it == first_with_id.end()) return std::nullopt;
    handles.push_back(it->second);
  }

  const uint64_t graph_handle = allocate_handle();
  const int32_t n = static_cast<int32_t>(handles.size());
  EvalGraph graph;
  graph.handle = graph_handle;
  graph.owner = history->history;
  graph.counter1 = n;
  graph.counter2 = n;
  for (int32_t i = 0; i < n; ++i) {
    EvalGraphNode record;
    record.node = handles[static_cast<size_t>(i)];
    const int32_t before = i > 0 ? i - 1 : -1;
    const int32_t after = i < n - 1 ? i : -1;
    record.edges = {before, before, after, after};
    record.index = i;
    record.flags = 32;
    record.id = i + 1;
    record.optional_flag = 2;
    graph.nodes.push_back(record);
    if (i < n - 1) {
      EvalGraphEdge edge;
      edge.id = i;
      edge.value1 = 0;
      edge.value2 = 1;
      edge.from = i;
      edge.to = i + 1;
      graph.edges.push_back(edge);
    }
    HistoryNode& node = std::get<HistoryNode>(objects.at(handles[static_cast<size_t>(i)]));
    node.owner = graph_handle;
    node.common.eval_id = i + 1;
    node.common.parent_id = -1;
  }

  if (!classes.contains("ACAD_EVALUATION_GRAPH")) {
    classes.add_or_update(DxfClass::make("ACAD_EVALUATION_GRAPH", "AcDbEvalGraph"));
  }
  objects.insert_or_assign(graph_handle, ObjectType(std::move(graph)));
  if (auto it = objects.find(history->history); it != objects.end()) {
    if (auto* solid = std::get_if<SolidHistory>(&it->second)) {
      solid->graph = graph_handle;
      solid->current_node = n;
    }
  }
  return entity_history(entity);
}

}  // namespace velkarin
