#include "velkarin/objects/field_list_reader.hpp"

#include "velkarin/io/dwg/dwg_stream_readers/field_reader.hpp"
#include "velkarin/objects/object_record_fields.hpp"

namespace velkarin {

FieldList read_field_list_object(MergedReader& reader) {
  return decode_record<FieldList>(reader, reader.version);
}

}  // namespace velkarin
