#pragma once
// FIELDLIST records of the DWG object stream.

#include "velkarin/io/dwg/dwg_stream_readers/merged_reader.hpp"
#include "velkarin/objects/field.hpp"

namespace velkarin {

// A BL count, one flag bit, then that many handle references. Bad data never
// stops the read: the reader latches its first error and the rest reads as 0.
FieldList read_field_list_object(MergedReader& reader);

}  // namespace velkarin
