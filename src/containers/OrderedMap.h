#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/DeployError.h"

namespace containers {

// A keyed map that keeps insertion order. Adding an existing key fails; values live on
// the heap, so references to them stay valid while further entries are added.
template <typename Key, typename Value, typename Hash = std::hash<Key>>
class OrderedMap {
 public:
  struct Entry {
    Key key;
    Value value;
  };

  // False, and nothing changed, when the key is already there.
  bool tryAdd(const Key& key, Value value) {
    if (index_.count(key)) return false;
    index_.emplace(key, entries_.size());
    entries_.push_back(std::make_unique<Entry>(Entry{key, std::move(value)}));
    return true;
  }

  // Raises the system's error when the key is already there.
  Value& add(const Key& key, Value value) {
    if (!tryAdd(key, std::move(value)))
      throw platform::DeployError("OrderedMap.add",
                                  "key is already associated with an element of this collection");
    return entries_.back()->value;
  }

  bool contains(const Key& key) const { return index_.count(key) != 0; }

  Value* find(const Key& key) {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &entries_[it->second]->value;
  }
  const Value* find(const Key& key) const {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &entries_[it->second]->value;
  }

  // Raises the system's error for a missing key, as the platform's collections do.
  Value& at(const Key& key) {
    if (Value* v = find(key)) return *v;
    throw platform::DeployError("OrderedMap.at", "key not found in collection");
  }
  const Value& at(const Key& key) const {
    if (const Value* v = find(key)) return *v;
    throw platform::DeployError("OrderedMap.at", "key not found in collection");
  }

  bool remove(const Key& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return false;
    std::size_t pos = it->second;
    index_.erase(it);
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(pos));
    for (std::size_t i = pos; i < entries_.size(); ++i) index_[entries_[i]->key] = i;
    return true;
  }

  void clear() {
    entries_.clear();
    index_.clear();
  }

  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }

  // By position, 0-based, in insertion order.
  Entry& entryAt(std::size_t pos) { return *entries_.at(pos); }
  const Entry& entryAt(std::size_t pos) const { return *entries_.at(pos); }

  class iterator {
   public:
    using Inner = typename std::vector<std::unique_ptr<Entry>>::const_iterator;
    explicit iterator(Inner it) : it_(it) {}
    Entry& operator*() const { return **it_; }
    Entry* operator->() const { return it_->get(); }
    iterator& operator++() {
      ++it_;
      return *this;
    }
    bool operator==(const iterator& o) const { return it_ == o.it_; }
    bool operator!=(const iterator& o) const { return it_ != o.it_; }

   private:
    Inner it_;
  };
  iterator begin() const { return iterator(entries_.begin()); }
  iterator end() const { return iterator(entries_.end()); }

 private:
  std::vector<std::unique_ptr<Entry>> entries_;
  std::unordered_map<Key, std::size_t, Hash> index_;
};

}  // namespace containers
