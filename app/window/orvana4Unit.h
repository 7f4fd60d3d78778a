#pragma once
// TForm1, the program's one main window: the moon picture and its animation, the
// phase display with the month's quarter dates and fish days, the place on the world
// map and in the coordinate lists, the time zone, the date lists with the calendar,
// the six rise, transit and set times, the notification-area icon with hiding to
// it, the image buttons, the help panel and the link lines.
//
// This header is what the program and its tests need to create and show the window;
// the controls, the state the handlers share and the handlers' bodies are private
// (orvana4UnitPrivate.h and one source file per concern, named in that header).
// Every operation is a private slot named after its control and event. The fixed
// layout is one table of geometries (orvana4UnitLayout.cpp), in a client area of
// 799 x 479 pixels without layouts; each control carries its form name as its
// objectName, by which tests find it.
//
// Conventions: latitude north-positive, longitude WEST-positive (east negative),
// whole degrees; the time offset in hours east of Greenwich (local time = UT +
// offset). Settings lines are those of SettingsRules.h.
#include <QDate>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QUrl>
#include <QWidget>

#include <memory>

namespace DateCore {
class IClock;
}
namespace Zones {
class ITimeZone;
}
namespace orvana::places {
class PlaceService;
struct Place;
}  // namespace orvana::places
namespace Settings {
struct TRecentPlace;
}

namespace Orvana {

class IMessageBox;
class INotifier;
class IUniversalClock;
class ISettingsFileWriter;
class ITrayIcon;
class IUrlOpener;
struct TForm1TestAccess;

/// What the window takes from outside; every member may stay empty for the
/// program's own (the machine's clock, real message boxes, the notification-area
/// icon TTrayIcon, QSaveFile, the current directory, the desktop's link opener, the
/// machine's time zone).
struct TForm1Services {
  const DateCore::IClock* Clock = nullptr;
  /// The zone "System time zone" follows; empty: the machine's (Zones::MachineZone,
  /// read when the window is created).
  std::shared_ptr<const Zones::ITimeZone> Zone;
  IMessageBox* Messages = nullptr;
  ITrayIcon* Tray = nullptr;
  ISettingsFileWriter* SettingsWriter = nullptr;
  /// Folder of ovpref.ini; empty: the process's current directory at creation.
  QString SettingsDirectory;
  IUrlOpener* Links = nullptr;
  /// The XDG Autostart entry "Start with the desktop" writes and removes; empty:
  /// Settings::AutostartFilePath() from the environment.
  QString AutostartFile;
  /// Where the notices of "Notify me" go; empty: the desktop's notification service.
  INotifier* Notifier = nullptr;
  /// The notice watch's clock, in universal time; empty: the machine's.
  const IUniversalClock* UniversalClock = nullptr;
  /// The cities of FIND PLACE; empty: the process's (libgeonames, loaded on the
  /// first search).
  orvana::places::PlaceService* Places = nullptr;
};

/// The link targets of the bottom lines; the home page, the program's README, is
/// HomePageUrl() (DocumentationPath.h).
/// A new, blank mail message: the program names no person to write to.
QUrl MailUrl();
/// The public page of the map data's source (Natural Earth, public domain).
QUrl PictureCreditUrl();
/// The public page of the city data's source (GeoNames, CC BY 4.0).
QUrl PlaceCreditUrl();

class TForm1 : public QWidget {
  Q_OBJECT

public:
  /// Builds every control and runs the start-up sequence FormCreate. The window is
  /// not shown; the caller shows it (centred) with ShowCentred().
  explicit TForm1(const TForm1Services& Services = {}, QWidget* Parent = nullptr);
  ~TForm1() override;

  /// Centres the window on its screen's available area and shows it.
  void ShowCentred();
  /// A second start of the program in the same folder: the window comes back from
  /// the tray or the taskbar and to the front, as the tray menu's "Open" brings it.
  void OpenFromAnotherStart();

signals:
  /// CalendarChange runs (the six times, and the phase display when the month list
  /// agrees with the calendar) for the calendar's date Date.
  void calendarChanged(const QDate& Date);
  /// The phase display (Button1Click) has shown the day Date: percentage, distance,
  /// the month's quarter dates and marks, the picture's target.
  void phaseDisplayed(const QDate& Date);

public slots:
  /// The Almanac window (made on first use, one at a time), shown and raised; the
  /// routes are Ctrl+M, the tray's "Almanac\u2026" and `orvana --almanac`.
  void ShowAlmanac();

protected:
  void closeEvent(QCloseEvent* Event) override;
  void changeEvent(QEvent* Event) override;

private slots:
  // Start-up and close (orvana4Unit.cpp).
  void FormCreate(QObject* Sender);
  void Timer4Timer();
  /// The clock's date changed (midnight, or a wake from suspend on another day):
  /// a window that shows today moves to the new today.
  void TimerTodayTimer();
  // Settings (SAVE SETTINGS runs ButtonSparaClick).
  void ButtonSparaClick(QObject* Sender);

  // Dates, phase display and picture (orvana4UnitDates.cpp).
  void Button1Click(QObject* Sender);
  void CheckfiskeClick(QObject* Sender);
  void Timer1Timer();
  void CalendarChange(QObject* Sender);
  void ListBox1Click(QObject* Sender);
  void ListBox2Click(QObject* Sender);

  // Time zone and the six times (orvana4UnitZone.cpp).
  void ListBox3Click(QObject* Sender);
  void ChecksommarClick(QObject* Sender);
  void Check05Click(QObject* Sender);

  // The two options, precise times and the system time zone (orvana4UnitOptions.cpp).
  void CheckPreciseClick(QObject* Sender);
  void CheckSystemZoneClick(QObject* Sender);

  // Map and coordinate lists (orvana4UnitPlace.cpp).
  void mapMouseMove(int X, int Y);
  void mapClick(QObject* Sender);
  void Timer3Timer();
  void TimerprickrorligTimer();
  void ListLat1Click(QObject* Sender);
  void ListLong1Click(QObject* Sender);
  void ListLat2Click(QObject* Sender);
  void ListLong2Click(QObject* Sender);
  void ListlatdegClick(QObject* Sender);
  void ListlongdegClick(QObject* Sender);
  void RadioGroup1Click(QObject* Sender);

  // Hiding to the tray, the tray menu, the image buttons and help (orvana4UnitTray.cpp).
  void Button2Click(QObject* Sender);
  void CheckStartClick(QObject* Sender);
  /// "Start with the desktop": writes or removes the autostart entry.
  void StartWithDesktop1Click(QObject* Sender);
  /// "Notify me" ▸ "Moon phases", "Eclipses", "Supermoons": writes line 17 and tells
  /// the notice watch.
  void NotifyItemClick(QObject* Sender);
  void Open1Click(QObject* Sender);
  void Close1Click(QObject* Sender);
  void exitknappMouseMove(QObject* Sender);
  void exitknappMouseDown(QObject* Sender);
  void exitknappMouseUp(QObject* Sender);
  void exitknappClick(QObject* Sender);
  void saveknappMouseMove(QObject* Sender);
  void saveknappMouseDown(QObject* Sender);
  void saveknappMouseUp(QObject* Sender);
  void saveknappClick(QObject* Sender);
  void changeknappMouseMove(QObject* Sender);
  void changeknappMouseDown(QObject* Sender);
  void changeknappMouseUp(QObject* Sender);
  void changeknappClick(QObject* Sender);
  void helpknappMouseMove(QObject* Sender);
  void helpknappMouseDown(QObject* Sender);
  void helpknappMouseUp(QObject* Sender);
  void helpknappClick(QObject* Sender);
  void Timer5Timer();
  /// EXIT: closes the window, which ends the program.
  void Button3Click(QObject* Sender);
  void ButtonweekClick(QObject* Sender);
  void ButtonHelpknappClick(QObject* Sender);
  // FIND PLACE and Ctrl+F: the search box; a city chosen there or in the tray's
  // "Places" menu.
  void findknappMouseMove(QObject* Sender);
  void findknappMouseDown(QObject* Sender);
  void findknappMouseUp(QObject* Sender);
  void findknappClick(QObject* Sender);
  void FindPlaceClick(QObject* Sender);
  void PlaceChosen(const orvana::places::Place& City);

private:
  friend struct TForm1TestAccess;
  struct TPrivate;

  // One helper per control group, back to front.
  void createBackground();
  void createMoonPanel();
  void createQuarterLabels();
  void createDateChoice(const DateCore::IClock& Clock);
  void createTimeZone();
  void createMap();
  void createCoordinates();
  void createDayValues();
  void createHiddenControls();
  void createImageButtons();
  void createBottomLines();
  void createTrayMenu();
  void createOptions();
  void createFindPlace();
  void createAlmanacRoutes();
  void createTimers();
  // Each group's handlers, connected once every control exists.
  void connectTimers();
  void connectDateChoice();
  void connectTimeZone();
  void connectPlace();
  void connectTray();
  void connectOptions();
  void connectFindPlace();
  /// The open Almanac follows the window: one update after the current change.
  void followAlmanac();
  /// The Almanac given what the window shows now.
  void updateAlmanac();
  /// A day chosen in the Almanac: selected here, keeping the clock time.
  void almanacDateChosen(const QDate& Date);
  /// The calendar's own settings, through its setters in the order the window's
  /// description gives them; its OnChange and OnClick are connected afterwards
  /// (connectCalendarEvents).
  void configureCalendar();
  void connectCalendarEvents();

  /// FormClose: closing ends the program; nothing is saved.
  void FormClose();

  /// The tray icon choice for the phase display's target slot, with the hint
  /// naming that phase and the display's percentage.
  void SetTrayIconForTargetSlot();
  /// The pictures and the tray icon as the moon is seen from the calendar's place.
  void showMoonAsSeenFromPlace();
  /// Moves the window to the clock's date as the start-up shows it: lists, calendar,
  /// times, quarter dates, picture and tray icon. No settings line is written.
  void showToday();
  /// TimerToday's next period: the time to the clock's next midnight, at most 60 s
  /// (so a wake from suspend or a clock change is noticed within a minute).
  void scheduleTodayCheck();
  /// The blink step of every Timer4 tick.
  void BlinkMarker();
  void SetPlaceFromLists();
  void ShowCoordinates();
  void ShowRiseSetTimes();

  /// The offset the calendar computes with: TimeOffset, or with "System time zone"
  /// the machine zone's offset at the selected date and clock time.
  double calendarOffset() const;
  /// "Precise times": the six labels from the local day's events, each "-" on its
  /// own where the day has none, with a tooltip that says why.
  void showPreciseRiseSetTimes();
  /// "Precise times": the quarter labels from the true phases' local days and the
  /// target slot from the true phase at the selected instant.
  void showTrueQuarterDates();
  /// In both modes: the quarter labels' tooltips with each phase's exact local date
  /// and time, the percentage's with the moon's age.
  void showPhaseToolTips();
  /// In both modes, added to the tooltips (and the accessible descriptions) of the
  /// six times: the sun's rise and set azimuths, the day's twilights and its length
  /// with the change; the moon's rise and set azimuths (orvana4UnitSky.cpp).
  void showRiseSetSkyTips();
  /// In both modes, added to the percentage's tooltip: the phase name and the next
  /// full moon; to the distance's: the next perigee and apogee, and the supermoon.
  void showPhaseSkyTips();
  /// The good fish days' cells: the day's solunar periods and rating as the cell's
  /// tooltip and in its accessible description; other cells none.
  void showFishDayNotes();
  /// The zone list, "Summer Time" and "+0.5h" are disabled and the zone label shows
  /// while "System time zone" is ticked.
  void showZoneChoice();
  /// The zone label: the zone's name and the offset at the selected date and time.
  void showZoneLabel();
  /// The zone "System time zone" follows: the chosen city's (settings line 14), else
  /// the machine's.
  const std::shared_ptr<const Zones::ITimeZone>& systemZone() const;
  /// A city chosen by name: the lists to its nearest entries, then everything a
  /// list click moves (marker, readout, six times, lines 0, 1, 7, 8); its zone as
  /// line 14 and the ticked "System time zone", now "Named time zone"; line 15.
  void chooseCity(const Settings::TRecentPlace& City);
  /// The zone named by line 14 at start-up ("" for none), with the city of line 15.
  void useNamedZone(const std::string& ZoneName, const QString& City);
  /// The tray's "Places" menu from line 15 (hidden while it is empty).
  void showRecentPlaces();
  /// After a map click: the nearest city within 50 km in the readout's tooltip and
  /// accessible description; after a list click the readout names none.
  void showNearestCity();

  /// The "Notify me" items' ticks to the notice watch.
  void applyNotifyChoice();
  void hideAllSlotPictures();
  /// Hides the window to the notification area; where the desktop has none, the
  /// window is minimised to the taskbar instead, so the user can still reach it.
  void hideToTray();
  /// The notification area went away while the window was hidden to it.
  void trayLost();

  std::unique_ptr<TPrivate> d;
};

/// Where ShowCentred puts a window of size Window on a screen's available area:
/// centred, but never with its top or left edge off the area.
QPoint PlacedOnScreen(const QSize& Window, const QRect& Available);

/// The note on stderr at a start without a settings file: the file's path and the
/// built-in place shown (whole degrees, longitude west-positive), "No settings file
/// /home/u/ovpref.ini yet: the built-in place 30°N 0°W is shown; choose yours on the
/// map and press SAVE SETTINGS to keep it."
QString FirstStartNote(const QString& SettingsPath, int LatitudeNorth, int LongitudeWest);

/// The application's look: title "Orvana 3.4" and the 8 point sans-serif font the
/// layout was made for (Liberation Sans; DejaVu Sans when it is not installed).
/// Family empty: that choice; else the family given (for layout checks). The
/// program's icon too, unless WithIcon is false (the program sets it after the
/// window's first paint: ApplyApplicationIcon).
void ApplyApplicationLook(const QString& Family = {}, bool WithIcon = true);
/// The program's icon in its sizes as every window's icon.
void ApplyApplicationIcon();
/// The family ApplyApplicationLook chooses.
QString ApplicationFontFamily();

/// The user's long time format from the default locale (QLocale()), hours, minutes
/// and seconds with the locale's 12- or 24-hour clock and separators, without the
/// time-zone part.
QString LongTimeFormatWithoutZone();

}  // namespace Orvana

using Orvana::TForm1;
