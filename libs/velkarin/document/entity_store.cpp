#include <fmt/format.h>

#include <unordered_set>

#include "velkarin/document/document.hpp"
#include "velkarin/entities/entity_type.hpp"

namespace velkarin {

namespace {

// BLOCK, ENDBLK and ATTRIB are never listed in a block record's entity list.
bool listed_in_block_record(const EntityType& entity) {
  return entity.get_if<Block>() == nullptr && entity.get_if<EndBlk>() == nullptr &&
         entity.get_if<Attribute>() == nullptr;
}

Error duplicate_handle(uint64_t handle) { return Error::invalid_handle(handle); }

}  // namespace

size_t Document::checked_position(uint64_t handle, size_t position) const {
  if (position >= entities.size()) {
    throw InvariantFailure(fmt::format("entity index of handle {:X} points to position {} of {}",
                                       handle, position, entities.size()));
  }
  return position;
}

std::expected<uint64_t, Error> Document::claim_entity_handle(EntityType& entity) {
  const uint64_t own = entity.common().handle;
  if (own != 0) {
    if (entity_index.contains(own)) return std::unexpected(duplicate_handle(own));
    register_handle(own);
    return own;
  }
  // A seed at or below a handle in use (stale, from a file or a caller) moves
  // past every handle in use, as after a file read; only an exhausted handle
  // space leaves nothing to give.
  const auto in_use = [&](uint64_t h) { return entity_index.contains(h) || objects.contains(h); };
  if (in_use(std::max(next_handle, header.handseed))) recompute_next_handle();
  if (in_use(std::max(next_handle, header.handseed)))
    return std::unexpected(Error::custom("no free handle left"));
  const uint64_t handle = allocate_handle();
  entity->set_handle(handle);
  return handle;
}

void Document::index_cell(EntityCell cell) {
  const uint64_t handle = cell->common().handle;
  entity_index[handle] = entities.size();
  entities.push_back(std::move(cell));
}

std::expected<uint64_t, Error> Document::add_entity(EntityType entity) {
  EntityCommon& common = entity.common();
  common.raw_record.reset();

  // Handle: a repeated one is refused before anything changes.
  const std::expected<uint64_t, Error> claimed = claim_entity_handle(entity);
  if (!claimed) return claimed;
  const uint64_t handle = *claimed;

  // Owner.
  if (common.owner == 0) {
    const bool paper = common.space_marker.has_value() && *common.space_marker == 1;
    if (paper && header.paper_space_block_record != 0) {
      common.owner = header.paper_space_block_record;
    } else if (header.model_space_block_record != 0) {
      common.owner = header.model_space_block_record;
    }
  }

  // Block record list.
  if (listed_in_block_record(entity)) {
    BlockRecord* owner_record = nullptr;
    if (common.owner != 0) {
      for (BlockRecord& record : block_records.records_mut()) {
        if (record.handle == common.owner) {
          owner_record = &record;
          break;
        }
      }
    }
    if (owner_record != nullptr) {
      owner_record->entities.push_back(handle);
    } else if (BlockRecord* model = block_records.get_mut("*Model_Space")) {
      model->entities.push_back(handle);
      common.owner = model->handle;
    }
  }

  index_cell(EntityCell(std::move(entity)));
  return handle;
}

const EntityType* Document::entity_index_lookup(uint64_t handle) const {
  auto it = entity_index.find(handle);
  if (it == entity_index.end()) return nullptr;
  return entities[checked_position(handle, it->second)].get();
}

EntityCell::EntityCell(EntityType entity)
    : entity_(std::make_shared<EntityType>(std::move(entity))) {}

EntityType& Document::entity_make_mut(EntityCell& cell) {
  if (cell.entity_.use_count() > 1) cell.entity_ = std::make_shared<EntityType>(*cell.entity_);
  // The cell is now the only holder of its entity, so a change in place is
  // seen by nobody else.
  return *cell.entity_;
}

EntityType* Document::entity_mut(uint64_t handle) {
  auto it = entity_index.find(handle);
  if (it == entity_index.end()) return nullptr;
  EntityType& entity = entity_make_mut(entities[checked_position(handle, it->second)]);
  entity.common().raw_record.reset();
  return &entity;
}

std::optional<EntityCell> Document::remove_entity_cell(uint64_t handle) {
  auto it = entity_index.find(handle);
  if (it == entity_index.end()) return std::nullopt;
  const size_t position = checked_position(handle, it->second);
  entity_index.erase(it);
  EntityCell removed = std::move(entities[position]);
  if (position + 1 != entities.size()) {
    entities[position] = std::move(entities.back());
    entity_index[entities[position]->common().handle] = position;
  }
  entities.pop_back();
  return removed;
}

std::optional<EntityType> Document::take_entity(uint64_t handle) {
  std::optional<EntityCell> cell = remove_entity_cell(handle);
  if (!cell) return std::nullopt;
  if (cell->use_count() == 1) return std::optional<EntityType>(std::move(*cell->entity_));
  return std::optional<EntityType>(**cell);
}

std::expected<uint64_t, Error> Document::push_entity(EntityType entity) {
  const std::expected<uint64_t, Error> handle = claim_entity_handle(entity);
  if (handle) index_cell(EntityCell(std::move(entity)));
  return handle;
}

std::vector<EntityCell> Document::append_entity_cells(std::vector<EntityCell>& cells) {
  std::vector<EntityCell> refused;
  if (cells.empty()) return refused;

  // Handles the batch brings itself: a fresh handle must not take one of them.
  std::unordered_set<uint64_t> batch_handles;
  for (const EntityCell& cell : cells) {
    if (cell->common().handle != 0) batch_handles.insert(cell->common().handle);
  }

  uint64_t next = std::max(next_handle, header.handseed);
  std::unordered_set<uint64_t> seen;
  for (EntityCell& cell : cells) {
    const uint64_t h = cell->common().handle;
    if (h != 0) {
      if (entity_index.contains(h) || !seen.insert(h).second) {
        refused.push_back(std::move(cell));
        continue;
      }
      if (h >= next) next = h == UINT64_MAX ? h : h + 1;
    } else {
      const auto taken = [&](uint64_t h) {
        return batch_handles.contains(h) || entity_index.contains(h) || objects.contains(h);
      };
      while (next != UINT64_MAX && taken(next)) ++next;
      if (taken(next) || seen.contains(next)) {
        refused.push_back(std::move(cell));
        continue;
      }
      entity_make_mut(cell)->set_handle(next);
      seen.insert(next);
      if (next != UINT64_MAX) ++next;
    }
    index_cell(std::move(cell));
  }
  cells.clear();
  next_handle = std::max(next_handle, next);
  header.handseed = std::max(header.handseed, next);
  return refused;
}

void push_entity_cell(std::vector<EntityCell>& cells, EntityType entity) {
  cells.emplace_back(std::move(entity));
}

}  // namespace velkarin
