#include "engine/spatial/spatial_index.hpp"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <limits>
#include <mutex>
#include <unordered_set>

#include <boost/geometry.hpp>
#include <boost/geometry/index/rtree.hpp>
#include <boost/iterator/function_output_iterator.hpp>

#include "doc/anno_visibility.hpp"
#include "doc/entity_extents.hpp"

namespace tessary::engine {
namespace {

namespace bg = boost::geometry;
namespace bgi = boost::geometry::index;

using TreePoint = bg::model::point<double, 2, bg::cs::cartesian>;
using TreeBox = bg::model::box<TreePoint>;
// The box and the entity's place: segment id in the high half, local index in the low.
using TreeValue = std::pair<TreeBox, uint64_t>;
using RTree = bgi::rtree<TreeValue, bgi::rstar<16>>;

constexpr uint32_t kSaturated = std::numeric_limits<uint32_t>::max();

uint32_t saturate(uint64_t v) { return v > kSaturated ? kSaturated : static_cast<uint32_t>(v); }
uint32_t add_saturating(uint32_t a, uint64_t b) { return saturate(uint64_t{a} + b); }

bool indexable(const geom::Extents& b) { return b.is_valid(); }

// Infinite corners would turn the tree's area arithmetic into NaN; the
// largest finite values meet every finite query box just the same.
double clamp_finite(double v) {
  constexpr double kMax = std::numeric_limits<double>::max();
  return std::clamp(v, -kMax, kMax);
}

TreeValue tree_value(const geom::Extents& b, uint32_t segment_id, uint32_t local) {
  return {TreeBox(TreePoint(clamp_finite(b.min.x), clamp_finite(b.min.y)),
                  TreePoint(clamp_finite(b.max.x), clamp_finite(b.max.y))),
          (uint64_t{segment_id} << 32) | local};
}

uint32_t next_segment_id() {
  static std::atomic<uint32_t> counter{0};
  return counter.fetch_add(1, std::memory_order_relaxed) + 1;
}

bool is_unbounded_kind(const doc::Entity& e) {
  const doc::EntityKindId k = e.kind_id();
  return k == doc::EntityKindId::Ray || k == doc::EntityKindId::XLine;
}

std::shared_ptr<const SpatialSegment> build_spatial_segment(
    const doc::Document& drawing, const doc::EntitySpace::ChunkPtr& chunk) {
  auto segment = std::make_shared<SpatialSegment>();
  segment->entities = chunk->entities;
  segment->boxes.reserve(chunk->entities.size());
  for (size_t i = 0; i < chunk->entities.size(); ++i) {
    const doc::Entity& e = *chunk->entities[i];
    if (is_unbounded_kind(e)) segment->unbounded.push_back(saturate(i));
    segment->boxes.push_back(doc::entity_extents(drawing, e));
  }
  segment->chunk = chunk;
  segment->id = next_segment_id();
  return segment;
}

std::vector<std::string> hidden_layer_names(const doc::Document& drawing) {
  std::vector<std::string> names;
  for (const doc::Layer& l : drawing.layers)
    if (!l.on || l.frozen) names.push_back(l.name);
  return names;
}

// Block definitions are values that share their entity chunks; one that is
// still the same definition keeps its chunks and its base point.
bool same_block(const doc::Block& a, const doc::Block& b) {
  return a.base == b.base && a.entities.count() == b.entities.count() &&
         a.entities.chunks() == b.entities.chunks();
}

bool same_chunks(const doc::EntitySpace& a, const doc::EntitySpace& b) {
  return a.count() == b.count() && a.chunks() == b.chunks();
}

struct Cache {
  std::mutex lock;
  std::vector<std::shared_ptr<const SpatialIndex>> entries;  // least recently used first
};

Cache& cache() {
  static Cache c;
  return c;
}

}  // namespace

struct SpatialIndex::Tree {
  RTree rtree;
};

SpatialIndex::SpatialIndex() = default;
SpatialIndex::~SpatialIndex() = default;

double effective_dimscale(const doc::Document& drawing) {
  return drawing.header.get_real_or("DIMSCALE", 1.0);
}

std::pair<double, bool> annotation_scale_factor(const doc::Document& drawing) {
  const double factor = doc::usable_factor(doc::current_annotation_scale(drawing)).value_or(1.0);
  const doc::HeaderValue* all = drawing.header.get("ANNOALLVISIBLE");
  const std::optional<int64_t> flag = all ? all->as_int() : std::nullopt;
  return {factor, !(flag && *flag == 0)};
}

std::shared_ptr<const SpatialIndex> SpatialIndex::for_space(const doc::Document& drawing,
                                                            const doc::SpaceRef& space) {
  const doc::EntitySpace* entities = drawing.space_by_ref(space);
  if (!entities || entities->count() < kMinEntities) return nullptr;
  return sync(drawing, *entities);
}

bool SpatialIndex::settings_match(const doc::Document& drawing) const {
  if (blocks_.size() != drawing.blocks.size()) return false;
  for (auto a = blocks_.begin(), b = drawing.blocks.begin(); a != blocks_.end(); ++a, ++b)
    if (a->first != b->first || !same_block(a->second, b->second)) return false;
  if (std::bit_cast<uint64_t>(dimscale_) != std::bit_cast<uint64_t>(effective_dimscale(drawing)))
    return false;
  if (dim_styles_ != drawing.dim_styles) return false;
  const auto [factor, all] = annotation_scale_factor(drawing);
  if (std::bit_cast<uint64_t>(anno_factor_) != std::bit_cast<uint64_t>(factor) ||
      anno_all_visible_ != all)
    return false;
  // Compared in place, without building the drawing's list.
  size_t i = 0;
  for (const doc::Layer& l : drawing.layers) {
    if (l.on && !l.frozen) continue;
    if (i >= hidden_layers_.size() || hidden_layers_[i] != l.name) return false;
    ++i;
  }
  return i == hidden_layers_.size();
}

std::shared_ptr<const SpatialIndex> SpatialIndex::sync(const doc::Document& drawing,
                                                       const doc::EntitySpace& space) {
  std::shared_ptr<const SpatialIndex> base;
  {
    Cache& c = cache();
    std::lock_guard guard(c.lock);
    for (auto it = c.entries.begin(); it != c.entries.end(); ++it) {
      if (same_chunks((*it)->space_, space) && (*it)->settings_match(drawing)) {
        std::shared_ptr<const SpatialIndex> hit = *it;
        c.entries.erase(it);
        c.entries.push_back(hit);
        return hit;
      }
    }
    if (!c.entries.empty()) base = c.entries.back();
  }
  if (base && !base->settings_match(drawing)) base.reset();

  std::unordered_map<const doc::EntityChunk*, std::shared_ptr<const SpatialSegment>> reusable;
  if (base)
    for (const auto& [b, segment] : base->segments_)
      reusable.emplace(segment->chunk.get(), segment);

  std::shared_ptr<SpatialIndex> index(new SpatialIndex());
  std::unordered_set<uint32_t> reused_ids;
  std::vector<const SpatialSegment*> built;
  uint32_t next_base = 0;
  index->segments_.reserve(space.chunks().size());
  for (const doc::EntitySpace::ChunkPtr& chunk : space.chunks()) {
    std::shared_ptr<const SpatialSegment> segment;
    if (auto found = reusable.find(chunk.get());
        found != reusable.end() && found->second->entities.size() == chunk->entities.size()) {
      segment = found->second;
      reused_ids.insert(segment->id);
    } else {
      segment = build_spatial_segment(drawing, chunk);
      built.push_back(segment.get());
    }
    index->segments_.emplace_back(next_base, segment);
    next_base = add_saturating(next_base, segment->entities.size());
  }

  index->tree_ = std::make_unique<Tree>();
  const size_t segment_count = std::max<size_t>(index->segments_.size(), 1);
  if (base && reused_ids.size() * 2 >= segment_count) {
    index->incremental_ = true;
    index->tree_->rtree = base->tree_->rtree;
    for (const auto& [b, segment] : base->segments_) {
      if (reused_ids.contains(segment->id)) continue;
      for (size_t i = 0; i < segment->boxes.size(); ++i)
        if (indexable(segment->boxes[i]))
          index->tree_->rtree.remove(tree_value(segment->boxes[i], segment->id, saturate(i)));
    }
    for (const SpatialSegment* segment : built)
      for (size_t i = 0; i < segment->boxes.size(); ++i)
        if (indexable(segment->boxes[i]))
          index->tree_->rtree.insert(tree_value(segment->boxes[i], segment->id, saturate(i)));
  } else {
    std::vector<TreeValue> values;
    values.reserve(space.count());
    for (const auto& [b, segment] : index->segments_)
      for (size_t i = 0; i < segment->boxes.size(); ++i)
        if (indexable(segment->boxes[i]))
          values.push_back(tree_value(segment->boxes[i], segment->id, saturate(i)));
    index->tree_->rtree = RTree(values.begin(), values.end());
  }

  for (const auto& [b, segment] : index->segments_) {
    index->segment_bases_.emplace(segment->id, b);
    for (uint32_t local : segment->unbounded)
      index->unbounded_slots_.push_back(add_saturating(b, local));
  }
  index->space_ = space;
  index->blocks_ = drawing.blocks;
  index->dim_styles_ = drawing.dim_styles;
  index->dimscale_ = effective_dimscale(drawing);
  std::tie(index->anno_factor_, index->anno_all_visible_) = annotation_scale_factor(drawing);
  index->hidden_layers_ = hidden_layer_names(drawing);
  index->slot_count_ = next_base;

  std::shared_ptr<const SpatialIndex> result = std::move(index);
  // An evicted index of a large space takes a while to free; that happens
  // after the lock is released, so other callers do not wait for it.
  std::vector<std::shared_ptr<const SpatialIndex>> evicted;
  {
    Cache& c = cache();
    std::lock_guard guard(c.lock);
    while (c.entries.size() >= kCacheSize) {
      evicted.push_back(std::move(c.entries.front()));
      c.entries.erase(c.entries.begin());
    }
    c.entries.push_back(result);
  }
  return result;
}

void SpatialIndex::clear_cache() {
  Cache& c = cache();
  std::lock_guard guard(c.lock);
  c.entries.clear();
}

std::vector<std::shared_ptr<const SpatialIndex>> SpatialIndex::cached() {
  Cache& c = cache();
  std::lock_guard guard(c.lock);
  return c.entries;
}

std::optional<std::vector<uint32_t>> SpatialIndex::query(const geom::Extents& box,
                                                         bool include_unbounded) const {
  if (!box.is_valid()) return include_unbounded ? unbounded_slots_ : std::vector<uint32_t>{};
  if (!std::isfinite(box.min.x) || !std::isfinite(box.min.y) || !std::isfinite(box.max.x) ||
      !std::isfinite(box.max.y))
    return std::nullopt;
  const double t =
      (std::fabs(box.min.x) + std::fabs(box.min.y) + std::fabs(box.max.x) + std::fabs(box.max.y)) *
          1e-12 +
      (box.width() + box.height()) * 1e-9 + 1e-300;
  const TreeBox grown(TreePoint(box.min.x - t, box.min.y - t),
                      TreePoint(box.max.x + t, box.max.y + t));

  std::vector<uint32_t> slots;
  tree_->rtree.query(bgi::intersects(grown),
                     boost::make_function_output_iterator([&](const TreeValue& v) {
                       auto found = segment_bases_.find(static_cast<uint32_t>(v.second >> 32));
                       if (found == segment_bases_.end()) return;
                       slots.push_back(add_saturating(found->second, v.second & kSaturated));
                     }));
  if (include_unbounded)
    slots.insert(slots.end(), unbounded_slots_.begin(), unbounded_slots_.end());
  std::sort(slots.begin(), slots.end());
  slots.erase(std::unique(slots.begin(), slots.end()), slots.end());
  return slots;
}

std::optional<std::pair<doc::SharedEntity, geom::Extents>> SpatialIndex::resolve(
    uint32_t slot) const {
  auto after = std::upper_bound(segments_.begin(), segments_.end(), slot,
                                [](uint32_t s, const auto& entry) { return s < entry.first; });
  if (after == segments_.begin()) return std::nullopt;
  const auto& [base, segment] = *std::prev(after);
  const uint64_t local = slot - base;
  if (local >= segment->entities.size()) return std::nullopt;
  return std::pair{segment->entities[local], segment->boxes[local]};
}

}  // namespace tessary::engine
