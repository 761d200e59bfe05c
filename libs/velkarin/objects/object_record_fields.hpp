#pragma once
// The field descriptions of non-graphical objects (see io/record_fields.hpp).
// The data common to all objects comes before these fields and is described
// on its own (io/dwg/dwg_stream_readers/common_data.hpp).

#include "velkarin/io/record_fields.hpp"
#include "velkarin/objects/field.hpp"

namespace velkarin {

template <>
struct RecordFields<FieldList> {
  static constexpr std::string_view name = "FIELDLIST";
  template <class V, class R>
  static void visit(V& v, R& r) {
    using namespace fields;
    v.list(r.fields, BLCount{"field_count", kAllVersions, {90}}, H{"field", kAllVersions, {330}});
    v(r.flag, B{"flag"});
  }
};

}  // namespace velkarin
