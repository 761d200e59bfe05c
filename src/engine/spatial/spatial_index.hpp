#pragma once
// Which entities of one space can lie in a rectangle: an R-tree of entity
// boxes, built per space of 256 entities or more and kept in a process-wide
// cache of the four most recently used indexes. An index never changes once
// built; a changed space is noticed at the next request by the identity of
// its chunks (a chunk an index holds is never edited in place) and of the
// drawing-wide settings that size entities.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "doc/block.hpp"
#include "doc/dim_style.hpp"
#include "doc/document.hpp"
#include "doc/entity_space.hpp"
#include "doc/space_ref.hpp"
#include "geom/extents.hpp"

namespace tessary::engine {

// What one chunk contributes to an index; shared by every index that keeps it.
struct SpatialSegment {
  std::vector<doc::SharedEntity> entities;  // the chunk's, in chunk order
  std::vector<geom::Extents> boxes;         // the empty box for entities without extents
  std::vector<uint32_t> unbounded;          // local indices of rays and construction lines
  doc::EntitySpace::ChunkPtr chunk;         // the chunk it was built from
  uint32_t id = 0;
};

class SpatialIndex {
 public:
  // Spaces with fewer entities are scanned by their callers.
  static constexpr uint64_t kMinEntities = 256;
  static constexpr size_t kCacheSize = 4;

  ~SpatialIndex();

  // The index of model space or of the first layout of exactly that name;
  // none for an unknown layout or a space of 255 entities or fewer.
  static std::shared_ptr<const SpatialIndex> for_space(const doc::Document& drawing,
                                                       const doc::SpaceRef& space);
  // An index current for this space of the drawing and its settings, from
  // the cache or built, reusing what the most recently used index built from
  // chunks that are still there.
  static std::shared_ptr<const SpatialIndex> sync(const doc::Document& drawing,
                                                  const doc::EntitySpace& space);
  // Forgets every cached index (callers keep theirs).
  static void clear_cache();
  // The cached indexes, least recently used first.
  static std::vector<std::shared_ptr<const SpatialIndex>> cached();

  // Whether the drawing still has the block definitions, DIMSCALE,
  // dimension styles, annotation scale and hidden layers this index was
  // built with.
  bool settings_match(const doc::Document& drawing) const;

  // The slots, ascending and unique, of the entities whose boxes meet the
  // box (boundaries included), with every ray and construction line when
  // asked. None for a box with an infinite coordinate: the caller then
  // examines every entity.
  std::optional<std::vector<uint32_t>> query(const geom::Extents& box,
                                             bool include_unbounded) const;
  // The entity of a slot with the box the index holds for it.
  std::optional<std::pair<doc::SharedEntity, geom::Extents>> resolve(uint32_t slot) const;

  uint32_t slot_count() const { return slot_count_; }
  const std::vector<std::pair<uint32_t, std::shared_ptr<const SpatialSegment>>>& segments() const {
    return segments_;
  }
  // Whether the tree was updated from the base index rather than bulk loaded.
  bool updated_incrementally() const { return incremental_; }

 private:
  struct Tree;
  SpatialIndex();

  doc::EntitySpace space_;
  std::vector<doc::DimStyle> dim_styles_;
  std::vector<std::string> hidden_layers_;
  std::vector<std::pair<uint32_t, std::shared_ptr<const SpatialSegment>>> segments_;
  std::unique_ptr<Tree> tree_;
  std::vector<uint32_t> unbounded_slots_;
  double anno_factor_ = 1.0;
  bool anno_all_visible_ = true;
  std::unordered_map<uint32_t, uint32_t> segment_bases_;
  std::map<std::string, doc::Block> blocks_;
  double dimscale_ = 1.0;
  uint32_t slot_count_ = 0;
  bool incremental_ = false;
};

// The enlargement of annotative entities at the current annotation scale
// (drawing units over paper units; 1 when that is unusable) and whether all
// annotations show (ANNOALLVISIBLE not the integer 0).
std::pair<double, bool> annotation_scale_factor(const doc::Document& drawing);
// DIMSCALE as a real: integers converted, texts parsed; 1 when absent,
// unreadable or not finite.
double effective_dimscale(const doc::Document& drawing);

}  // namespace tessary::engine
