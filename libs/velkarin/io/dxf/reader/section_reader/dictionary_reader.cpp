#include "velkarin/document/document.hpp"
#include "velkarin/io/dxf/reader/entity_frame.hpp"
#include "velkarin/io/dxf/reader/section_reader/object_readers.hpp"
#include "velkarin/text/number_text.hpp"

namespace velkarin {

ObjectRecordResult read_dxf_dictionary(DxfPairReader& reader, Document& document,
                                       const ObjectRecordContext&) {
  Dictionary dictionary;
  std::optional<std::string> pending_name;
  while (true) {
    auto next = read_record_pair(reader);
    if (!next) return std::unexpected(std::move(next.error()));
    if (!*next) break;
    DxfPair& pair = **next;
    switch (pair.code) {
      case 3:
        pending_name = std::string(pair.text());
        break;
      case 5:
        if (const auto h = parse_hex_u64_untrimmed(pair.text())) dictionary.handle = *h;
        break;
      case 280:
        if (const auto v = pair.value.fit_i16()) dictionary.hard_owner = *v != 0 ? 1 : 0;
        break;
      case 281:
        if (const auto v = pair.value.fit_i16()) dictionary.cloning = *v;
        break;
      case 330:
        if (const auto h = parse_hex_u64_untrimmed(pair.text())) dictionary.owner = *h;
        break;
      case 350:
      case 360: {
        if (!pending_name) break;
        const auto h = parse_hex_u64_untrimmed(pair.text());
        std::string name = std::move(*pending_name);
        pending_name.reset();
        if (!h) break;
        if (pair.code == 360 || dictionary.hard_owner != 0 || is_field_dictionary_name(name))
          dictionary.set_hard_owned(name, true);
        dictionary.entries.push_back({std::move(name), *h});
        break;
      }
      case 102:
        if (auto read = read_owner_brace_group(reader, pair, dictionary.reactors,
                                               dictionary.extension_dictionary);
            !read)
          return std::unexpected(std::move(read.error()));
        break;
      default:
        break;
    }
  }
  const uint64_t handle = dictionary.handle;
  document.objects.insert_or_assign(handle, ObjectType(std::move(dictionary)));
  return {};
}

ObjectRecordResult read_dxf_dictionary_var(DxfPairReader& reader, Document& document,
                                           const ObjectRecordContext&) {
  DictionaryVar var;
  while (true) {
    auto next = read_record_pair(reader);
    if (!next) return std::unexpected(std::move(next.error()));
    if (!*next) break;
    DxfPair& pair = **next;
    if (pair.code == 1) var.value = std::string(pair.text());
    if (pair.code == 5) var.handle = parse_hex_u64(pair.text()).value_or(var.handle);
    if (pair.code == 280) var.schema = pair.value.fit_i16().value_or(var.schema);
    if (pair.code == 330) var.owner = parse_hex_u64(pair.text()).value_or(var.owner);
  }
  const uint64_t handle = var.handle;
  document.objects.insert_or_assign(handle, ObjectType(std::move(var)));
  return {};
}

ObjectRecordResult read_dxf_unknown_object(DxfPairReader& reader, Document& document,
                                           const ObjectRecordContext& context) {
  UnknownObject object;
  object.dxf_name = std::string(context.name);
  std::vector<RawGroup> kept;
  while (true) {
    auto next = read_record_pair(reader);
    if (!next) return std::unexpected(std::move(next.error()));
    if (!*next) break;
    DxfPair& pair = **next;
    if (pair.code == 5) {
      if (const auto h = parse_hex_u64_untrimmed(pair.text())) object.handle = *h;
      continue;
    }
    if (pair.code == 330 && object.owner == 0) {
      if (const auto h = parse_hex_u64_untrimmed(pair.text())) object.owner = *h;
      continue;
    }
    kept.push_back(RawGroup{pair.code, std::string(pair.text())});
  }
  if (!kept.empty()) object.groups = std::move(kept);
  const uint64_t handle = object.handle;
  document.objects.insert_or_assign(handle, ObjectType(std::move(object)));
  return {};
}

}  // namespace velkarin
