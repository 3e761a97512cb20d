#pragma once
// The engine's list of the live components of one kind, in the order they
// joined the scene. A component leaving empties its place at once (each one
// knows its index); the places are closed up at the next read of the list,
// or once they are the larger part, so the frame walks never see a gap and a
// destroy costs the same whatever the size of the scene.
//
// A list may keep a small `Hot` state beside each item, in an array of its
// own, for walks that decide from it alone whether to visit the item.
#include <cstdint>
#include <type_traits>
#include <vector>

#include "platform/placement.h"

namespace snipnet {

struct NoHotState {};

// `IndexOf` gives the member of T that holds its place in this list.
template <class T, uint32_t& (*IndexOf)(T&), class Hot = NoHotState>
class Registry {
  static constexpr bool kKeepsHot = !std::is_empty_v<Hot>;

 public:
  void Add(T* item, Hot hot = {}) {
    IndexOf(*item) = uint32_t(items_.size());
    items_.push_back(item);
    if constexpr (kKeepsHot) hot_.push_back(hot);
  }
  void Remove(T* item) {
    uint32_t& index = IndexOf(*item);
    if (index >= items_.size() || items_[index] != item) return;
    items_[index] = nullptr;
    index = kNoSlot;
    if (++holes_ * 2 > items_.size()) Close();
  }
  const std::vector<T*>& items() const {
    if (holes_) Close();
    return items_;
  }
  // Parallel to items(), read after it.
  const std::vector<Hot>& hot() const { return hot_; }
  // The state of an item by the place it knows, or null if it is not listed.
  Hot* hotOf(T& item) {
    const uint32_t index = IndexOf(item);
    return index < items_.size() && items_[index] == &item ? &hot_[index] : nullptr;
  }
  void Clear() {
    for (T* item : items_)
      if (item) IndexOf(*item) = kNoSlot;
    items_.clear();
    hot_.clear();
    holes_ = 0;
  }

 private:
  void Close() const {
    size_t kept = 0;
    for (size_t i = 0; i < items_.size(); ++i) {
      T* item = items_[i];
      if (!item) continue;
      IndexOf(*item) = uint32_t(kept);
      if constexpr (kKeepsHot) hot_[kept] = hot_[i];
      items_[kept++] = item;
    }
    items_.resize(kept);
    if constexpr (kKeepsHot) hot_.resize(kept);
    holes_ = 0;
  }

  mutable std::vector<T*> items_;
  mutable std::vector<Hot> hot_;
  mutable size_t holes_ = 0;
};

}  // namespace snipnet
