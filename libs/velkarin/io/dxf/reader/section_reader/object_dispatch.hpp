#pragma once
// The name dispatch of OBJECTS records, in four stages: the exact names of
// the section's own readers; the associative-framework names; the exact
// names of class-defined objects; then line-style names, "ACAD_PROXY_OBJECT"
// and six generic class names. A matched row without a reader names a kind
// whose reader has not arrived: its records are kept as read (unknown objects
// with all their groups) without a note. A name no stage matches is an
// unknown object with the note "Object not supported, read as Unknown:
// {name}". Adding a kind is one row in object_dispatch.cpp.

#include <string_view>

#include "velkarin/io/dxf/reader/section_reader/object_readers.hpp"

namespace velkarin {

using ObjectRecordReader = ObjectRecordResult (*)(DxfPairReader&, Document&,
                                                  const ObjectRecordContext&);

struct ObjectReaderRow {
  std::string_view name;
  ObjectRecordReader read = nullptr;
};

struct ObjectDispatch {
  bool known = false;                 // some stage matched the name
  ObjectRecordReader read = nullptr;  // its reader, when it has one
};

ObjectDispatch find_object_reader(std::string_view name);

// Reads one record whose group 0 (the name) has been consumed, by the
// dispatch above.
ObjectRecordResult read_object_record(DxfPairReader& reader, Document& document,
                                      std::string_view name);

}  // namespace velkarin
