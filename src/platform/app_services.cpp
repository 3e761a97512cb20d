/*
 * Gives the current day from the clock, or from the date pinned by FixDate.
 */
#include "platform/app_services.h"

#include "platform/wall_clock.h"

namespace snipnet {

long AppServices::Today() const { return fixedDate_ ? *fixedDate_ : UtcDaysToday(); }

int AppServices::DayOfYear() const {
  if (fixedDayOfYear_) return *fixedDayOfYear_;
  return fixedDate_ ? DayOfYearOf(*fixedDate_) : LocalDayOfYear();
}

// Omitting dayOfYear clears an earlier override, so DayOfYear derives from the new date.
void AppServices::FixDate(long daysSinceEpoch, std::optional<int> dayOfYear) {
  fixedDate_ = daysSinceEpoch;
  fixedDayOfYear_ = dayOfYear;
}

}  // namespace snipnet
