#pragma once
// The Almanac window: a resizable companion of the main window that shows the day as a
// chart and a table, the month as a moon calendar and the year's sky events, for the
// place, zone, options, date and clock time the main window has (SetInput). It follows
// the desktop's font, palette and style. All figures come from the day report and the
// libraries that `orvana-almanac` uses (its day, range and events code); the window only
// lays them out. It shows the converged figures of the local day whether or not the
// main window's "Precise times" is ticked.
//
// Actions: Copy (Ctrl+C, the current tab as plain text), Print (Ctrl+P), Save as PDF
// (Ctrl+Shift+S), Export (Ctrl+E: the month or the year as ICS, CSV or JSON through the
// tool's range and events code, which keeps its file-safety rules). Closing it only
// hides it; Closed() gives its size and tab for the settings.
//
// Conventions: latitude north-positive, longitude WEST-positive (the calendar's);
// offsets hours east of Greenwich; date-time values days since 1899-12-30.
#include <QDate>
#include <QString>
#include <QWidget>

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "AlmanacLine.h"
#include "DayReport.h"
#include "PreciseDay.h"

class QLabel;
class QTabWidget;
class QTableWidget;
class QPrinter;

namespace Orvana {

class TAlmanacChart;
class TAlmanacMonth;

/// What the main window shows, as the Almanac follows it.
struct TAlmanacInput {
  float Latitude = 0;   ///< degrees north
  float Longitude = 0;  ///< degrees WEST
  /// Local time: the zone's rule (ZoneName set) or the fixed OffsetHours.
  VelCal::TLocalTimeRule Rule;
  std::string ZoneName;          ///< a tz database name; empty: the fixed offset
  double OffsetHours = 0;        ///< at the selected date and time
  TDateTime Selected = 0;        ///< local date + clock time
  TDateTime NowLocal = 0;        ///< the clock's now, local
  bool FishDays = true;          ///< "Show Good Fish Days"
  std::array<bool, 32> Marks{};  ///< the main calendar's marked days (index = day)
  /// The main calendar's holidays: whether it computes them (coCalcHolidays) and
  /// for which state; the month shows the same public holidays as its grid.
  bool Holidays = false;
  VelCal::TGermanState State = VelCal::gsNone;
};

class TAlmanac : public QWidget {
  Q_OBJECT

public:
  explicit TAlmanac(QWidget* Parent = nullptr);
  ~TAlmanac() override;

  /// Shows Input's day (the Day tab at once, the month and year when they are shown).
  void SetInput(const TAlmanacInput& Input);
  /// The size and tab, as settings line 16 keeps them.
  void SetLook(const Settings::TAlmanacLook& Look);
  Settings::TAlmanacLook Look() const;

  /// The current tab's text, as Copy puts it on the clipboard.
  QString TabText() const;
  /// Prints the current tab (the Day tab: chart and table on one page).
  void PrintTo(QPrinter& Printer) const;
  /// "Save as PDF" without its dialog: whether the file was written.
  bool SaveAsPdf(const QString& Path) const;
  /// Export without its dialog: the shown month (Year false) or year as Format "ics",
  /// "csv" or "json" into Path. Empty when written, else the tool's message.
  QString ExportTo(const QString& Path, const QString& Format, bool Year) const;

signals:
  /// A day chosen in the month or the year: the main window selects it.
  void DateChosen(const QDate& Date);
  /// The window was closed, with its size and tab.
  void Closed(const Settings::TAlmanacLook& Look);

public slots:
  void CopyToClipboard();
  void PrintWithDialog();
  void SaveAsPdfWithDialog();
  void ExportWithDialog();

protected:
  void closeEvent(QCloseEvent* Event) override;
  bool event(QEvent* Event) override;

private:
  void followDesktopLook();
  void createActions();
  void showDay();
  void showMonth();
  void showYear();
  void tabShown(int Index);
  QTableWidget* makeTable(const char* Name, const QStringList& Headers);
  std::unique_ptr<Report::TDayReporter> reporter() const;

  TAlmanacInput m_input;
  bool m_haveInput = false;
  QTabWidget* m_tabs = nullptr;
  TAlmanacChart* m_chart = nullptr;
  QTableWidget* m_dayTable = nullptr;
  TAlmanacMonth* m_month = nullptr;
  QTableWidget* m_yearTable = nullptr;
  QTableWidget* m_eclipseTable = nullptr;  ///< each eclipse of the year, its details
  QLabel* m_note = nullptr;
  QLabel* m_title = nullptr;
  // What the month and the year tabs show now (0: not made yet).
  int m_monthShown = 0, m_yearShown = 0;
  std::string m_monthKey, m_yearKey;
};

}  // namespace Orvana
