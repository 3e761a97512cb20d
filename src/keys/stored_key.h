#pragma once
// One row of the stored keys' table (keys/pref_keys.h): a key's name and type,
// what the first run of the current layout writes under it, the values the
// game can reach there, and how it must be handled. The checks at the end
// let the table refuse itself at compile time when a row contradicts itself.
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/prefs.h"

namespace snipnet::pref_keys {

// Which of the first-run writes stores a key.
enum class FirstRun : uint8_t {
  Never,     // written by its owner when it has something to keep
  Progress,  // the progress a new player starts from: a fresh install and the legacy upgrade
  Reset,     // every way into the current layout, version 1's upgrade too: settings, statistics, quotas
};

struct StoredKey {
  const char* name = "";
  PrefType type = PrefType::Int;

  FirstRun firstRun = FirstRun::Never;
  PrefType firstType = PrefType::Int;  // of the first-run value below; must be `type`
  bool firstIsToday = false;           // the day of the year the first run sees, instead of firstWhole
  int firstWhole = 0;
  float firstNumber = 0;
  const char* firstText = "";

  bool reachLimited = false;  // reads are clamped to [lowest, highest]
  int lowest = 0, highest = 0;

  bool secret = false;            // never shown: not in the automation's answers, not in logs
  bool keptOutOfReplays = false;  // replays are shared in public: never stored in one

  constexpr StoredKey Written(FirstRun group, int value) const {
    StoredKey k = First(group, PrefType::Int);
    k.firstWhole = value;
    return k;
  }
  constexpr StoredKey Written(FirstRun group, float value) const {
    StoredKey k = First(group, PrefType::Float);
    k.firstNumber = value;
    return k;
  }
  constexpr StoredKey Written(FirstRun group, const char* value) const {
    StoredKey k = First(group, PrefType::String);
    k.firstText = value;
    return k;
  }
  constexpr StoredKey WrittenToday(FirstRun group) const {
    StoredKey k = First(group, PrefType::Int);
    k.firstIsToday = true;
    return k;
  }
  constexpr StoredKey Reaching(int lo, int hi) const {
    StoredKey k = *this;
    k.reachLimited = true;
    k.lowest = lo;
    k.highest = hi;
    return k;
  }
  constexpr StoredKey Secret() const {
    StoredKey k = *this;
    k.secret = true;
    return k;
  }
  constexpr StoredKey KeptOutOfReplays() const {
    StoredKey k = *this;
    k.keptOutOfReplays = true;
    return k;
  }

 private:
  constexpr StoredKey First(FirstRun group, PrefType of) const {
    StoredKey k = *this;
    k.firstRun = group;
    k.firstType = of;
    return k;
  }
};

constexpr StoredKey KeyOf(PrefType type, const char* name) {
  StoredKey k;
  k.name = name;
  k.type = type;
  return k;
}
constexpr StoredKey IntKey(const char* name) { return KeyOf(PrefType::Int, name); }
constexpr StoredKey FloatKey(const char* name) { return KeyOf(PrefType::Float, name); }
constexpr StoredKey TextKey(const char* name) { return KeyOf(PrefType::String, name); }

// The row named `name`, or none.
constexpr const StoredKey* FindRow(std::span<const StoredKey> rows, std::string_view name) {
  for (const StoredKey& row : rows)
    if (name == row.name) return &row;
  return nullptr;
}

// What the first run writes under `row`, `today` standing for the day of the year.
PrefValue FirstRunValue(const StoredKey& row, int today);

// The first contradiction in a table, with the row it is in; an empty `what` when there is none.
struct RowProblem {
  std::string_view what;
  std::string_view key;
};

constexpr RowProblem FirstRowProblem(std::span<const StoredKey> rows) {
  for (size_t i = 0; i < rows.size(); ++i) {
    const StoredKey& row = rows[i];
    const std::string_view name = row.name;
    if (name.empty()) return {"a row without a name", name};
    for (size_t j = 0; j < i; ++j)
      if (name == rows[j].name) return {"two rows of the same name", name};
    if (row.firstRun != FirstRun::Never && row.firstType != row.type)
      return {"a first-run value of another type than its key", name};
    if (row.reachLimited && row.type != PrefType::Int) return {"a reachable range on a key that is not int", name};
    if (row.reachLimited && row.lowest > row.highest) return {"a reachable range that is empty", name};
    if (row.reachLimited && row.firstRun != FirstRun::Never && !row.firstIsToday &&
        (row.firstWhole < row.lowest || row.firstWhole > row.highest))
      return {"a first-run value outside its own reachable range", name};
    if (row.secret && !row.keptOutOfReplays) return {"a secret that would go into public replays", name};
  }
  return {};
}

}  // namespace snipnet::pref_keys
