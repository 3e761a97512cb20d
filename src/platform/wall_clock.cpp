/*
 * Reads the system clock and converts between calendar dates and day counts in which 1970-01-01 is
 * day 0. Parsing, formatting and the day-of-year lookup share one pair of inverse conversions,
 * which must change together. Today's day of the year is local while today's day count is UTC, so
 * near midnight they can refer to different dates.
 */
#include "platform/wall_clock.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace snipnet {
namespace {
// Civil dates in the proleptic Gregorian calendar, after H. Hinnant's
// days_from_civil / civil_from_days.
long DaysFromCivil(int y, unsigned m, unsigned d) {
  // Years are counted from March, so a leap day falls at the year's end; 1970-01-01 becomes year
  // 1969 with doy 306.
  y -= m <= 2;
  const long era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = unsigned(y - era * 400);
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + long(doe) - 719468;
}

struct Civil {
  int y;
  unsigned m, d;
};

Civil CivilFromDays(long z) {
  z += 719468;
  // Division truncates toward zero, so negative counts are shifted first to round the era down.
  const long era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = unsigned(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int y = int(long(yoe) + era * 400);
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  return {y + (m <= 2), m, d};
}
}  // namespace

double SystemUnixSeconds() {
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

int LocalDayOfYear() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm_yday counts from 0.
  return local.tm_yday + 1;
}

long UtcDaysToday() {
  using namespace std::chrono;
  return long(duration_cast<duration<long, std::ratio<86400>>>(system_clock::now().time_since_epoch()).count());
}

int DayOfYearOf(long days) {
  const Civil c = CivilFromDays(days);
  return int(days - DaysFromCivil(c.y, 1, 1)) + 1;
}

std::optional<long> ParseIsoDate(std::string_view text) {
  // The length is checked first, so the fixed positions read below exist.
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  auto digits = [&](size_t from, size_t n, int& out) {
    out = 0;
    for (size_t i = from; i < from + n; ++i) {
      if (text[i] < '0' || text[i] > '9') return false;
      out = out * 10 + (text[i] - '0');
    }
    return true;
  };
  int y = 0, m = 0, d = 0;
  if (!digits(0, 4, y) || !digits(5, 2, m) || !digits(8, 2, d)) return std::nullopt;
  // Days up to 99 pass here; the round trip below rejects those past the month's end.
  if (y < 1970 || m < 1 || m > 12 || d < 1) return std::nullopt;
  const long days = DaysFromCivil(y, unsigned(m), unsigned(d));
  // 31 February comes back as 3 March: not a real date.
  const Civil back = CivilFromDays(days);
  if (back.y != y || back.m != unsigned(m) || back.d != unsigned(d)) return std::nullopt;
  return days;
}

std::string IsoDate(long days) {
  const Civil c = CivilFromDays(days);
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", c.y, c.m, c.d);
  return text;
}

}  // namespace snipnet
