#pragma once
// Shared helpers of the calendar tests: dates, a fixed clock, an owner that records
// the notifications in the order they fire.
#include <QString>
#include <QStringList>
#include <QtTest>

#include <cstdio>
#include <memory>
#include <string>

#include "DateCore.h"
#include "VelCalModel.h"

namespace CalTest {

using VelCal::TVelCalendarModel;

inline TDateTime date(int y, int m, int d) { return DateCore::EncodeDate(y, m, d); }
inline TDateTime at(int y, int m, int d, int hh, int mm = 0) {
  return DateCore::EncodeDate(y, m, d) + DateCore::EncodeTime(hh, mm, 0, 0);
}

inline QString dateText(TDateTime v) {
  int y = 0, m = 0, d = 0;
  if (!DateCore::TryDecodeDate(v, y, m, d)) return QStringLiteral("invalid");
  return QString::asprintf("%04d-%02d-%02d", y, m, d);
}

/// Records the owner's notifications by name: Before, Change, Month, Year, Click.
struct Recorder {
  QStringList events;
  void attach(TVelCalendarModel& c) {
    c.OnBeforeChange = [this] { events << QStringLiteral("Before"); };
    c.OnChange = [this] { events << QStringLiteral("Change"); };
    c.OnMonthChange = [this] { events << QStringLiteral("Month"); };
    c.OnYearChange = [this] { events << QStringLiteral("Year"); };
    c.OnClick = [this] { events << QStringLiteral("Click"); };
  }
};

/// A calendar whose clock reads Now; it was created at that instant, so its selected
/// date is Now. The clock lives as long as the calendar.
struct Fixture {
  explicit Fixture(TDateTime Now) : clock(Now), cal(std::make_unique<TVelCalendarModel>(clock)) {}
  DateCore::FixedClock clock;
  std::unique_ptr<TVelCalendarModel> cal;
  TVelCalendarModel& operator*() { return *cal; }
  TVelCalendarModel* operator->() { return cal.get(); }
};

/// Options without the astronomy, for tests of the date model that need no sky.
inline VelCal::TCalendarOptions quietOptions() {
  return VelCal::kAllCalendarOptions - VelCal::coReadOnly - VelCal::coCalcAstroData -
         VelCal::coUseCurrentDate;
}

}  // namespace CalTest

Q_DECLARE_METATYPE(VelCal::TGermanState)
