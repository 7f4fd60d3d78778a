// The calendar's date model: date parts, the date setter, StepMonth, the
// notifications and their order, marks, property setters, construction, the grid
// layout and captions, the arrow keys and the mouse.
#include "CalendarTestSupport.h"

using namespace VelCal;
using namespace CalTest;

namespace {

// Counts the calendar's own recalculations and remembers their offsets.
class CountingCalendar : public TVelCalendarModel {
public:
  using TVelCalendarModel::TVelCalendarModel;
  void Recalculate(Real Hours) override {
    ++recalcs;
    lastHours = Hours;
    TVelCalendarModel::Recalculate(Hours);
  }
  int recalcs = 0;
  Real lastHours = -99;
};

// A quiet calendar (no astronomy) on Start, created at Start + 10:30.
struct Quiet {
  explicit Quiet(TDateTime Start) : f(Start + 10.5 / 24) {
    f->SetCalendarOptions(quietOptions());
    rec.attach(*f);
  }
  Fixture f;
  Recorder rec;
};

}  // namespace

class TestVelCalModel : public QObject {
  Q_OBJECT

private slots:
  void getDatePart_data();
  void getDatePart();
  void setDatePart_data();
  void setDatePart();
  void setDatePartTakesClockTime();
  void setDatePartClearsUseCurrentDate();
  void yearOutOfAlgorithmRange();
  void selectedDateSetter_data();
  void selectedDateSetter();
  void stepMonth_data();
  void stepMonth();
  void stepMonthSwallowsFailures();
  void reentrantOnChange();
  void marks();
  void marksOnMonthChange_data();
  void marksOnMonthChange();
  void propertySetters_data();
  void propertySetters();
  void gridLinesAndDrawStyle();
  void useCurrentDateJumps();
  void constructionDefaults();
  void constructionBeyondTheSeasonsRange();
  void updatingOnlyInsideRecalculate();
  void firstCellOffset_data();
  void firstCellOffset();
  void rowSix();
  void headerCaptions();
  void canSelectCell();
  void keys_data();
  void keys();
  void keyNotificationOrder();
  void mouseClickOrder();
  void mouseReadOnly();
  void resize_data();
  void resize();
};

void TestVelCalModel::getDatePart_data() {
  QTest::addColumn<int>("index");
  QTest::addColumn<int>("expected");
  QTest::newRow("year") << 1 << 2024;
  QTest::newRow("month") << 2 << 2;
  QTest::newRow("day") << 3 << 29;
  QTest::newRow("index 0") << 0 << -1;
  QTest::newRow("index 4") << 4 << -1;
  QTest::newRow("index -1") << -1 << -1;
}

void TestVelCalModel::getDatePart() {
  QFETCH(int, index);
  QFETCH(int, expected);
  Quiet q(date(2024, 2, 29));
  QCOMPARE(q.f->GetDatePart(index), expected);
}

void TestVelCalModel::setDatePart_data() {
  QTest::addColumn<TDateTime>("start");
  QTest::addColumn<int>("index");
  QTest::addColumn<int>("value");
  QTest::addColumn<QString>("expected");
  QTest::addColumn<QStringList>("events");
  const TDateTime mar15 = date(2024, 3, 15);
  const QStringList none;
  const QStringList before{"Before"};
  QTest::newRow("day 0: nothing") << mar15 << 3 << 0 << "2024-03-15" << none;
  QTest::newRow("day -5: nothing") << mar15 << 3 << -5 << "2024-03-15" << none;
  QTest::newRow("day unchanged") << mar15 << 3 << 15 << "2024-03-15" << before;
  QTest::newRow("day 20") << mar15 << 3 << 20 << "2024-03-20" << QStringList{"Before", "Change"};
  QTest::newRow("day 32") << mar15 << 3 << 32 << "2024-03-15" << before;
  QTest::newRow("day 31 in April") << date(2024, 4, 10) << 3 << 31 << "2024-04-10" << before;
  QTest::newRow("month 13") << mar15 << 2 << 13 << "2024-03-15" << before;
  QTest::newRow("month unchanged") << mar15 << 2 << 3 << "2024-03-15" << before;
  QTest::newRow("month 5") << mar15 << 2 << 5 << "2024-05-15"
                           << QStringList{"Before", "Change", "Month"};
  // No 31 February: the date stays, the notifications still run.
  QTest::newRow("31 Jan, month 2") << date(2024, 1, 31) << 2 << 2 << "2024-01-31"
                                   << QStringList{"Before", "Change", "Month"};
  QTest::newRow("29 Feb 2024, year 2023") << date(2024, 2, 29) << 1 << 2023 << "2024-02-29"
                                          << QStringList{"Before", "Change", "Month", "Year"};
  QTest::newRow("year 2025") << mar15 << 1 << 2025 << "2025-03-15"
                             << QStringList{"Before", "Change", "Month", "Year"};
  QTest::newRow("year unchanged") << mar15 << 1 << 2024 << "2024-03-15" << before;
  // Beyond the date functions' range: no date, the notifications run.
  QTest::newRow("year 10000") << mar15 << 1 << 10000 << "2024-03-15"
                              << QStringList{"Before", "Change", "Month", "Year"};
  QTest::newRow("index 4") << mar15 << 4 << 1 << "2024-03-15" << before;
  QTest::newRow("index 0") << mar15 << 0 << 7 << "2024-03-15" << before;
}

void TestVelCalModel::setDatePart() {
  QFETCH(TDateTime, start);
  QFETCH(int, index);
  QFETCH(int, value);
  QFETCH(QString, expected);
  QFETCH(QStringList, events);
  Quiet q(start);
  q.f->SetDatePart(index, value);
  QCOMPARE(dateText(q.f->SelectedDate()), expected);
  QCOMPARE(q.rec.events, events);
  // The invariants: the parts read the date, the current cell is the day's cell.
  QCOMPARE(q.f->CellCaption(q.f->CurrentCol(), q.f->CurrentRow()), std::to_string(q.f->Day()));
  QCOMPARE(int(q.f->MonthDays()), q.f->DaysInSelectedMonth());
}

void TestVelCalModel::setDatePartTakesClockTime() {
  Quiet q(date(2024, 3, 15));
  const TDateTime created = q.f->SelectedDate();
  q.f.clock.Set(at(2024, 7, 1, 18, 45));
  q.f->SetDay(20);
  // The new date with the clock's time of day.
  QCOMPARE(q.f->SelectedDate(), date(2024, 3, 20) + DateCore::TimeOf(at(2024, 7, 1, 18, 45)));
  // A combination that is no date keeps the date and its time of day.
  q.f->SetDay(31);
  q.f->SetMonth(2);
  QCOMPARE(dateText(q.f->SelectedDate()), QStringLiteral("2024-03-31"));
  const TDateTime kept = q.f->SelectedDate();
  q.f->SetMonth(4);
  QCOMPARE(q.f->SelectedDate(), kept);
  QVERIFY(created != kept);
}

void TestVelCalModel::setDatePartClearsUseCurrentDate() {
  Fixture f(at(2024, 3, 15, 9));
  QVERIFY(f->CalendarOptions().Contains(coUseCurrentDate));
  f->SetDay(15);  // unchanged: stops at the check, the option stays
  QVERIFY(f->CalendarOptions().Contains(coUseCurrentDate));
  f->SetMonth(2);  // 15 February: the option goes, without the setter
  QVERIFY(!f->CalendarOptions().Contains(coUseCurrentDate));
  f->SetCalendarOptions(f->CalendarOptions() + coUseCurrentDate);
  f->SetMonth(13);
  QVERIFY(f->CalendarOptions().Contains(coUseCurrentDate));
  f->SetDatePart(1, 10000);  // no date, but past the checks
  QVERIFY(!f->CalendarOptions().Contains(coUseCurrentDate));
}

void TestVelCalModel::yearOutOfAlgorithmRange() {
  // The season days cannot be found after 3000: the error leaves the setter after the
  // date changed, OnChange and OnMonthChange fired; the old season days stay.
  Quiet q(date(3000, 6, 1));
  const TSeasonDays before = q.f->SeasonDays();
  QVERIFY_THROWS_EXCEPTION(E_OutOfAlgorithRange, q.f->SetYear(3001));
  QCOMPARE(dateText(q.f->SelectedDate()), QStringLiteral("3001-06-01"));
  QCOMPARE(q.rec.events, (QStringList{"Before", "Change", "Month"}));
  QCOMPARE(q.f->MarchEquinoxDay(), before.MarchEquinoxDay);
  QCOMPARE(q.f->DecemberSolsticeDay(), before.DecemberSolsticeDay);
  QVERIFY(!q.f->Updating());
}

void TestVelCalModel::selectedDateSetter_data() {
  QTest::addColumn<TDateTime>("value");
  QTest::addColumn<QString>("expected");
  QTest::addColumn<QStringList>("events");
  const QStringList none;
  QTest::newRow("same day, other time") << at(2024, 3, 15, 23, 59) << "2024-03-15" << none;
  QTest::newRow("next day") << at(2024, 3, 16, 1) << "2024-03-16" << QStringList{"Before", "Change"};
  QTest::newRow("other month") << at(2024, 4, 1, 1) << "2024-04-01"
                               << QStringList{"Before", "Change", "Month"};
  // The same month number in another year is no month change here.
  QTest::newRow("same month, next year") << at(2025, 3, 15, 1) << "2025-03-15"
                                         << QStringList{"Before", "Change", "Year"};
  QTest::newRow("other month and year") << at(2023, 12, 31, 1) << "2023-12-31"
                                        << QStringList{"Before", "Change", "Month", "Year"};
  QTest::newRow("not a date") << 1e12 << "2024-03-15" << none;
  QTest::newRow("NaN") << std::nan("") << "2024-03-15" << none;
}

void TestVelCalModel::selectedDateSetter() {
  QFETCH(TDateTime, value);
  QFETCH(QString, expected);
  QFETCH(QStringList, events);
  Quiet q(date(2024, 3, 15));
  const TDateTime old = q.f->SelectedDate();
  q.f->SetSelectedDate(value);
  QCOMPARE(dateText(q.f->SelectedDate()), expected);
  QCOMPARE(q.rec.events, events);
  if (events.isEmpty())
    QCOMPARE(q.f->SelectedDate(), old);  // not even the time of day
  else
    QCOMPARE(q.f->SelectedDate(), value);
}

void TestVelCalModel::stepMonth_data() {
  QTest::addColumn<TDateTime>("start");
  QTest::addColumn<int>("delta");
  QTest::addColumn<QString>("expected");
  QTest::addColumn<QStringList>("events");
  const QStringList moved{"Before", "Before", "Change", "Month", "Month"};
  QTest::newRow("31 Mar leap -1") << date(2024, 3, 31) << -1 << "2024-02-29" << moved;
  QTest::newRow("31 Mar common -1") << date(2023, 3, 31) << -1 << "2023-02-28" << moved;
  QTest::newRow("31 Jan leap +1") << date(2024, 1, 31) << +1 << "2024-02-29" << moved;
  QTest::newRow("31 Jan common +1") << date(2023, 1, 31) << +1 << "2023-02-28" << moved;
  QTest::newRow("15 Mar +1") << date(2024, 3, 15) << +1 << "2024-04-15" << moved;
  // OnYearChange between the setter's OnMonthChange and the final one.
  QTest::newRow("15 Dec 2023 +1") << date(2023, 12, 15) << +1 << "2024-01-15"
                                  << QStringList{"Before", "Before", "Change", "Month", "Year", "Month"};
  QTest::newRow("15 Jan 2024 -1") << date(2024, 1, 15) << -1 << "2023-12-15"
                                  << QStringList{"Before", "Before", "Change", "Month", "Year", "Month"};
  // Delta 0 lands on the same day: the setter does nothing, the final
  // OnMonthChange still fires.
  QTest::newRow("delta 0") << date(2024, 3, 15) << 0 << "2024-03-15" << QStringList{"Before", "Month"};
}

void TestVelCalModel::stepMonth() {
  QFETCH(TDateTime, start);
  QFETCH(int, delta);
  QFETCH(QString, expected);
  QFETCH(QStringList, events);
  Quiet q(start);
  q.f.clock.Set(at(2030, 1, 1, 7, 15));
  q.f->StepMonth(delta);
  QCOMPARE(dateText(q.f->SelectedDate()), expected);
  QCOMPARE(q.rec.events, events);
  if (delta != 0)
    QCOMPARE(DateCore::TimeOf(q.f->SelectedDate()), DateCore::TimeOf(at(2030, 1, 1, 7, 15)));
}

void TestVelCalModel::stepMonthSwallowsFailures() {
  {
    // Into 3001: the season days fail after OnMonthChange; StepMonth swallows it and
    // its own final OnMonthChange is skipped with the rest.
    Quiet q(date(3000, 12, 15));
    q.f->StepMonth(+1);
    QCOMPARE(dateText(q.f->SelectedDate()), QStringLiteral("3001-01-15"));
    QCOMPARE(q.rec.events, (QStringList{"Before", "Before", "Change", "Month"}));
  }
  {
    // A handler's failure is swallowed too.
    Quiet q(date(2024, 3, 15));
    q.f->OnChange = [] { throw std::runtime_error("handler"); };
    q.f->StepMonth(-1);
    QCOMPARE(dateText(q.f->SelectedDate()), QStringLiteral("2024-02-15"));
  }
}

void TestVelCalModel::reentrantOnChange() {
  // An OnChange handler may set the date again.
  Quiet q(date(2024, 3, 15));
  q.f->OnChange = [&] {
    if (q.f->Day() == 20) q.f->SetDay(21);
  };
  q.f->SetDay(20);
  QCOMPARE(dateText(q.f->SelectedDate()), QStringLiteral("2024-03-21"));
  QCOMPARE(q.f->CurrentCol(), TVelCalendarModel::ColOfDay(21, q.f->FirstCellOffset()));
}

void TestVelCalModel::marks() {
  Quiet q(date(2024, 3, 15));
  int invalidations = 0;
  q.f->InvalidateHandler = [&] { ++invalidations; };
  q.f->SetMark(5, true);
  QVERIFY(q.f->IsMarked(5));
  QVERIFY(q.f->Marks()[4]);
  QVERIFY(invalidations > 0);
  q.f->SetMark(31, true);
  QVERIFY(q.f->Marks()[30]);
  // Outside 1..31 nothing is touched.
  const auto before = q.f->Marks();
  q.f->SetMark(0, true);
  q.f->SetMark(32, true);
  q.f->SetMark(-1, true);
  QVERIFY(q.f->Marks() == before);
  QVERIFY(!q.f->IsMarked(0) && !q.f->IsMarked(32));
  QVERIFY(q.rec.events.isEmpty());  // no notification
  q.f->SetDay(6);  // within the month: the marks stay
  QVERIFY(q.f->IsMarked(5));
  q.f->SetMark(5, false);
  QVERIFY(!q.f->IsMarked(5));
}

void TestVelCalModel::marksOnMonthChange_data() {
  QTest::addColumn<bool>("autoDelete");
  QTest::addColumn<bool>("kept");
  QTest::newRow("coAutoDeleteMarks clears") << true << false;
  QTest::newRow("without it they stay") << false << true;
}

void TestVelCalModel::marksOnMonthChange() {
  QFETCH(bool, autoDelete);
  QFETCH(bool, kept);
  Quiet q(date(2024, 1, 31));
  q.f->SetCalendarOptions(autoDelete ? quietOptions() : quietOptions() - coAutoDeleteMarks);
  q.f->SetMark(5, true);
  q.f->SetMonth(2);  // no 31 February: the date stays, the month change fires
  QCOMPARE(dateText(q.f->SelectedDate()), QStringLiteral("2024-01-31"));
  QCOMPARE(q.f->IsMarked(5), kept);
}

void TestVelCalModel::propertySetters_data() {
  QTest::addColumn<QString>("property");
  QTest::addColumn<int>("recalcs");
  QTest::addColumn<QStringList>("events");
  const QStringList none;
  QTest::newRow("latitude equal") << "lat=" << 0 << none;
  QTest::newRow("latitude new") << "lat" << 1 << none;
  QTest::newRow("longitude equal") << "lon=" << 0 << none;
  QTest::newRow("longitude new") << "lon" << 1 << none;
  QTest::newRow("start of week equal") << "sow=" << 0 << none;
  QTest::newRow("start of week new") << "sow" << 1 << none;
  QTest::newRow("options equal") << "opt=" << 0 << none;
  QTest::newRow("options new") << "opt" << 1 << none;
  QTest::newRow("state equal") << "state=" << 0 << none;
  // Berlin moves both coordinates (one recalculation each), then its own.
  QTest::newRow("state Berlin") << "Berlin" << 3 << QStringList{"Before", "Change"};
  QTest::newRow("saturday as sunday") << "sat" << 0 << none;
  QTest::newRow("draw style") << "style" << 0 << none;
  QTest::newRow("colours") << "colours" << 0 << none;
}

void TestVelCalModel::propertySetters() {
  QFETCH(QString, property);
  QFETCH(int, recalcs);
  QFETCH(QStringList, events);
  DateCore::FixedClock clock(at(2024, 3, 15, 10));
  CountingCalendar cal(clock);
  cal.SetCalendarOptions(quietOptions());
  Recorder rec;
  rec.attach(cal);
  cal.recalcs = 0;
  int invalidations = 0;
  cal.InvalidateHandler = [&] { ++invalidations; };
  if (property == "lat=") cal.SetLatitude(51.6f);
  if (property == "lat") cal.SetLatitude(48.0f);
  if (property == "lon=") cal.SetLongitude(-7.5f);
  if (property == "lon") cal.SetLongitude(-11.0f);
  if (property == "sow=") cal.SetStartOfWeek(dowSunday);
  if (property == "sow") cal.SetStartOfWeek(dowMonday);
  if (property == "opt=") cal.SetCalendarOptions(quietOptions());
  if (property == "opt") cal.SetCalendarOptions(quietOptions() - coShowMarks);
  if (property == "state=") cal.SetGermanState(gsNordrhein_Westfalen);
  if (property == "Berlin") cal.SetGermanState(gsBerlin);
  if (property == "sat") cal.SetSaturdayAsSunday(true);
  if (property == "style") cal.SetDrawStyle(cdsButtons);
  if (property == "colours") cal.SetTextColors(cal.TextColors());  // no equality test
  QCOMPARE(cal.recalcs, recalcs);
  QCOMPARE(rec.events, events);
  if (recalcs > 0) QCOMPARE(cal.lastHours, 0.0L);  // the calendar's own: universal time
  const bool changes = !property.endsWith('=');
  QCOMPARE(invalidations > 0, changes);
}

void TestVelCalModel::gridLinesAndDrawStyle() {
  Quiet q(date(2024, 3, 15));
  int repaints = 0;
  q.f->RepaintHandler = [&] { ++repaints; };
  QVERIFY(q.f->InnerGridLines());
  q.f->SetCalendarOptions(quietOptions() - coGridLines);
  QVERIFY(!q.f->InnerGridLines());
  QCOMPARE(repaints, 1);  // at once
  q.f->SetCalendarOptions(quietOptions());
  QVERIFY(q.f->InnerGridLines());
  QVERIFY(q.f->DefaultDrawing());
  q.f->SetDrawStyle(cdsButtons);
  QVERIFY(!q.f->DefaultDrawing());
  q.f->SetDrawStyle(cdsMonoGrid);
  QVERIFY(q.f->DefaultDrawing());
  q.f->SetDrawStyle(static_cast<TCalendarDrawStyle>(7));  // not a style: ignored
  QCOMPARE(q.f->DrawStyle(), cdsMonoGrid);
}

void TestVelCalModel::useCurrentDateJumps() {
  Quiet q(date(2020, 1, 15));
  const TDateTime now = at(2024, 6, 10, 12, 34);
  q.f.clock.Set(now);
  const TSeasonDays days2020 = q.f->SeasonDays();
  q.f->SetCalendarOptions(quietOptions() + coUseCurrentDate);
  QCOMPARE(q.f->SelectedDate(), now);  // date and clock time
  QVERIFY(q.rec.events.isEmpty());     // no OnChange, nothing at all
  QCOMPARE(q.f->Day(), 10);
  // The season days are those of 2020 until the next change of year (kept so).
  QCOMPARE(q.f->MarchEquinoxDay(), days2020.MarchEquinoxDay);
  // Switching it on again while on: the set is equal, nothing happens.
  q.f.clock.Set(at(2024, 7, 1, 8));
  q.f->SetCalendarOptions(quietOptions() + coUseCurrentDate);
  QCOMPARE(q.f->SelectedDate(), now);
}

void TestVelCalModel::constructionDefaults() {
  const TDateTime now = at(2024, 3, 15, 10, 20);
  Fixture f(now);
  QCOMPARE(f->SelectedDate(), now);
  QVERIFY(f->BackgroundColors() ==
          (TCalendarColors{clBtnFace, clWindow, clAqua, clHighlight, clWindow, clWindow, clWindow}));
  QVERIFY(f->TextColors() ==
          (TCalendarColors{clBtnText, clRed, clWindowText, clHighlightText, clWindowText, clBlue, clMaroon}));
  QCOMPARE(f->GermanState(), gsNordrhein_Westfalen);
  QCOMPARE(f->Latitude(), 51.6f);
  QCOMPARE(f->Longitude(), -7.5f);
  QCOMPARE(f->DrawStyle(), cdsColorGrid);
  QCOMPARE(int(f->CalendarOptions().Bits()), 0xEF);  // every option but coReadOnly
  QCOMPARE(f->StartOfWeek(), dowSunday);
  QVERIFY(!f->SaturdayAsSunday());
  QVERIFY(f->InnerGridLines());
  QVERIFY(f->DefaultDrawing());
  QVERIFY(!f->Updating());
  for (bool m : f->Marks()) QVERIFY(!m);
  // Recalculate(0) ran: the per-day values and the current cell are those of the day.
  QCOMPARE(int(f->YearDay()), 75);
  QCOMPARE(int(f->MonthDays()), 31);
  QCOMPARE(int(f->WeekNumber()), 11);
  QVERIFY(f->MoonDistanceKm() > 350000 && f->MoonDistanceKm() < 410000);
  QCOMPARE(f->CellCaption(f->CurrentCol(), f->CurrentRow()), std::string("15"));
  // The season days of 2024 (March equinox on 20 March, UT).
  QCOMPARE(f->MarchEquinoxDay(), DateCore::DaySerial(date(2024, 3, 20)));
  QCOMPARE(f->DecemberSolsticeDay(), DateCore::DaySerial(date(2024, 12, 21)));
}

// A clock after 3000 has no season days; the calendar is still built and usable.
void TestVelCalModel::constructionBeyondTheSeasonsRange() {
  const TDateTime now = at(3001, 1, 1, 12);
  Fixture f(now);
  QCOMPARE(f->Year(), 3001);
  QCOMPARE(f->MarchEquinoxDay(), 0);
  QCOMPARE(f->DecemberSolsticeDay(), 0);
  QCOMPARE(int(f->YearDay()), 1);
  f->SetDay(2);
  QCOMPARE(f->Day(), 2);
}

void TestVelCalModel::updatingOnlyInsideRecalculate() {
  Quiet q(date(2024, 3, 15));
  q.f->SetCalendarOptions(quietOptions() + coReadOnly);
  bool sawUpdating = false, couldSelect = false;
  q.f->InvalidateHandler = [&] {
    if (q.f->Updating()) {
      sawUpdating = true;
      couldSelect = q.f->CanSelectCell(q.f->CurrentCol(), q.f->CurrentRow());
    }
  };
  QVERIFY(!q.f->Updating());
  q.f->SetDay(20);  // read-only does not block the program's own moves
  QVERIFY(sawUpdating);
  QVERIFY(couldSelect);
  QVERIFY(!q.f->Updating());
  QCOMPARE(q.f->CellCaption(q.f->CurrentCol(), q.f->CurrentRow()), std::string("20"));
  QVERIFY(!q.f->CanSelectCell(q.f->CurrentCol(), q.f->CurrentRow()));
}

void TestVelCalModel::firstCellOffset_data() {
  QTest::addColumn<int>("year");
  QTest::addColumn<int>("month");
  QTest::addColumn<int>("startOfWeek");
  QTest::addColumn<int>("offset");
  QTest::addColumn<int>("col");  // of day 1, always in row 1
  // 1 September 2024 is a Sunday, 1 April 2024 a Monday, 1 March 2024 a Friday.
  QTest::newRow("day 1 on the start of week") << 2024 << 9 << 0 << 1 << 0;
  QTest::newRow("day 1 the weekday before") << 2024 << 9 << 1 << -5 << 6;
  QTest::newRow("Monday start, Monday 1st") << 2024 << 4 << 1 << 1 << 0;
  QTest::newRow("Tuesday start, Monday 1st") << 2024 << 4 << 2 << -5 << 6;
  QTest::newRow("Sunday start, Friday 1st") << 2024 << 3 << 0 << -4 << 5;
  QTest::newRow("Saturday start, Friday 1st") << 2024 << 3 << 6 << -5 << 6;
}

void TestVelCalModel::firstCellOffset() {
  QFETCH(int, year);
  QFETCH(int, month);
  QFETCH(int, startOfWeek);
  QFETCH(int, offset);
  QFETCH(int, col);
  Quiet q(date(year, month, 1));
  q.f->SetStartOfWeek(static_cast<TDayOfWeek>(startOfWeek));
  QCOMPARE(q.f->FirstCellOffset(), offset);
  QCOMPARE(q.f->CurrentCol(), col);
  QCOMPARE(q.f->CurrentRow(), 1);
  QCOMPARE(q.f->CellCaption(col, 1), std::string("1"));
  QCOMPARE(q.f->DayAt(col, 1), 1);
  if (col > 0) QCOMPARE(q.f->CellCaption(col - 1, 1), std::string());
}

void TestVelCalModel::rowSix() {
  // Day d is in row 6 exactly when d - FirstCellOffset >= 35. March 2025 starts on a
  // Saturday (column 6 with a Sunday start): days 30 and 31 are in row 6.
  Quiet q(date(2025, 3, 1));
  QCOMPARE(q.f->FirstCellOffset(), -5);
  QCOMPARE(q.f->CellCaption(0, 6), std::string("30"));
  QCOMPARE(q.f->CellCaption(1, 6), std::string("31"));
  QCOMPARE(q.f->CellCaption(2, 6), std::string());
  QCOMPARE(q.f->CellCaption(6, 5), std::string("29"));
  q.f->SetDay(31);
  QCOMPARE(q.f->CurrentRow(), 6);
  QCOMPARE(q.f->CurrentCol(), 1);
  // February 2015 (28 days) starts on a Sunday: rows 5 and 6 stay empty.
  Quiet feb(date(2015, 2, 1));
  QCOMPARE(feb.f->FirstCellOffset(), 1);
  QCOMPARE(feb.f->CellCaption(6, 4), std::string("28"));
  for (int row = 5; row <= 6; ++row)
    for (int c = 0; c < 7; ++c) QCOMPARE(feb.f->CellCaption(c, row), std::string());
  // Off the grid: empty.
  QCOMPARE(feb.f->CellCaption(7, 1), std::string());
  QCOMPARE(feb.f->CellCaption(0, 7), std::string());
}

void TestVelCalModel::headerCaptions() {
  Quiet q(date(2024, 3, 15));
  QStringList sunday, monday;
  for (int c = 0; c < 7; ++c) sunday << QString::fromStdString(q.f->CellCaption(c, 0));
  QCOMPARE(sunday, (QStringList{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"}));
  q.f->SetStartOfWeek(dowMonday);
  // The provider is asked with 0 = Sunday; the header starts at StartOfWeek.
  q.f->SetWeekdayNameProvider([](int dow) { return "w" + std::to_string(dow); });
  for (int c = 0; c < 7; ++c) monday << QString::fromStdString(q.f->CellCaption(c, 0));
  QCOMPARE(monday, (QStringList{"w1", "w2", "w3", "w4", "w5", "w6", "w0"}));
}

void TestVelCalModel::canSelectCell() {
  Quiet q(date(2024, 3, 15));  // March 2024: day 1 in column 5
  QVERIFY(q.f->CanSelectCell(5, 1));
  QVERIFY(!q.f->CanSelectCell(4, 1));  // empty cell
  QVERIFY(!q.f->CanSelectCell(0, 0));  // header row
  QVERIFY(!q.f->CanSelectCell(7, 2));  // off the grid
  q.f->SetCalendarOptions(quietOptions() + coReadOnly);
  QVERIFY(!q.f->CanSelectCell(5, 1));
}

void TestVelCalModel::keys_data() {
  QTest::addColumn<TDateTime>("start");
  QTest::addColumn<int>("key");
  QTest::addColumn<bool>("readOnly");
  QTest::addColumn<int>("leftOver");  // what KeyDown hands on to the grid
  QTest::addColumn<QString>("expected");
  // Sunday start. March 2024: day 1 in column 5 (offset -4); March 2025: offset -5.
  QTest::newRow("left on 1 March, leap") << date(2024, 3, 1) << kVkLeft << false << 0 << "2024-02-29";
  QTest::newRow("left on 1 March, common") << date(2023, 3, 1) << kVkLeft << false << 0 << "2023-02-28";
  QTest::newRow("right on 31 December") << date(2023, 12, 31) << kVkRight << false << 0 << "2024-01-01";
  QTest::newRow("right on 30 April") << date(2024, 4, 30) << kVkRight << false << 0 << "2024-05-01";
  QTest::newRow("up in row 1") << date(2024, 3, 2) << kVkUp << false << 0 << "2024-02-29";
  QTest::newRow("down in row 6") << date(2025, 3, 30) << kVkDown << false << 0 << "2025-04-01";
  QTest::newRow("left in column 0 of row 3") << date(2024, 3, 10) << kVkLeft << false << 0 << "2024-03-09";
  QTest::newRow("right in column 6 of row 2") << date(2024, 3, 9) << kVkRight << false << 0 << "2024-03-10";
  QTest::newRow("left inside a row") << date(2024, 3, 12) << kVkLeft << false << kVkLeft << "2024-03-11";
  QTest::newRow("right inside a row") << date(2024, 3, 12) << kVkRight << false << kVkRight << "2024-03-13";
  QTest::newRow("up inside the month") << date(2024, 3, 12) << kVkUp << false << kVkUp << "2024-03-05";
  QTest::newRow("down inside the month") << date(2024, 3, 12) << kVkDown << false << kVkDown << "2024-03-19";
  QTest::newRow("down onto an empty cell") << date(2024, 3, 28) << kVkDown << false << kVkDown << "2024-03-28";
  QTest::newRow("up onto an empty cell") << date(2024, 3, 5) << kVkUp << false << kVkUp << "2024-03-05";
  QTest::newRow("other key") << date(2024, 3, 12) << 65 << false << 65 << "2024-03-12";
  QTest::newRow("read-only: left inside a row") << date(2024, 3, 12) << kVkLeft << true << kVkLeft << "2024-03-12";
  QTest::newRow("read-only: down inside") << date(2024, 3, 12) << kVkDown << true << kVkDown << "2024-03-12";
  QTest::newRow("read-only: left on 1 March") << date(2024, 3, 1) << kVkLeft << true << 0 << "2024-02-29";
  QTest::newRow("read-only: right on 31 December") << date(2023, 12, 31) << kVkRight << true << 0 << "2024-01-01";
  QTest::newRow("read-only: left in column 0") << date(2024, 3, 10) << kVkLeft << true << 0 << "2024-03-09";
  QTest::newRow("read-only: up in row 1") << date(2024, 3, 2) << kVkUp << true << 0 << "2024-02-29";
}

void TestVelCalModel::keys() {
  QFETCH(TDateTime, start);
  QFETCH(int, key);
  QFETCH(bool, readOnly);
  QFETCH(int, leftOver);
  QFETCH(QString, expected);
  Quiet q(start);
  if (readOnly) q.f->SetCalendarOptions(quietOptions() + coReadOnly);
  const int left = q.f->KeyDown(key, 0);
  QCOMPARE(left, leftOver);
  if (left != 0) q.f->GridKeyDown(left, 0);
  QCOMPARE(dateText(q.f->SelectedDate()), expected);
  QCOMPARE(q.f->CellCaption(q.f->CurrentCol(), q.f->CurrentRow()), std::to_string(q.f->Day()));
}

void TestVelCalModel::keyNotificationOrder() {
  // Right on 31 December: day 1 of December first, then the step into January.
  Quiet q(date(2023, 12, 31));
  q.f->HandleKeyDown(kVkRight, 0);
  QCOMPARE(q.rec.events, (QStringList{"Before", "Change",                                 // Day := 1
                                      "Before", "Before", "Change", "Month", "Year", "Month"}));
  // A plain move inside the month: the grid moves the cell, then the click sets Day.
  Quiet r(date(2024, 3, 12));
  r.f->HandleKeyDown(kVkLeft, 0);
  QCOMPARE(r.rec.events, (QStringList{"Click", "Before", "Change"}));
}

void TestVelCalModel::mouseClickOrder() {
  Quiet q(date(2024, 3, 15));
  int dayAtClick = 0;
  q.f->OnClick = [&] {
    q.rec.events << "Click";
    dayAtClick = q.f->Day();
  };
  // Day 20 of March 2024 (offset -4): column 3, row 4.
  QVERIFY(q.f->MousePress(3, 4));
  QCOMPARE(q.f->CurrentCol(), 3);
  QCOMPARE(q.f->Day(), 15);  // the press only moves the cell
  q.f->MouseRelease();
  QCOMPARE(dayAtClick, 15);  // OnClick runs before the date changes
  QCOMPARE(q.f->Day(), 20);
  QCOMPARE(q.rec.events, (QStringList{"Click", "Before", "Change"}));
  // The current cell itself: the click sets the same day, only OnBeforeChange follows.
  q.rec.events.clear();
  QVERIFY(q.f->MousePress(3, 4));
  q.f->MouseRelease();
  QCOMPARE(q.rec.events, (QStringList{"Click", "Before"}));
  // Header and empty cells refuse the press; the release does nothing.
  q.rec.events.clear();
  QVERIFY(!q.f->MousePress(2, 0));
  QVERIFY(!q.f->MousePress(0, 1));
  q.f->MouseRelease();
  QVERIFY(q.rec.events.isEmpty());
  QCOMPARE(q.f->Day(), 20);
}

void TestVelCalModel::mouseReadOnly() {
  Quiet q(date(2024, 3, 15));
  q.f->SetCalendarOptions(quietOptions() + coReadOnly);
  const int col = q.f->CurrentCol(), row = q.f->CurrentRow();
  QVERIFY(!q.f->MousePress(3, 4));
  q.f->MouseRelease();
  QCOMPARE(q.f->Day(), 15);
  QCOMPARE(q.f->CurrentCol(), col);
  QCOMPARE(q.f->CurrentRow(), row);
  QVERIFY(q.rec.events.isEmpty());
}

void TestVelCalModel::resize_data() {
  QTest::addColumn<int>("lineWidth");
  QTest::addColumn<int>("width");
  QTest::addColumn<int>("height");
  QTest::addColumn<int>("colWidth");
  QTest::addColumn<int>("rowHeight");
  QTest::newRow("259 x 123") << 1 << 259 << 123 << 36 << 16;  // (259 - 6) div 7, (123 - 6) div 7
  QTest::newRow("265 x 129 window size") << 1 << 265 << 129 << 37 << 17;
  QTest::newRow("line width 2") << 2 << 259 << 123 << 35 << 15;
}

void TestVelCalModel::resize() {
  QFETCH(int, lineWidth);
  QFETCH(int, width);
  QFETCH(int, height);
  QFETCH(int, colWidth);
  QFETCH(int, rowHeight);
  Quiet q(date(2024, 3, 15));
  q.f->SetGridLineWidth(lineWidth);
  q.f->Resize(width, height);
  QCOMPARE(q.f->DefaultColWidth(), colWidth);
  QCOMPARE(q.f->DefaultRowHeight(), rowHeight);
}

QTEST_GUILESS_MAIN(TestVelCalModel)
#include "tst_velcal_model.moc"
