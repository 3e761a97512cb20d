/*
 * Serves reads from an in-memory map and passes changes to the backend along one path. Write
 * updates the map and records the key in unkept_; HandOver then builds a batch from those keys and
 * empties the set only when Keep reports no problem. Inside Atomically a raised groupDepth_ holds
 * that step back until the outermost group ends.
 */
#include "platform/prefs.h"

namespace snipnet {
namespace {

template <class T>
T Read(const std::map<std::string, PrefValue>& values, const std::string& key, T fallback) {
  const auto found = values.find(key);
  if (found == values.end()) return fallback;
  // Types are not converted: an int 3 read through GetFloat gives 0.0.
  const T* value = std::get_if<T>(&found->second.value);
  return value != nullptr ? *value : fallback;
}

}  // namespace

int PrefStore::GetInt(const std::string& key) const { return Read<int>(values_, key, 0); }

float PrefStore::GetFloat(const std::string& key) const { return Read<float>(values_, key, 0.0f); }

std::string PrefStore::GetString(const std::string& key) const { return Read<std::string>(values_, key, {}); }

void PrefStore::DeleteKey(const std::string& key) { Write(key, std::nullopt); }

void PrefStore::Write(const std::string& key, std::optional<PrefValue> value) {
  const auto found = values_.find(key);
  // Deleting an absent key counts as unchanged, just as setting an equal value does.
  const bool unchanged = value ? found != values_.end() && found->second == *value : found == values_.end();
  // Nothing to hand over: the backend already holds this, or will with the rest.
  if (unchanged && unkept_.count(key) == 0) return;
  if (value)
    values_.insert_or_assign(key, std::move(*value));
  else if (found != values_.end())
    values_.erase(found);
  unkept_.insert(key);
  if (groupDepth_ == 0 && !HandOver()) ++refusedWrites_;
}

bool PrefStore::Atomically(const std::function<void()>& writes, IfNotKept ifNotKept) {
  if (groupDepth_ > 0) {
    writes();
    return true;  // the outermost group hands it over
  }
  // Both are copied, so that undoing a group also restores which earlier keys were still waiting
  // to be kept.
  auto valuesBefore = values_;
  auto unkeptBefore = unkept_;
  ++groupDepth_;
  try {
    writes();
  } catch (...) {
    --groupDepth_;
    values_ = std::move(valuesBefore);
    unkept_ = std::move(unkeptBefore);
    throw;
  }
  --groupDepth_;
  if (HandOver()) return true;
  ++refusedWrites_;
  if (ifNotKept == IfNotKept::Undo) {
    values_ = std::move(valuesBefore);
    unkept_ = std::move(unkeptBefore);
  }
  return false;
}

void PrefStore::ReadAfresh() {
  // A store that cannot be read keeps what this copy holds: it is handed over
  // with the next write, as after any failed hand-over.
  if (auto kept = ReadKept()) {
    values_ = std::move(*kept);
    unkept_.clear();
  }
  problem_.clear();
  suspended_ = false;
}

bool PrefStore::HandOver() {
  if (unkept_.empty()) return true;
  if (suspended_) return false;
  PrefChanges changes;
  // Values are looked up only now, so a key set to 1 and then to 2 within a group goes out once,
  // as 2; a key no longer in the map goes out as a deletion.
  for (const std::string& key : unkept_) {
    const auto found = values_.find(key);
    changes.emplace(key, found != values_.end() ? std::optional<PrefValue>(found->second) : std::nullopt);
  }
  if (auto why = Keep(changes)) {
    problem_ = std::move(*why);
    return false;
  }
  unkept_.clear();
  problem_.clear();
  return true;
}

}  // namespace snipnet
