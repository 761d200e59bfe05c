#include "doc/entity_space.hpp"

#include <algorithm>

namespace tessary::doc {

std::shared_ptr<EntityChunk> EntityChunk::copy(const EntityChunk& chunk) {
  auto out = std::make_shared<EntityChunk>();
  out->entities.reserve(chunk.entities.size());
  out->entities.assign(chunk.entities.begin(), chunk.entities.end());
  out->handles.reserve(chunk.handles.size());
  out->handles.assign(chunk.handles.begin(), chunk.handles.end());
  out->id = chunk.id;
  return out;
}

namespace {

// Every shard of a new space starts as the same empty map; the first entry
// added to a shard copies it, as for any shared shard.
const EntitySpace::ShardPtr& empty_shard() {
  static const EntitySpace::ShardPtr shard = std::make_shared<HandleShard>();
  return shard;
}

// Position of the first element equal to `value`, or `n`. Blocks of eight
// are tested without a branch per element, which the compiler turns into
// vector compares; lookups spend their time in these scans.
template <class T, class V, class Key>
size_t scan_for(const T* data, size_t n, V value, Key key) {
  size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    bool any = false;
    for (size_t k = 0; k < 8; ++k) any |= key(data[i + k]) == value;
    if (any) break;
  }
  for (; i < n; ++i)
    if (key(data[i]) == value) return i;
  return n;
}

}  // namespace

EntitySpace::EntitySpace() { shards_.fill(empty_shard()); }

std::optional<size_t> EntitySpace::chunk_position(uint32_t id) const {
  const size_t pos =
      scan_for(chunk_ids_.data(), chunk_ids_.size(), id, [](uint32_t v) { return v; });
  if (pos == chunk_ids_.size()) return std::nullopt;
  return pos;
}

std::optional<uint32_t> EntitySpace::chunk_of(Handle handle) const {
  const auto& entries = shards_[shard_of(handle)]->entries;
  const auto it = entries.find(handle);
  if (it == entries.end()) return std::nullopt;
  return it->second;
}

std::optional<EntitySpace::Slot> EntitySpace::locate(Handle handle) const {
  const auto id = chunk_of(handle);
  if (!id) return std::nullopt;
  const auto pos = chunk_position(*id);
  if (!pos) return std::nullopt;
  const auto& handles = chunks_[*pos]->handles;
  const size_t at = scan_for(handles.data(), handles.size(), handle.value,
                             [](const Handle& h) { return h.value; });
  if (at == handles.size()) return std::nullopt;
  return Slot{*pos, at};
}

const SharedEntity* EntitySpace::find(Handle handle) const {
  const auto slot = locate(handle);
  if (!slot) return nullptr;
  return &chunks_[slot->chunk_pos]->entities[slot->entity_pos];
}

EntityChunk& EntitySpace::chunk_for_edit(size_t chunk_pos) {
  ChunkPtr& chunk = chunks_[chunk_pos];
  if (chunk.use_count() > 1) chunk = EntityChunk::copy(*chunk);
  // Only this space holds the chunk, and chunks are always made non-const.
  return const_cast<EntityChunk&>(*chunk);
}

Entity* EntitySpace::entity_for_edit(Handle handle) {
  const auto slot = locate(handle);
  if (!slot) return nullptr;
  EntityChunk& chunk = chunk_for_edit(slot->chunk_pos);
  SharedEntity& entity = chunk.entities[slot->entity_pos];
  if (entity.use_count() > 1) entity = std::make_shared<Entity>(*entity);
  return const_cast<Entity*>(entity.get());
}

std::shared_ptr<EntityChunk> EntitySpace::new_chunk() {
  auto chunk = std::make_shared<EntityChunk>();
  chunk->entities.reserve(CHUNK_RESERVE);
  chunk->handles.reserve(CHUNK_RESERVE);
  chunk->id = next_chunk_id_++;
  return chunk;
}

void EntitySpace::insert_chunk(size_t chunk_pos, ChunkPtr chunk) {
  chunk_ids_.insert(chunk_ids_.begin() + static_cast<std::ptrdiff_t>(chunk_pos), chunk->id);
  chunks_.insert(chunks_.begin() + static_cast<std::ptrdiff_t>(chunk_pos), std::move(chunk));
}

void EntitySpace::erase_chunk(size_t chunk_pos) {
  chunk_ids_.erase(chunk_ids_.begin() + static_cast<std::ptrdiff_t>(chunk_pos));
  chunks_.erase(chunks_.begin() + static_cast<std::ptrdiff_t>(chunk_pos));
}

void EntitySpace::insert_into(EntityChunk& chunk, size_t pos, SharedEntity entity) {
  const auto at = static_cast<std::ptrdiff_t>(pos);
  chunk.handles.insert(chunk.handles.begin() + at, entity->handle);
  chunk.entities.insert(chunk.entities.begin() + at, std::move(entity));
}

void EntitySpace::set_index_entry(Handle handle, bool add, uint32_t chunk_id) {
  ShardPtr& shard = shards_[shard_of(handle)];
  if (shard.use_count() > 1) shard = std::make_shared<HandleShard>(*shard);
  auto& entries = const_cast<HandleShard&>(*shard).entries;
  if (add)
    entries.insert_or_assign(handle, chunk_id);
  else
    entries.erase(handle);
}

void EntitySpace::insert_shared(SharedEntity entity, bool front) {
  const Handle handle = entity->handle;
  size_t pos;
  if (front) {
    if (chunks_.empty() || chunks_.front()->entities.size() >= CHUNK_FILL)
      insert_chunk(0, new_chunk());
    pos = 0;
  } else {
    if (chunks_.empty() || chunks_.back()->entities.size() >= CHUNK_FILL)
      insert_chunk(chunks_.size(), new_chunk());
    pos = chunks_.size() - 1;
  }
  EntityChunk& chunk = chunk_for_edit(pos);
  insert_into(chunk, front ? 0 : chunk.entities.size(), std::move(entity));
  set_index_entry(handle, true, chunk.id);
  ++count_;
}

void EntitySpace::insert(Entity entity) {
  if (contains(entity.handle)) {
    replace_entity(std::move(entity));
    return;
  }
  insert_shared(std::make_shared<Entity>(std::move(entity)), false);
}

void EntitySpace::insert(SharedEntity entity) {
  if (contains(entity->handle)) {
    const auto slot = locate(entity->handle);
    chunk_for_edit(slot->chunk_pos).entities[slot->entity_pos] = std::move(entity);
    return;
  }
  insert_shared(std::move(entity), false);
}

void EntitySpace::reserve(size_t n) {
  chunks_.reserve(chunks_.size() + n / CHUNK_FILL + 1);
  chunk_ids_.reserve(chunk_ids_.size() + n / CHUNK_FILL + 1);
  const size_t per_shard = n / SHARD_COUNT + n / (SHARD_COUNT * 4) + 1;
  for (ShardPtr& shard : shards_) {
    if (shard.use_count() > 1) shard = std::make_shared<HandleShard>(*shard);
    auto& entries = const_cast<HandleShard&>(*shard).entries;
    entries.reserve(entries.size() + per_shard);
  }
}

void EntitySpace::insert_front(Entity entity) {
  if (contains(entity.handle)) {
    replace_entity(std::move(entity));
    return;
  }
  insert_shared(std::make_shared<Entity>(std::move(entity)), true);
}

bool EntitySpace::replace_entity(Entity entity) {
  const auto slot = locate(entity.handle);
  if (!slot) return false;
  EntityChunk& chunk = chunk_for_edit(slot->chunk_pos);
  chunk.entities[slot->entity_pos] = std::make_shared<Entity>(std::move(entity));
  return true;
}

SharedEntity EntitySpace::remove(Handle handle) {
  const auto slot = locate(handle);
  if (!slot) return nullptr;
  EntityChunk& chunk = chunk_for_edit(slot->chunk_pos);
  const auto at = static_cast<std::ptrdiff_t>(slot->entity_pos);
  SharedEntity removed = std::move(chunk.entities[slot->entity_pos]);
  chunk.entities.erase(chunk.entities.begin() + at);
  chunk.handles.erase(chunk.handles.begin() + at);
  if (chunk.entities.empty()) erase_chunk(slot->chunk_pos);
  set_index_entry(handle, false, 0);
  if (count_ > 0) --count_;
  return removed;
}

std::vector<SharedEntity> EntitySpace::take_all() {
  std::vector<SharedEntity> out;
  out.reserve(static_cast<size_t>(count_));
  for (const ChunkPtr& chunk : chunks_)
    out.insert(out.end(), chunk->entities.begin(), chunk->entities.end());
  chunks_.clear();
  chunk_ids_.clear();
  shards_.fill(empty_shard());
  count_ = 0;
  return out;
}

bool EntitySpace::set_entity_xdata(Handle handle, std::vector<XDataItem> xdata) {
  return find_mut(handle, [&](Entity& e) { e.props.xdata = std::move(xdata); });
}

bool EntitySpace::move_next_to(Handle handle, Handle reference, bool after) {
  if (handle == reference || !contains(reference)) return false;
  SharedEntity moved = remove(handle);
  if (!moved) return false;
  // The reference's chunk may have shifted when the moved entity's chunk
  // emptied and went away.
  const auto slot = locate(reference);
  if (!slot) {
    // Only a broken index could bring us here; keep the entity rather than
    // lose it.
    insert_shared(std::move(moved), false);
    return false;
  }
  EntityChunk& chunk = chunk_for_edit(slot->chunk_pos);
  insert_into(chunk, slot->entity_pos + (after ? 1 : 0), std::move(moved));
  set_index_entry(handle, true, chunk.id);
  ++count_;
  if (chunk.entities.size() > CHUNK_SPLIT) split_chunk(slot->chunk_pos);
  return true;
}

void EntitySpace::split_chunk(size_t chunk_pos) {
  auto fresh = new_chunk();
  EntityChunk& chunk = chunk_for_edit(chunk_pos);
  const size_t keep = chunk.entities.size() / 2;
  const auto at = static_cast<std::ptrdiff_t>(keep);
  fresh->entities = std::vector<SharedEntity>(std::make_move_iterator(chunk.entities.begin() + at),
                                              std::make_move_iterator(chunk.entities.end()));
  fresh->handles = std::vector<Handle>(chunk.handles.begin() + at, chunk.handles.end());
  chunk.entities.resize(keep);
  chunk.handles.resize(keep);
  for (const Handle h : fresh->handles) set_index_entry(h, true, fresh->id);
  insert_chunk(chunk_pos + 1, std::move(fresh));
}

}  // namespace tessary::doc
