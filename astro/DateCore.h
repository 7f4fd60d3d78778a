#pragma once
// Calendar arithmetic on date-time values: encoding and decoding of Gregorian
// dates, weekday, leap years, and the injectable clock. Valid for years 1..9999;
// outside them the encoders report failure.
#include "AstroTypes.h"

namespace DateCore {

bool IsLeapYear(int Year);
/// Date-time value of Year-Month-Day 0h; false when the date does not exist or the
/// year is outside 1..9999.
bool TryEncodeDate(int Year, int Month, int Day, TDateTime& Out);
/// As TryEncodeDate, raising EConvertError on failure.
TDateTime EncodeDate(int Year, int Month, int Day);
/// Year, month and day of the day on which Value falls (floor); false outside years
/// 1..9999 or for a value that is not finite.
bool TryDecodeDate(TDateTime Value, int& Year, int& Month, int& Day);
/// As TryDecodeDate, raising EConvertError on failure.
void DecodeDate(TDateTime Value, int& Year, int& Month, int& Day);
/// Day of the week of the day on which Value falls: 1 = Sunday .. 7 = Saturday.
int DayOfWeek(TDateTime Value);
/// floor(Value): the day on which Value falls.
int DaySerial(TDateTime Value);
/// Value - floor(Value), in [0, 1).
double TimeOf(TDateTime Value);
/// Day fraction of h:m:s.ms.
double EncodeTime(int Hour, int Minute, int Second, int Millisecond);

/// Where "now" comes from. The program uses the machine's local clock; tests inject
/// a fixed instant.
class IClock {
public:
  virtual ~IClock() = default;
  /// Local date and clock time now, as a date-time value.
  virtual TDateTime Now() const = 0;
};

/// The machine's local wall clock (time zone and daylight time applied).
class SystemClock final : public IClock {
public:
  TDateTime Now() const override;
};

/// A clock that always reads the instant it was given.
class FixedClock final : public IClock {
public:
  explicit FixedClock(TDateTime Value) : m_value(Value) {}
  TDateTime Now() const override { return m_value; }
  void Set(TDateTime Value) { m_value = Value; }

private:
  TDateTime m_value;
};

/// The process-wide system clock instance.
const IClock& systemClock();

}  // namespace DateCore
