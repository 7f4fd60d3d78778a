/*
 * Converts between calendar dates and day serials by integer arithmetic, and reads the local clock
 * into the same scale. Both directions pass through a day count from 1970, shifted by
 * kEpochFromUnix. The Try functions report failure through their result and leave the outputs
 * untouched; EncodeDate and DecodeDate wrap them and throw instead.
 */
#include "DateCore.h"

#include <cmath>
#include <ctime>
#include <limits>

namespace DateCore {
namespace {

// Days from 1970-01-01 to Year-Month-Day in the proleptic Gregorian calendar
// (era arithmetic: 400-year cycles of 146097 days).
constexpr long long daysFromCivil(long long y, int m, int d) {
  // Years run from March here, so the leap day falls at the end and month lengths follow one
  // formula. January and February therefore count to the year before.
  y -= m <= 2;
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const long long yoe = y - era * 400;
  const long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

constexpr void civilFromDays(long long z, long long& y, int& m, int& d) {
  z += 719468;
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const long long doe = z - era * 146097;
  // Takes the leap days out before dividing by 365. The last term matters only on the final day of
  // an era: for doe 146096 it gives 145999 / 365 = 399, where 146000 would give year 400.
  const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long long mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = yoe + era * 400 + (m <= 2);
}

// 1899-12-30 is day 0 of the date-time value.
constexpr long long kEpochFromUnix = -daysFromCivil(1899, 12, 30);
// Traced: 1899-12-30 has era 4, yoe 299, doy 304 and doe 109511, hence 584388 + 109511 - 719468 =
// -25569.
static_assert(kEpochFromUnix == 25569);

constexpr long long kFirstSerial = daysFromCivil(1, 1, 1) + kEpochFromUnix;
constexpr long long kLastSerial = daysFromCivil(9999, 12, 31) + kEpochFromUnix;

}  // namespace

bool IsLeapYear(int Year) {
  return (Year % 4 == 0 && Year % 100 != 0) || Year % 400 == 0;
}

bool TryEncodeDate(int Year, int Month, int Day, TDateTime& Out) {
  static constexpr int kLength[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (Year < 1 || Year > 9999 || Month < 1 || Month > 12 || Day < 1)
    return false;
  const int length = kLength[Month - 1] + (Month == 2 && IsLeapYear(Year) ? 1 : 0);
  if (Day > length)
    return false;
  Out = static_cast<TDateTime>(daysFromCivil(Year, Month, Day) + kEpochFromUnix);
  return true;
}

TDateTime EncodeDate(int Year, int Month, int Day) {
  TDateTime out = 0;
  if (!TryEncodeDate(Year, Month, Day, out))
    throw EConvertError("Invalid argument to date encode");
  return out;
}

bool TryDecodeDate(TDateTime Value, int& Year, int& Month, int& Day) {
  if (!std::isfinite(Value))
    return false;
  const double day = std::floor(Value);
  // Checked on the floored day, so any time on 9999-12-31 still decodes, and before the cast, so
  // the integer conversion cannot overflow.
  if (day < static_cast<double>(kFirstSerial) || day > static_cast<double>(kLastSerial))
    return false;
  long long y = 0;
  civilFromDays(static_cast<long long>(day) - kEpochFromUnix, y, Month, Day);
  Year = static_cast<int>(y);
  return true;
}

void DecodeDate(TDateTime Value, int& Year, int& Month, int& Day) {
  if (!TryDecodeDate(Value, Year, Month, Day))
    throw EConvertError("Invalid argument to date decode");
}

int DayOfWeek(TDateTime Value) {
  // Day 0 (1899-12-30) was a Saturday (7).
  const long long s = DaySerial(Value);
  // C++ remainders take the dividend's sign, so 7 is added for days before the epoch: serial 0
  // gives -1, then 6, then 7.
  return static_cast<int>(((s - 1) % 7 + 7) % 7) + 1;
}

int DaySerial(TDateTime Value) {
  // Floor, not truncation: -0.25 belongs to day -1. The negated comparison below also catches NaN,
  // which ends at the int minimum.
  const double day = std::floor(Value);
  // Values beyond the int range (or NaN) have no day; they map to the nearest end
  // instead of being undefined behaviour.
  if (!(day >= static_cast<double>(std::numeric_limits<int>::min())))
    return std::numeric_limits<int>::min();
  if (day > static_cast<double>(std::numeric_limits<int>::max()))
    return std::numeric_limits<int>::max();
  return static_cast<int>(day);
}

double TimeOf(TDateTime Value) {
  return Value - std::floor(Value);
}

double EncodeTime(int Hour, int Minute, int Second, int Millisecond) {
  return (((Hour * 60.0 + Minute) * 60.0 + Second) * 1000.0 + Millisecond) / 86400000.0;
}

TDateTime SystemClock::Now() const {
  // One reading supplies both seconds and milliseconds, so the two cannot straddle a tick.
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  std::tm tm{};
  const std::time_t secs = ts.tv_sec;
  localtime_r(&secs, &tm);
  TDateTime date = 0;
  if (!TryEncodeDate(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, date))
    return 0;
  // A leap second (tm_sec 60) is folded into the last second of the minute.
  const int sec = tm.tm_sec > 59 ? 59 : tm.tm_sec;
  return date + EncodeTime(tm.tm_hour, tm.tm_min, sec, static_cast<int>(ts.tv_nsec / 1000000));
}

const IClock& systemClock() {
  // Built on the first call, which C++ makes thread-safe, and shared by every caller afterwards.
  static const SystemClock clock;
  return clock;
}

}  // namespace DateCore
