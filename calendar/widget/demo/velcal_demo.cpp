// velcal_demo: the month calendar alone, in its three draw styles side by side, with
// the settings the main window gives it (lime marks, a frame round the selected day).
// Days 3, 4 and 17 are marked, as the phase display marks fish days. Clicking or the
// arrow keys change the date; the line below shows what the calendar then reports.
//
//   velcal_demo [holidays] [monday] [small]
//     holidays  German holidays of Bayern (bold, red) instead of none
//     monday    weeks start on Monday
//     small     the component's own size, 192 x 115, instead of the window's
#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QSize>
#include <QString>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "VelCal.h"

using namespace VelCal;

namespace {

QSize calendarSize(bool small) { return small ? QSize(192, 115) : QSize(265, 129); }

void applyProgramSettings(TVelCalendar& c, TCalendarDrawStyle style, bool holidays, bool monday, bool small) {
  // The settings a program sets on its calendar at construction, before any handler is attached.
  c.resize(calendarSize(small));
  c.SetBackgroundColors({clBtnFace, clWindow, clLime, clHighlight, clWindow, clWindow, clWindow});
  c.SetGermanState(holidays ? gsBayern : gsNone);
  TCalendarOptions options{coAutoDeleteMarks, coCalcAstroData, coGridLines, coFrameSelection,
                           coShowMarks, coUseCurrentDate};
  if (holidays) options.Include(coCalcHolidays);
  c.SetCalendarOptions(options);
  c.SetDrawStyle(style);
  c.SetLatitude(150.0f);  // placeholders until a place is chosen
  c.SetLongitude(150.0f);
  c.SetSaturdayAsSunday(false);
  c.SetStartOfWeek(monday ? dowMonday : dowSunday);
  c.SetTextColors({clBtnText, clRed, clGray, clHighlightText, clWindowText, clBlue, clMaroon});
}

void markFishDays(TVelCalendar& c) {
  for (int d : {3, 4, 17}) c.SetMark(d, true);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setFont(QFont("Liberation Sans", 8));  // the window's font
  bool holidays = false, monday = false, small = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "holidays") == 0) holidays = true;
    if (std::strcmp(argv[i], "monday") == 0) monday = true;
    if (std::strcmp(argv[i], "small") == 0) small = true;
  }

  QWidget window;
  window.setWindowTitle("TVelCalendar");
  auto* status = new QLabel(&window);
  std::vector<TVelCalendar*> calendars;
  const struct {
    TCalendarDrawStyle Style;
    const char* Name;
  } styles[] = {{cdsColorGrid, "cdsColorGrid"}, {cdsMonoGrid, "cdsMonoGrid"}, {cdsButtons, "cdsButtons"}};
  int x = 10;
  for (const auto& s : styles) {
    auto* label = new QLabel(QString::fromLatin1(s.Name), &window);
    label->move(x, 8);
    auto* c = new TVelCalendar(&window);
    applyProgramSettings(*c, s.Style, holidays, monday, small);
    c->move(x, 26);
    markFishDays(*c);
    QObject::connect(c, &TVelCalendar::OnChange, c, [c, status] {
      c->Recalculate(0);
      status->setText(QString("%1-%2-%3  day %4 of the year, week %5, moon %6 % lit %7")
                          .arg(c->Year())
                          .arg(c->Month(), 2, 10, QChar('0'))
                          .arg(c->Day(), 2, 10, QChar('0'))
                          .arg(c->YearDay())
                          .arg(c->WeekNumber())
                          .arg(std::lround(static_cast<double>(c->MoonFraction()) * 100))
                          .arg(c->HolidayName()));
    });
    // Fish days come back after a change of month, as the phase display would mark them.
    QObject::connect(c, &TVelCalendar::OnMonthChange, c, [c] { markFishDays(*c); });
    calendars.push_back(c);
    x += calendarSize(small).width() + 20;
  }
  const int h = calendarSize(small).height();
  status->setGeometry(10, 26 + h + 8, x - 20, 16);
  window.resize(std::max(x - 10, 560), 26 + h + 32);
  window.show();
  calendars.front()->setFocus();
  return app.exec();
}
