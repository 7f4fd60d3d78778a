#include "VelUtils.h"

#include <cmath>

#include "DateCore.h"

namespace VelUtils {

int DayOfYear(TDateTime Date) {
  int y = 0, m = 0, d = 0;
  TDateTime jan1 = 0;
  if (!DateCore::TryDecodeDate(Date, y, m, d) || !DateCore::TryEncodeDate(y, 1, 1, jan1))
    return 0;
  return static_cast<int>(std::floor(Date - jan1 + 1));
}

int DaysInMonth(int Year, int Month) {
  return kDaysInMonth[Month - 1] + (Month == 2 && DateCore::IsLeapYear(Year) ? 1 : 0);
}

int WeekOfYear(TDateTime Date) {
  // Monday-based offset into the week (Monday 0 .. Sunday 6).
  const int offset = (DateCore::DayOfWeek(Date) - kFirstDayOfWeek + 7) % 7;
  // The Thursday of that week decides the year the week belongs to.
  const TDateTime reference = Date - offset + 7 - kMinDaysInFirstWeek;
  int y = 0, m = 0, d = 0;
  DateCore::DecodeDate(reference, y, m, d);  // raises outside years 1..9999
  const TDateTime jan1 = DateCore::EncodeDate(y, 1, 1);
  return static_cast<int>(std::floor(reference - jan1)) / 7 + 1;
}

}  // namespace VelUtils
