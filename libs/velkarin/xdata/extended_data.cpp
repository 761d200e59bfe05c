#include "velkarin/xdata/extended_data.hpp"

#include <algorithm>

namespace velkarin {

int XDataValue::group_code() const {
  static constexpr int codes[] = {1000, 1002, 1003, 1004, 1005, 1010, 1011,
                                  1012, 1013, 1040, 1041, 1042, 1070, 1071};
  return codes[value.index()];
}

std::optional<std::string_view> XDataValue::control_text() const {
  if (const auto* c = std::get_if<ControlString>(&value)) return std::string_view(c->text);
  return std::nullopt;
}

namespace {

bool vec_eq(const Vec3& a, const Vec3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

}  // namespace

bool XDataValue::eq(const XDataValue& other) const {
  if (!same_kind(other)) return false;
  return std::visit(
      [&](const auto& a) -> bool {
        using T = std::decay_t<decltype(a)>;
        const auto& b = std::get<T>(other.value);
        if constexpr (requires { a.text; }) {
          return a.text == b.text;
        } else if constexpr (requires { a.bytes; }) {
          return a.bytes == b.bytes;
        } else if constexpr (requires { a.handle; }) {
          return a.handle == b.handle;
        } else if constexpr (requires { a.p; }) {
          return vec_eq(a.p, b.p);
        } else {
          return a.value == b.value;
        }
      },
      value);
}

const XDataRecord* ExtendedData::find_application(std::string_view name) const {
  for (const auto& r : records) {
    if (r.application_name == name) return &r;
  }
  return nullptr;
}

XDataRecord* ExtendedData::find_application(std::string_view name) {
  for (auto& r : records) {
    if (r.application_name == name) return &r;
  }
  return nullptr;
}

std::optional<XDataRecord> ExtendedData::remove_application(std::string_view name) {
  auto it = std::find_if(records.begin(), records.end(),
                         [&](const XDataRecord& r) { return r.application_name == name; });
  if (it == records.end()) return std::nullopt;
  XDataRecord taken = std::move(*it);
  records.erase(it);
  return taken;
}

void ExtendedData::add_or_replace(XDataRecord record) {
  if (XDataRecord* existing = find_application(record.application_name)) {
    *existing = std::move(record);
  } else {
    records.push_back(std::move(record));
  }
}

namespace {

bool is_control(const XDataValue& v, std::string_view text) {
  const auto c = v.control_text();
  return c && *c == text;
}

void merge_values(std::vector<XDataValue>& t, const std::vector<XDataValue>& v) {
  if (v.empty()) return;
  const auto append_all = [&] { t.insert(t.end(), v.begin(), v.end()); };
  if (v.size() >= 2 && is_control(v.front(), "{")) {
    auto open =
        std::find_if(t.begin(), t.end(), [](const XDataValue& x) { return is_control(x, "{"); });
    if (open == t.end() || open + 1 == t.end()) {
      append_all();
      return;
    }
    int depth = 1;
    for (auto it = open + 1; it != t.end(); ++it) {
      if (is_control(*it, "{")) {
        ++depth;
      } else if (is_control(*it, "}")) {
        if (--depth == 0) {
          const auto pos = open - t.begin();
          t.erase(open, it + 1);
          t.insert(t.begin() + pos, v.begin(), v.end());
          return;
        }
      }
    }
    append_all();
    return;
  }
  size_t cursor = 0;
  for (const auto& x : v) {
    size_t found = t.size();
    for (size_t i = cursor; i < t.size(); ++i) {
      if (t[i].same_kind(x)) {
        found = i;
        break;
      }
    }
    if (found < t.size()) {
      t[found] = x;
      cursor = found + 1;
    } else {
      t.push_back(x);
      cursor = t.size();
    }
  }
}

}  // namespace

void ExtendedData::merge_application(const XDataRecord& incoming) {
  XDataRecord target = remove_application(incoming.application_name)
                           .value_or(XDataRecord::make(incoming.application_name));
  merge_values(target.values, incoming.values);
  records.push_back(std::move(target));
}

}  // namespace velkarin
