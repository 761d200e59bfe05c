#pragma once
// The entities of one space (model space, a layout's paper space or a block
// definition) in draw order, with an index by handle. Entities, chunks of
// entities and index shards are shared between copies of a space and copied
// on their first change, so a copy costs one reference per chunk plus 64.

#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "doc/entity.hpp"
#include "doc/handle.hpp"

namespace tessary::doc {

// A run of entities in draw order; `id` is unique within its space.
struct EntityChunk {
  std::vector<SharedEntity> entities;
  uint32_t id = 0;
  // The entities' handles in the same order, so that finding a handle in a
  // chunk scans one contiguous array instead of visiting every entity.
  std::vector<Handle> handles;

  // A new unshared chunk holding new references to the same entities, sized
  // exactly to them, with the same id.
  static std::shared_ptr<EntityChunk> copy(const EntityChunk& chunk);
};

// One 64th of a space's handle index: handle to chunk id.
struct HandleShard {
  std::unordered_map<Handle, uint32_t> entries;
};

class EntitySpace {
 public:
  static constexpr size_t SHARD_COUNT = 64;
  static constexpr size_t CHUNK_FILL = 1024;   // appends and prepends fill to this
  static constexpr size_t CHUNK_SPLIT = 2048;  // moves may grow a chunk to this
  static constexpr size_t CHUNK_RESERVE = 64;

  using ChunkPtr = std::shared_ptr<const EntityChunk>;
  using ShardPtr = std::shared_ptr<const HandleShard>;

  // An empty space with 64 empty shards.
  EntitySpace();

  // Which shard indexes a handle: the top six bits of the handle times the
  // 64-bit golden ratio.
  static size_t shard_of(Handle h) {
    return static_cast<size_t>((h.value * 0x9E3779B97F4A7C15ull) >> 58);
  }

  // Appends on top of the draw order; an entity whose handle is already here
  // replaces the stored one in its place instead.
  void insert(Entity entity);
  // The same for an entity already shared: no copy is made.
  void insert(SharedEntity entity);
  // Room for `n` more entities in the handle index, so that a reader adding
  // many at once does not grow it step by step.
  void reserve(size_t n);
  // Puts at the back of the draw order; an existing handle is replaced in
  // place, not moved.
  void insert_front(Entity entity);
  // Stores the entity in the place of the one with its handle; false (the
  // entity dropped) when the handle is not here.
  bool replace_entity(Entity entity);
  // Takes the entity out, keeping the order of the others; null when absent.
  SharedEntity remove(Handle handle);
  // Takes every entity out in draw order, leaving the space and its index
  // empty; chunk numbers go on after the last one used.
  std::vector<SharedEntity> take_all();
  // Appends a shared entity on top of the draw order, filling the last chunk
  // to CHUNK_FILL first. The caller makes sure the handle is not here yet.
  void append_unique(SharedEntity entity) { insert_shared(std::move(entity), false); }
  // Replaces the extended data of the entity with the handle (copying what
  // other holders share); false, with nothing changed, when it is not here.
  bool set_entity_xdata(Handle handle, std::vector<XDataItem> xdata);
  // Moves `handle` directly before (or after) `reference` in draw order;
  // false with nothing changed when they are equal or either is absent.
  bool move_next_to(Handle handle, Handle reference, bool after);

  // The stored entity of a handle, or null.
  const SharedEntity* find(Handle handle) const;
  std::optional<uint32_t> chunk_of(Handle handle) const;
  bool contains(Handle handle) const { return chunk_of(handle).has_value(); }

  // Runs `edit` on the entity of the handle after making its chunk and the
  // entity unshared; false when the handle is absent. The handle itself is
  // kept: changing it would break the index, so that is remove and insert.
  template <class Edit>
  bool find_mut(Handle handle, Edit&& edit) {
    Entity* e = entity_for_edit(handle);
    if (e == nullptr) return false;
    edit(*e);
    e->handle = handle;
    return true;
  }

  uint64_t count() const { return count_; }
  bool empty() const { return count_ == 0; }
  uint32_t next_chunk_id() const { return next_chunk_id_; }
  const std::vector<ChunkPtr>& chunks() const { return chunks_; }
  const std::array<ShardPtr, SHARD_COUNT>& shards() const { return shards_; }

  // Iteration in draw order, back to front.
  class const_iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = SharedEntity;
    using difference_type = std::ptrdiff_t;
    using pointer = const SharedEntity*;
    using reference = const SharedEntity&;

    const_iterator() = default;
    reference operator*() const { return (*chunks_)[chunk_]->entities[index_]; }
    pointer operator->() const { return &**this; }
    const_iterator& operator++() {
      if (++index_ == (*chunks_)[chunk_]->entities.size()) {
        ++chunk_;
        index_ = 0;
      }
      return *this;
    }
    const_iterator operator++(int) {
      auto old = *this;
      ++*this;
      return old;
    }
    bool operator==(const const_iterator& o) const {
      return chunk_ == o.chunk_ && index_ == o.index_;
    }

   private:
    friend class EntitySpace;
    const_iterator(const std::vector<ChunkPtr>* chunks, size_t chunk)
        : chunks_(chunks), chunk_(chunk) {}
    const std::vector<ChunkPtr>* chunks_ = nullptr;
    size_t chunk_ = 0;
    size_t index_ = 0;
  };

  const_iterator begin() const { return const_iterator(&chunks_, 0); }
  const_iterator end() const { return const_iterator(&chunks_, chunks_.size()); }

 private:
  struct Slot {
    size_t chunk_pos;
    size_t entity_pos;
  };

  std::optional<Slot> locate(Handle handle) const;
  std::optional<size_t> chunk_position(uint32_t id) const;
  EntityChunk& chunk_for_edit(size_t chunk_pos);
  Entity* entity_for_edit(Handle handle);
  std::shared_ptr<EntityChunk> new_chunk();
  void split_chunk(size_t chunk_pos);
  void set_index_entry(Handle handle, bool add, uint32_t chunk_id);
  void insert_shared(SharedEntity entity, bool front);
  void insert_chunk(size_t chunk_pos, ChunkPtr chunk);
  void erase_chunk(size_t chunk_pos);
  static void insert_into(EntityChunk& chunk, size_t pos, SharedEntity entity);

  std::vector<ChunkPtr> chunks_;
  std::vector<uint32_t> chunk_ids_;  // chunks_[i]->id, scanned without visiting the chunks
  std::array<ShardPtr, SHARD_COUNT> shards_;
  uint64_t count_ = 0;
  uint32_t next_chunk_id_ = 0;
};

}  // namespace tessary::doc
