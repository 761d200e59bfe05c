#pragma once
// Registered classes: the record type of every object or entity kind that is
// not one of the file format's fixed types, numbered from 500 up.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace velkarin {

struct DxfClass {
  std::string dxf_name;
  std::string class_name;
  std::string application_name;
  int32_t instance_count = 0;
  int32_t dwg_version = 0;
  int32_t maintenance_version = 0;
  int32_t reserved1 = 0;
  int32_t reserved2 = 0;
  uint16_t proxy_flags = 0;
  int16_t class_number = 0;
  uint16_t item_class_id = 0x1F3;  // 0x1F2 for entity classes
  bool was_a_proxy = false;
  bool is_an_entity = false;

  // Application "ObjectDBX Classes", an object class, every number zero.
  static DxfClass make(std::string_view dxf_name, std::string_view class_name);
  bool operator==(const DxfClass&) const = default;
};

class DxfClassCollection {
 public:
  const DxfClass* get(std::string_view dxf_name) const;
  bool contains(std::string_view dxf_name) const;

  // A class of the same name (upper-cased) only takes over the new record's
  // instance count; otherwise the class is appended, a number below 500
  // becoming 500 plus the number of classes.
  void add_or_update(DxfClass cls);

  // Appends as read; the name now finds the new position.
  void push(DxfClass cls);

  // Adds every standard class whose name is not registered yet, in order.
  void add_defaults();

  // Keeps only the classes the DWG writer handles natively and renumbers
  // them 500, 501, ... in list order.
  void reset_for_write();

  const std::vector<DxfClass>& classes() const { return classes_; }
  size_t size() const { return classes_.size(); }
  bool empty() const { return classes_.empty(); }

  bool operator==(const DxfClassCollection& o) const { return classes_ == o.classes_; }

 private:
  std::vector<DxfClass> classes_;
  std::unordered_map<std::string, size_t> index_;
};

}  // namespace velkarin
