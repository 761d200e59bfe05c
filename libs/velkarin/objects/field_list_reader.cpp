#include "velkarin/objects/field_list_reader.hpp"

namespace velkarin {

FieldList read_field_list_object(MergedReader& reader) {
  FieldList list;
  const uint32_t count = reader.checked_count(reader.main.read_bl());
  list.flag = reader.main.read_bit() != 0;
  list.fields.reserve(count);
  for (uint32_t i = 0; i < count; ++i) list.fields.push_back(reader.read_handle());
  return list;
}

}  // namespace velkarin
