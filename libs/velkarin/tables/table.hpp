#pragma once
// One symbol table of the library document: records in the order they were
// added, each stored under the Unicode upper case of its name, so look-ups
// ignore letter case. A record whose name repeats another's may sit under a
// hidden key (upper-cased name, NUL, suffix): it is kept and written, but a
// look-up by name never finds it.

#include <cstdint>
#include <expected>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include <fmt/core.h>

#include "velkarin/error.hpp"
#include "velkarin/tables/unicode_upper.hpp"

namespace velkarin {

// A record kind usable in a table: it has a name and a handle (0 = none yet).
template <typename R>
concept TableRecord = requires(R r) {
  { r.name } -> std::convertible_to<std::string>;
  { r.handle } -> std::convertible_to<uint64_t>;
};

// The stored key of a record is current when it is the upper-cased name or a
// hidden key built from it.
inline bool is_current_key(std::string_view key, std::string_view upper_name) {
  if (key == upper_name) return true;
  return key.size() > upper_name.size() && key.substr(0, upper_name.size()) == upper_name &&
         key[upper_name.size()] == '\0';
}

template <TableRecord Record>
class Table {
 public:
  struct Entry {
    std::string key;
    Record record;
  };

  // Handle of the table's own control object; 0 when none.
  uint64_t control_handle = 0;

  Table() = default;
  explicit Table(uint64_t control) : control_handle(control) {}

  const Record* get(std::string_view name) const {
    auto it = index_.find(unicode_upper(name));
    return it == index_.end() ? nullptr : &entries_[it->second].record;
  }

  // A caller that renames the record leaves its key stale until rekey().
  Record* get_mut(std::string_view name) {
    auto it = index_.find(unicode_upper(name));
    return it == index_.end() ? nullptr : &entries_[it->second].record;
  }

  bool contains(std::string_view name) const { return index_.contains(unicode_upper(name)); }

  // Refuses a record whose name (in any case) is already stored.
  std::expected<void, Error> add(Record record) {
    std::string key = unicode_upper(record.name);
    if (index_.contains(key)) {
      return std::unexpected(
          Error::custom(fmt::format("Entry '{}' already exists in table", record.name)));
    }
    append(std::move(key), std::move(record));
    return {};
  }

  // Always stores the record at the end, under a hidden key when its name is taken.
  void add_unique(Record record) {
    std::string key = unicode_upper(record.name);
    if (!index_.contains(key)) {
      append(std::move(key), std::move(record));
      return;
    }
    const uint64_t handle = static_cast<uint64_t>(record.handle);
    std::string candidate = handle != 0 ? hidden_key(key, fmt::format("{:X}", handle))
                                        : hidden_key(key, fmt::format("{}", entries_.size()));
    if (index_.contains(candidate)) {
      // Many records of one name and handle would make the counted search
      // quadratic; the hint resumes it where the last one stopped (valid while
      // no key has been freed since).
      const std::string prefix = hidden_key(key, fmt::format("{}-", handle));
      uint64_t& counter = counter_hints_[prefix];
      if (counter == 0) counter = 1;
      candidate = prefix + fmt::format("{}", counter);
      while (index_.contains(candidate)) candidate = prefix + fmt::format("{}", ++counter);
    }
    append(std::move(candidate), std::move(record));
  }

  // Adds at the end, or replaces the record stored under the same key in place.
  void insert(Record record) {
    std::string key = unicode_upper(record.name);
    if (auto it = index_.find(key); it != index_.end()) {
      entries_[it->second].record = std::move(record);
      return;
    }
    append(std::move(key), std::move(record));
  }

  // Takes out the record stored under the name's key; the others keep their order.
  std::optional<Record> remove(std::string_view name) {
    auto it = index_.find(unicode_upper(name));
    if (it == index_.end()) return std::nullopt;
    counter_hints_.clear();
    const size_t position = it->second;
    index_.erase(it);
    Record record = std::move(entries_[position].record);
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(position));
    for (size_t i = position; i < entries_.size(); ++i) index_[entries_[i].key] = i;
    return record;
  }

  // Drops every record; the control handle stays.
  void clear() {
    entries_.clear();
    index_.clear();
    counter_hints_.clear();
  }

  bool has_stale_keys() const {
    for (const Entry& e : entries_) {
      if (!is_current_key(e.key, unicode_upper(e.record.name))) return true;
    }
    return false;
  }

  // Gives every stale entry a current key, keeping positions; returns
  // (old key, record name) of each re-keyed entry in table order.
  std::vector<std::pair<std::string, std::string>> rekey() {
    std::vector<size_t> stale;
    for (size_t i = 0; i < entries_.size(); ++i) {
      if (!is_current_key(entries_[i].key, unicode_upper(entries_[i].record.name)))
        stale.push_back(i);
    }
    std::vector<std::pair<std::string, std::string>> moved;
    if (stale.empty()) return moved;
    counter_hints_.clear();
    moved.reserve(stale.size());
    // Per hidden-key prefix, where the last counted search stopped: records
    // sharing a name and a handle resume there instead of counting from 1.
    std::unordered_map<std::string, uint64_t> counters;
    for (size_t position : stale) {
      Entry& entry = entries_[position];
      index_.erase(entry.key);
      const std::string key = unicode_upper(entry.record.name);
      std::string candidate = key;
      if (index_.contains(candidate)) {
        const std::string hex = fmt::format("{:X}", static_cast<uint64_t>(entry.record.handle));
        candidate = hidden_key(key, hex);
        if (index_.contains(candidate)) {
          const std::string prefix = hidden_key(key, hex + '-');
          uint64_t& counter = counters[prefix];
          if (counter == 0) counter = 1;
          candidate = prefix + fmt::format("{}", counter);
          while (index_.contains(candidate)) candidate = prefix + fmt::format("{}", ++counter);
        }
      }
      moved.emplace_back(std::exchange(entry.key, candidate), entry.record.name);
      index_[entry.key] = position;
    }
    return moved;
  }

  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }

  // Entries with their keys, in table order.
  const std::vector<Entry>& entries() const { return entries_; }

  // The records of the entries, in table order.
  template <bool Const>
  class RecordIterator {
    using EntryIt = std::conditional_t<Const, typename std::vector<Entry>::const_iterator,
                                       typename std::vector<Entry>::iterator>;

   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = Record;
    using difference_type = std::ptrdiff_t;
    using pointer = std::conditional_t<Const, const Record*, Record*>;
    using reference = std::conditional_t<Const, const Record&, Record&>;

    RecordIterator() = default;
    explicit RecordIterator(EntryIt it) : it_(it) {}
    reference operator*() const { return it_->record; }
    pointer operator->() const { return &it_->record; }
    RecordIterator& operator++() {
      ++it_;
      return *this;
    }
    RecordIterator operator++(int) {
      RecordIterator before = *this;
      ++it_;
      return before;
    }
    bool operator==(const RecordIterator&) const = default;

   private:
    EntryIt it_{};
  };
  template <bool Const>
  struct RecordRange {
    RecordIterator<Const> first;
    RecordIterator<Const> last;
    RecordIterator<Const> begin() const { return first; }
    RecordIterator<Const> end() const { return last; }
  };

  // The records in table order.
  RecordRange<true> records() const {
    return {RecordIterator<true>(entries_.begin()), RecordIterator<true>(entries_.end())};
  }
  RecordRange<false> records_mut() {
    return {RecordIterator<false>(entries_.begin()), RecordIterator<false>(entries_.end())};
  }

  const Record& at(size_t position) const { return entries_.at(position).record; }
  Record& at_mut(size_t position) { return entries_.at(position).record; }

 private:
  static std::string hidden_key(const std::string& key, std::string_view suffix) {
    std::string out = key;
    out += '\0';
    out += suffix;
    return out;
  }

  void append(std::string key, Record record) {
    index_.emplace(key, entries_.size());
    entries_.push_back(Entry{std::move(key), std::move(record)});
  }

  std::vector<Entry> entries_;
  std::unordered_map<std::string, size_t> index_;
  // Per hidden-key prefix, the counter the last counted search ended at.
  std::unordered_map<std::string, uint64_t> counter_hints_;
};

}  // namespace velkarin
