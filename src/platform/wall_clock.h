#pragma once
// The wall clock and the calendar, as the backends' app services and
// reminder schedulers read them (the game's own clocks are in time.h).
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace snipnet {

// Unix seconds now; a scheduler takes a clock of this kind so tests can set it.
using UnixClock = std::function<double()>;
double SystemUnixSeconds();

// Today's day of the year in local time, 1..366.
int LocalDayOfYear();

// Days since 1970-01-01 of today's UTC date.
long UtcDaysToday();
// The day of the year, 1..366, of a date given in days since 1970-01-01.
int DayOfYearOf(long days);
// "YYYY-MM-DD" and back; nothing for a text that is not a real date from
// 1970 to 9999.
std::optional<long> ParseIsoDate(std::string_view text);
std::string IsoDate(long days);

}  // namespace snipnet
