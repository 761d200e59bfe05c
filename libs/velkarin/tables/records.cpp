#include "velkarin/tables/records.hpp"

namespace velkarin {

void LineTypeElement::set_flags(int32_t value) {
  embedded.flags = static_cast<uint8_t>(value & 0xFF);
  embedded.absolute_rotation = (embedded.flags & 0x01) != 0;
  if (embedded.flags & 0x04) {
    embedded.text.reset();
  } else if ((embedded.flags & 0x02) && !embedded.text) {
    embedded.text.emplace();
  }
}

}  // namespace velkarin
