#include "velkarin/io/dxf/reader/entity_frame.hpp"

#include "velkarin/collections/dxf_value_lists.hpp"
#include "velkarin/document/document.hpp"
#include "velkarin/text/number_text.hpp"

namespace velkarin {

namespace {

XDataValue point_value(int32_t z_code, const Vec3& p) {
  switch (z_code) {
    case 1031:
      return {XDataValue::WorldPosition{p}};
    case 1032:
      return {XDataValue::WorldDisplacement{p}};
    case 1033:
      return {XDataValue::WorldDirection{p}};
    default:
      return {XDataValue::Point{p}};
  }
}

bool ends_xdata(int32_t code) {
  if (code < 1000 || code > 1071) return true;
  return (code >= 1006 && code <= 1009) || (code >= 1014 && code <= 1019) ||
         (code >= 1024 && code <= 1029) || (code >= 1034 && code <= 1039) ||
         (code >= 1043 && code <= 1069);
}

}  // namespace

std::expected<std::vector<uint64_t>, Error> read_reactor_handles(DxfPairReader& reader) {
  std::vector<uint64_t> handles;
  auto done = read_bracket(reader, [&](const DxfPair& pair) {
    if (pair.code == 102) return true;
    if (pair.code == 330) {
      if (const auto h = parse_hex_u64(pair.text())) handles.push_back(*h);
    }
    return false;
  });
  if (!done) return std::unexpected(std::move(done.error()));
  return handles;
}

std::expected<std::optional<uint64_t>, Error> read_xdictionary_handle(DxfPairReader& reader) {
  std::optional<uint64_t> handle;
  auto done = read_bracket(reader, [&](const DxfPair& pair) {
    if (pair.code == 102) return true;
    if (pair.code == 360) {
      if (const auto h = parse_hex_u64(pair.text())) handle = *h;
    }
    return false;
  });
  if (!done) return std::unexpected(std::move(done.error()));
  return handle;
}

std::expected<void, Error> skip_brace_group(DxfPairReader& reader) {
  return read_bracket(reader, [](const DxfPair& pair) {
    return pair.code == 102 && trim_unicode_space(pair.text()) == "}";
  });
}

std::expected<void, Error> read_owner_brace_group(DxfPairReader& reader, const DxfPair& pair,
                                                  std::vector<uint64_t>& reactors,
                                                  std::optional<uint64_t>& extension_dictionary) {
  const std::string_view text = trim_unicode_space(pair.text());
  if (text == "{ACAD_REACTORS") {
    auto handles = read_reactor_handles(reader);
    if (!handles) return std::unexpected(std::move(handles.error()));
    reactors = std::move(*handles);
  } else if (text == "{ACAD_XDICTIONARY") {
    auto handle = read_xdictionary_handle(reader);
    if (!handle) return std::unexpected(std::move(handle.error()));
    extension_dictionary = *handle;
  } else if (text.starts_with('{')) {
    return skip_brace_group(reader);
  }
  return {};
}

void decode_hex_bytes(std::string_view text, std::vector<uint8_t>& bytes) {
  append_hex_pairs(trim_unicode_space(text), bytes);
}

void append_hex_pairs(std::string_view text, std::vector<uint8_t>& bytes) {
  const auto digit = [](char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  for (size_t i = 0; i + 1 < text.size(); i += 2) {
    const int hi = digit(text[i]);
    const int lo = digit(text[i + 1]);
    if (hi >= 0 && lo >= 0) bytes.push_back(static_cast<uint8_t>(hi * 16 + lo));
  }
}

bool XDataBuilder::take(const DxfPair& pair) {
  const int32_t code = pair.code;
  if (ends_xdata(code)) return false;
  if (code == 1001) {
    if (current_) data_.push_record(std::move(*current_));
    current_ = XDataRecord::make(pair.text());
    return true;
  }
  if (!current_) return true;
  std::vector<XDataValue>& values = current_->values;
  switch (code) {
    case 1000:
      values.push_back({XDataValue::String{std::string(pair.text())}});
      return true;
    case 1002:
      values.push_back({XDataValue::ControlString{std::string(pair.text())}});
      return true;
    case 1003:
      values.push_back({XDataValue::LayerName{std::string(pair.text())}});
      return true;
    case 1004:
      values.push_back({XDataValue::BinaryData{hex_text_to_bytes(pair.text())}});
      return true;
    case 1005:
      if (const auto h = parse_hex_u64(pair.text())) values.push_back({XDataValue::Handle{*h}});
      return true;
    case 1040:
    case 1041:
    case 1042:
      if (const auto r = pair.value.as_real()) {
        if (code == 1040) values.push_back({XDataValue::Real{*r}});
        if (code == 1041) values.push_back({XDataValue::Distance{*r}});
        if (code == 1042) values.push_back({XDataValue::ScaleFactor{*r}});
      }
      return true;
    case 1070:
      if (const auto v = pair.value.fit_i16()) values.push_back({XDataValue::Integer16{*v}});
      return true;
    case 1071:
      if (const auto v = pair.value.fit_i32()) values.push_back({XDataValue::Integer32{*v}});
      return true;
    default:
      break;
  }
  // Points: an X group starts a fresh point; a Z group completes it.
  const auto axis = DxfGroupCode::coordinate_axis(code);
  const auto slot = DxfGroupCode::point_index(code);
  if (!axis) return true;
  if (*axis == DxfAxis::X) {
    point_slot_.reset();
    x_.reset();
    y_.reset();
    z_.reset();
  }
  if (!point_slot_ || *point_slot_ == *slot) {
    point_slot_ = slot;
    if (const auto r = pair.value.as_real()) {
      if (*axis == DxfAxis::X) x_ = *r;
      if (*axis == DxfAxis::Y) y_ = *r;
      if (*axis == DxfAxis::Z) z_ = *r;
    }
  }
  if (*axis == DxfAxis::Z) {
    if (x_ && y_) values.push_back(point_value(code, Vec3{*x_, *y_, z_.value_or(0.0)}));
    point_slot_.reset();
    x_.reset();
    y_.reset();
    z_.reset();
  }
  return true;
}

ExtendedData XDataBuilder::finish() {
  if (current_) data_.push_record(std::move(*current_));
  current_.reset();
  return std::move(data_);
}

std::expected<XDataRead, Error> read_xdata(DxfPairReader& reader) {
  XDataBuilder builder;
  while (true) {
    auto next = reader.read_pair();
    if (!next) return std::unexpected(std::move(next.error()));
    if (!*next) return XDataRead{builder.finish(), std::nullopt};
    if (!builder.take(**next)) return XDataRead{builder.finish(), std::move(**next)};
  }
}

std::expected<bool, Error> read_entity_common_code(DxfPairReader& reader, const DxfPair& pair,
                                                   EntityCommon& common) {
  switch (pair.code) {
    case 5:
      if (const auto h = parse_hex_u64(pair.text())) common.handle = *h;
      return true;
    case 6:
      common.linetype = std::string(pair.text());
      return true;
    case 8:
      common.layer = std::string(pair.text());
      return true;
    case 48:
      if (const auto r = pair.value.as_real()) common.linetype_scale = *r;
      return true;
    case 60:
      if (const auto v = pair.value.fit_i16()) common.invisible = *v != 0;
      return true;
    case 62:
      if (const auto v = pair.value.fit_i16()) common.color = Color::from_index(*v);
      return true;
    case 67:
      if (pair.value.fit_i16() == 1) common.space_marker = 1;
      return true;
    case 102:
      if (auto read =
              read_owner_brace_group(reader, pair, common.reactors, common.extension_dictionary);
          !read)
        return std::unexpected(std::move(read.error()));
      return true;
    case 330:
      if (const auto h = parse_hex_u64(pair.text())) common.owner = *h;
      return true;
    case 348:
      if (const auto h = parse_hex_u64(pair.text())) {
        for (auto& slot : common.further_references) {
          if (!slot) {
            slot = *h;
            break;
          }
        }
      }
      return true;
    case 370:
      if (const auto v = pair.value.fit_i16()) {
        switch (*v) {
          case -1:
            common.line_weight = LineWeight::by_layer();
            break;
          case -2:
            common.line_weight = LineWeight::by_block();
            break;
          case -3:
            common.line_weight = LineWeight::default_weight();
            break;
          default:
            common.line_weight = LineWeight::width(*v);
        }
      }
      return true;
    case 420:
      if (const auto v = pair.value.as_integer(); v && *v >= INT32_MIN && *v <= UINT32_MAX) {
        const auto rgb = static_cast<uint32_t>(*v);
        common.color = Color::true_color(static_cast<uint8_t>(rgb >> 16),
                                         static_cast<uint8_t>(rgb >> 8), static_cast<uint8_t>(rgb));
      }
      return true;
    case 430:
      common.color_name = std::string(pair.text());
      return true;
    case 440:
      if (const auto v = pair.value.fit_i32())
        common.transparency = Transparency::from_dxf_word(static_cast<uint32_t>(*v));
      return true;
    case 1001: {
      reader.push_back(pair);
      auto xdata = read_xdata(reader);
      if (!xdata) return std::unexpected(std::move(xdata.error()));
      common.xdata = std::move(xdata->data);
      if (xdata->ending) reader.push_back(std::move(*xdata->ending));
      return true;
    }
    default:
      return false;
  }
}

TypedGroup make_typed_group(std::string_view subclass, const DxfPair& pair) {
  TypedGroup group;
  group.subclass = std::string(subclass);
  group.code = pair.code;
  switch (DxfGroupCode::value_type(pair.code)) {
    case DxfValueKind::Boolean:
      if (const auto b = pair.value.as_boolean()) {
        group.value = *b;
        return group;
      }
      break;
    case DxfValueKind::Byte:
    case DxfValueKind::Int16:
    case DxfValueKind::Int32:
    case DxfValueKind::Int64:
      if (const auto i = pair.value.as_integer()) {
        group.value = *i;
        return group;
      }
      break;
    case DxfValueKind::Real:
      if (const auto r = pair.value.as_real()) {
        group.value = *r;
        return group;
      }
      break;
    case DxfValueKind::Handle:
      if (const auto h = parse_hex_u64(pair.text())) {
        group.value = HandleValue{*h};
        return group;
      }
      break;
    case DxfValueKind::Binary: {
      std::vector<uint8_t> bytes;
      decode_hex_bytes(pair.text(), bytes);
      group.value = std::move(bytes);
      return group;
    }
    default:
      break;
  }
  group.value = std::string(pair.text());
  return group;
}

std::expected<EntityType, Error> read_dxf_unsupported_entity(DxfPairReader& reader,
                                                             std::string_view name) {
  UnknownEntity entity;
  entity.dxf_name = std::string(name);
  // Collected in a list that keeps its room from record to record, then
  // moved into one of the right size.
  thread_local std::vector<RawGroup> kept;
  kept.clear();
  while (true) {
    auto next = read_record_pair(reader);
    if (!next) return std::unexpected(std::move(next.error()));
    if (!*next) break;
    DxfPair& pair = **next;
    auto taken = read_entity_common_code(reader, pair, entity.common);
    if (!taken) return std::unexpected(std::move(taken.error()));
    if (!*taken) kept.push_back(RawGroup{pair.code, std::string(pair.text())});
  }
  if (!kept.empty())
    entity.groups.emplace(std::make_move_iterator(kept.begin()),
                          std::make_move_iterator(kept.end()));
  return EntityType(std::move(entity));
}

std::expected<void, Error> store_captured_xdata(DxfPairReader& reader, Document& document,
                                                CapturedXdataOwner owner) {
  CapturedGroups captured = reader.take_capture();
  reader.set_capture(false);
  if (!captured.handle_text || captured.groups.empty()) return {};
  const auto handle = parse_hex_u64(*captured.handle_text);
  if (!handle) return {};
  if (owner == CapturedXdataOwner::Object) {
    if (auto it = document.objects.find(*handle); it != document.objects.end()) {
      const ObjectType& object = it->second;
      // These keep their extended data among their own groups.
      if (std::holds_alternative<XRecord>(object) ||
          std::holds_alternative<UnderlayDefinition>(object) ||
          std::holds_alternative<TableStyle>(object) ||
          std::holds_alternative<FieldObject>(object) ||
          std::holds_alternative<UnknownObject>(object) ||
          std::holds_alternative<SortEntitiesTable>(object))
        return {};
    }
  }
  XDataBuilder builder;
  for (const DxfPair& pair : captured.groups) builder.take(pair);
  ExtendedData data = builder.finish();
  if (data.empty()) return {};
  auto& map = owner == CapturedXdataOwner::Object ? document.object_xdata : document.record_xdata;
  map.insert_or_assign(*handle, std::move(data));
  return {};
}

}  // namespace velkarin
