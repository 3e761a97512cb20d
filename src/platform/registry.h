#pragma once
// The engine's list of the live components of one kind, in the order they
// joined the scene. A component leaving empties its place at once (each one
// knows its index); the places are closed up at the next read of the list,
// or once they are the larger part, so the frame walks never see a gap and a
// destroy costs the same whatever the size of the scene.
#include <cstdint>
#include <vector>

#include "platform/placement.h"

namespace snipnet {

// `IndexOf` gives the member of T that holds its place in this list.
template <class T, uint32_t& (*IndexOf)(T&)>
class Registry {
 public:
  void Add(T* item) {
    IndexOf(*item) = uint32_t(items_.size());
    items_.push_back(item);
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
  void Clear() {
    for (T* item : items_)
      if (item) IndexOf(*item) = kNoSlot;
    items_.clear();
    holes_ = 0;
  }

 private:
  void Close() const {
    size_t kept = 0;
    for (T* item : items_) {
      if (!item) continue;
      IndexOf(*item) = uint32_t(kept);
      items_[kept++] = item;
    }
    items_.resize(kept);
    holes_ = 0;
  }

  mutable std::vector<T*> items_;
  mutable size_t holes_ = 0;
};

}  // namespace snipnet
