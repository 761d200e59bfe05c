#include "velkarin/classes/dxf_class.hpp"

#include <algorithm>
#include <array>

#include "velkarin/tables/unicode_upper.hpp"

namespace velkarin {

namespace {

struct StandardClass {
  const char* dxf_name;
  const char* class_name;
  const char* application;
  uint16_t proxy_flags;
  bool is_entity;
};

constexpr StandardClass kStandardClasses[] = {
#include "velkarin/classes/standard_classes.inc"
};

constexpr std::array<std::string_view, 38> kWritableClasses = {"ACDBDICTIONARYWDFLT",
                                                               "DICTIONARYVAR",
                                                               "LAYOUT",
                                                               "ACDBPLACEHOLDER",
                                                               "PLOTSETTINGS",
                                                               "SCALE",
                                                               "MESH",
                                                               "ACAD_TABLE",
                                                               "WIPEOUT",
                                                               "IMAGE",
                                                               "PDFREFERENCE",
                                                               "DWFREFERENCE",
                                                               "DGNREFERENCE",
                                                               "MULTILEADER",
                                                               "OLE2FRAME",
                                                               "MLINE",
                                                               "TABLESTYLE",
                                                               "MATERIAL",
                                                               "VISUALSTYLE",
                                                               "MLEADERSTYLE",
                                                               "CELLSTYLEMAP",
                                                               "XRECORD",
                                                               "SORTENTSTABLE",
                                                               "WIPEOUTVARIABLES",
                                                               "DIMASSOC",
                                                               "TABLECONTENT",
                                                               "TABLEGEOMETRY",
                                                               "RASTERVARIABLES",
                                                               "IMAGEDEF",
                                                               "IMAGEDEF_REACTOR",
                                                               "DBCOLOR",
                                                               "GEODATA",
                                                               "PDFDEFINITION",
                                                               "DWFDEFINITION",
                                                               "DGNDEFINITION",
                                                               "SPATIAL_FILTER",
                                                               "GROUP",
                                                               "MLINESTYLE"};

}  // namespace

DxfClass DxfClass::make(std::string_view dxf_name, std::string_view class_name) {
  DxfClass c;
  c.dxf_name = std::string(dxf_name);
  c.class_name = std::string(class_name);
  c.application_name = "ObjectDBX Classes";
  return c;
}

const DxfClass* DxfClassCollection::get(std::string_view dxf_name) const {
  if (classes_.empty()) return nullptr;
  auto it = index_.find(unicode_upper(dxf_name));
  return it == index_.end() ? nullptr : &classes_[it->second];
}

bool DxfClassCollection::contains(std::string_view dxf_name) const {
  return get(dxf_name) != nullptr;
}

void DxfClassCollection::add_or_update(DxfClass cls) {
  std::string key = unicode_upper(cls.dxf_name);
  if (auto it = index_.find(key); it != index_.end()) {
    classes_[it->second].instance_count = cls.instance_count;
    return;
  }
  if (cls.class_number < 500) {
    cls.class_number = static_cast<int16_t>(500 + classes_.size());
  }
  index_[std::move(key)] = classes_.size();
  classes_.push_back(std::move(cls));
}

void DxfClassCollection::push(DxfClass cls) {
  index_[unicode_upper(cls.dxf_name)] = classes_.size();
  classes_.push_back(std::move(cls));
}

void DxfClassCollection::add_defaults() {
  for (const StandardClass& row : kStandardClasses) {
    if (contains(row.dxf_name)) continue;
    DxfClass c = DxfClass::make(row.dxf_name, row.class_name);
    c.application_name = row.application;
    c.proxy_flags = row.proxy_flags;
    if (row.is_entity) {
      c.item_class_id = 0x1F2;
      c.is_an_entity = true;
    }
    add_or_update(std::move(c));
  }
}

void DxfClassCollection::reset_for_write() {
  std::erase_if(classes_, [](const DxfClass& c) {
    const std::string upper = ascii_upper(c.dxf_name);
    return std::find(kWritableClasses.begin(), kWritableClasses.end(), upper) ==
           kWritableClasses.end();
  });
  index_.clear();
  for (size_t i = 0; i < classes_.size(); ++i) {
    classes_[i].class_number = static_cast<int16_t>(500 + i);
    index_[ascii_upper(classes_[i].dxf_name)] = i;
  }
}

}  // namespace velkarin
