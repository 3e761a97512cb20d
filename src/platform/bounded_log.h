#pragma once
// A log kept for a reader that may never come (the automation interface's
// sound and effect logs): it holds at most `capacity` entries, dropping the
// oldest, and counts what it dropped so the reader knows the log has a gap.
#include <cstddef>
#include <deque>
#include <utility>
#include <vector>

namespace snipnet {

template <class T>
struct LogTaken {
  std::vector<T> entries;  // oldest first
  size_t dropped = 0;      // older entries lost before this take
};

template <class T>
class BoundedLog {
 public:
  explicit BoundedLog(size_t capacity) : capacity_(capacity) {}

  void Add(T entry) {
    if (capacity_ == 0) {
      ++dropped_;
      return;
    }
    if (entries_.size() == capacity_) {
      entries_.pop_front();
      ++dropped_;
    }
    entries_.push_back(std::move(entry));
  }

  // Everything since the last take, and how much was dropped meanwhile.
  LogTaken<T> Take() {
    LogTaken<T> taken{{std::make_move_iterator(entries_.begin()), std::make_move_iterator(entries_.end())}, dropped_};
    entries_.clear();
    dropped_ = 0;
    return taken;
  }

  size_t size() const { return entries_.size(); }

 private:
  size_t capacity_;
  std::deque<T> entries_;
  size_t dropped_ = 0;
};

}  // namespace snipnet
