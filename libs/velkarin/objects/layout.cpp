#include "velkarin/objects/layout.hpp"

namespace velkarin {

Layout Layout::model(uint64_t handle, uint64_t owner, uint64_t block_record) {
  Layout layout;
  layout.plot.handle = handle;
  layout.plot.owner = owner;
  layout.name = "Model";
  layout.layout_flags = 1;
  layout.tab_order = 0;
  layout.block_record = block_record;
  return layout;
}

}  // namespace velkarin
