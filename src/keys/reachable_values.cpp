#include "keys/reachable_values.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "keys/pref_keys.h"

namespace snipnet {
namespace {

using namespace pref_keys;

struct Reach {
  const char* key;
  int lo, hi;
};

constexpr int kNoMore = std::numeric_limits<int>::max();

// Money only goes below what it holds through a purchase the balance covers,
// and every record and statistic only grows (AllGames gives back at most the
// game it counted).
constexpr Reach kReachable[] = {
    {kLevel, 0, kMaxLevel},          {kExperience, 0, kMaxExperience}, {kMoney, 0, kNoMore},
    {kMaxScore, 0, kNoMore},         {kAllMoney, 0, kNoMore},          {kAllGames, 0, kNoMore},
    {kRemoveMoney, 0, kNoMore},      {kMaxCutSimpleScore, 0, kNoMore}, {kMaxCutSimpleMoney, 0, kNoMore},
    {kMaxCutGameMoney, 0, kNoMore},
};

}  // namespace

int ReadReachable(const PrefStore& prefs, const char* key) {
  const int stored = prefs.GetInt(key);
  for (const Reach& r : kReachable)
    if (std::strcmp(r.key, key) == 0) return std::clamp(stored, r.lo, r.hi);
  return stored;
}

}  // namespace snipnet
