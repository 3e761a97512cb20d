#include "game/daily_record.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "keys/pref_keys.h"
#include "platform/prefs.h"

namespace snipnet::daily {
namespace {

using namespace pref_keys;

constexpr long kLastDay = 2932896;  // 9999-12-31: a later day is no date the game takes
// Thirty of the longest pairs fit well within it; a longer text is none the game wrote.
constexpr size_t kMaxBestsText = 1024;

bool IsDay(long day) { return day >= 0 && day <= kLastDay; }

// A whole number of decimal digits only, no sign, that fits T.
template <class T>
std::optional<T> ReadNumber(std::string_view text) {
  if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
  T value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<DayBest> ReadPair(std::string_view pair) {
  const size_t colon = pair.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  const auto day = ReadNumber<long>(pair.substr(0, colon));
  const auto score = ReadNumber<int>(pair.substr(colon + 1));
  if (!day || !score || !IsDay(*day)) return std::nullopt;
  return DayBest{*day, *score};
}

// Keeps `score` as the best of `day`, and only the days within kDays of the latest.
void KeepBest(std::vector<DayBest>& bests, long day, int score) {
  const long latest = bests.empty() ? day : std::max(bests.back().day, day);
  const long oldest = latest - (kDays - 1);
  if (day < oldest) return;  // too long ago to be shown
  auto at = std::lower_bound(bests.begin(), bests.end(), day,
                             [](const DayBest& b, long d) { return b.day < d; });
  if (at != bests.end() && at->day == day)
    at->score = std::max(at->score, score);
  else
    bests.insert(at, {day, score});
  std::erase_if(bests, [oldest](const DayBest& b) { return b.day < oldest; });
}

}  // namespace

DailyRecord DailyRecord::AfterGame(long day, int score) const {
  DailyRecord next = *this;
  KeepBest(next.bests, day, std::max(score, 0));
  // Another try on the last day leaves the streak, and an earlier day (a clock
  // set back) must not move it backwards.
  if (!lastDay || day > *lastDay) {
    next.streak = lastDay && day - *lastDay <= kStreakGap ? streak + 1 : 1;
    next.lastDay = day;
  }
  next.bestStreak = std::max(bestStreak, next.streak);
  return next;
}

std::optional<int> DailyRecord::BestOn(long day) const {
  for (const DayBest& b : bests)
    if (b.day == day) return b.score;
  return std::nullopt;
}

int DailyRecord::StreakOn(long today) const {
  return lastDay && today - *lastDay <= kStreakGap ? streak : 0;
}

std::array<std::optional<int>, kDays> DailyRecord::BestsEndingOn(long today) const {
  std::array<std::optional<int>, kDays> row;
  for (const DayBest& b : bests) {
    const long back = today - b.day;
    if (back >= 0 && back < kDays) row[size_t(kDays - 1 - back)] = b.score;
  }
  return row;
}

std::array<std::optional<float>, kDays> Shares(const std::array<std::optional<int>, kDays>& row) {
  int highest = 0;
  for (const auto& best : row) highest = std::max(highest, best.value_or(0));
  std::array<std::optional<float>, kDays> shares;
  for (size_t i = 0; i < row.size(); ++i)
    if (row[i]) shares[i] = highest > 0 ? float(double(*row[i]) / highest) : 0.0f;
  return shares;
}

std::vector<DayBest> ParseBests(std::string_view text) {
  if (text.size() > kMaxBestsText) return {};
  std::vector<DayBest> bests;
  while (!text.empty()) {
    const size_t comma = text.find(',');
    const auto pair = ReadPair(text.substr(0, comma));
    if (!pair || (!bests.empty() && pair->day <= bests.back().day)) return {};
    bests.push_back(*pair);
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
    if (text.empty()) return {};  // a trailing comma
  }
  if (!bests.empty() && bests.back().day - bests.front().day >= kDays) return {};
  return bests;
}

std::string FormatBests(const std::vector<DayBest>& bests) {
  std::string text;
  for (const DayBest& b : bests) {
    if (!text.empty()) text += ',';
    text += std::to_string(b.day) + ':' + std::to_string(b.score);
  }
  return text;
}

DailyRecord ReadDailyRecord(const PrefStore& prefs) {
  DailyRecord record;
  record.bests = ParseBests(prefs.GetString(kDailyBests));
  const long lastDay = prefs.GetInt(kDailyLastDay);
  if (prefs.HasKey(kDailyLastDay) && IsDay(lastDay)) {
    record.lastDay = lastDay;
    // A day was played, so the streak is at least that day; it cannot hold
    // more days than there have been.
    record.streak = int(std::clamp<long>(prefs.GetInt(kDailyStreak), 1, lastDay + 1));
  }
  record.bestStreak = int(std::clamp<long>(prefs.GetInt(kDailyBestStreak), record.streak, kLastDay + 1));
  return record;
}

void WriteDailyRecord(PrefStore& prefs, const DailyRecord& record) {
  prefs.Atomically([&prefs, &record] {
    prefs.SetString(kDailyBests, FormatBests(record.bests));
    prefs.SetInt(kDailyStreak, record.streak);
    if (record.lastDay) prefs.SetInt(kDailyLastDay, int(*record.lastDay));
    prefs.SetInt(kDailyBestStreak, record.bestStreak);
  });
}

}  // namespace snipnet::daily
