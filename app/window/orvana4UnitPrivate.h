#pragma once
// TForm1's insides, shared by the window's source files and by nothing else: the
// controls by their form names, the state the handlers share (flags are 0 or 1),
// the services, and the small helpers that make the controls.
//
// The window's code is split by concern:
//   orvana4Unit.cpp         construction, start-up, close, saving, the look
//   orvana4UnitLayout.cpp   every control's geometry, as one table
//   orvana4UnitControls.cpp the helpers that make labels, lists, pictures, boxes
//   orvana4UnitDates.cpp    dates, phase display, quarter dates and the picture
//   orvana4UnitZone.cpp     the time zone and the six rise, transit and set times
//   orvana4UnitPlace.cpp    the map, its marker and the coordinate lists
//   orvana4UnitTray.cpp     hiding to the tray, the tray menu, the image buttons,
//                           help and the link lines
//   orvana4UnitOptions.cpp  "Precise times" and "System time zone", the exact
//                           phase times and the moon's age
//   orvana4UnitTestAccess.* the tests' read-only view of the state below
#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DateCore.h"
#include "DayReport.h"
#include "DesktopNotifier.h"
#include "DocumentationPath.h"
#include "FormLibrary.h"
#include "ImageButton.h"
#include "LineStore.h"
#include "MapPointer.h"
#include "MessageBoxes.h"
#include "PhaseMath.h"
#include "SettingsFile.h"
#include "TrayInterface.h"
#include "TrayWatch.h"
#include "UrlLabel.h"
#include "VelCal.h"
#include "ZoneService.h"
#include "orvana4Unit.h"
#include "orvana4UnitTestAccess.h"

class QAction;
class QTimer;

namespace Orvana {
class TAlmanac;
}

namespace Orvana {

inline constexpr int kClientWidth = 799;
inline constexpr int kClientHeight = 479;

struct TForm1::TPrivate {
  // ---- Window-level state (shared by the handlers; flags are 0 or 1) -------------
  /// The moon picture of each phase slot 1..31 (index 0 unused); several slots share
  /// one picture.
  std::array<QLabel*, 32> SlotPicture{};
  int TargetSlot = 1;   ///< slot chosen by the last phase display
  int ShownSlot = 1;    ///< slot whose picture is visible
  int HiddenToTray = 0;
  int StartHiddenPending = 0;
  int StartupDone = 0;
  std::uint16_t SelYear = 0, SelMonth = 0, SelDay = 0;
  Phase::TPhaseDate PhaseDate{0, 0, 0};
  double TimeOffset = 0.0;  ///< hours east of Greenwich
  std::int32_t PointerLat = 0;   ///< whole degrees, north positive
  std::int32_t PointerLong = 0;  ///< whole degrees, WEST positive
  int PointerFromMap = 0;
  /// The machine's local date the window counts as today (a day serial): set at
  /// creation, moved on by TimerToday when the clock's date changes.
  std::int32_t Today = 0;

  /// The settings lines, as ovpref.ini holds them.
  Settings::TLineStore Memospara;

  // ---- Controls, by their form names ---------------------------------------------
  QLabel* Image29 = nullptr;  // background
  QFrame* Panel1 = nullptr;
  std::array<QLabel*, 29> MoonImages{};  // Image1..Image28 at [1..28]
  QLabel* PlusMinusOneDay = nullptr;     // "+/- 1 day"
  QLabel *newmoon = nullptr, *firstq = nullptr, *fullmoon = nullptr, *lastq = nullptr;
  QLabel *Label1 = nullptr, *Label2 = nullptr;
  TFormListBox *ListBox1 = nullptr, *ListBox2 = nullptr;
  VelCal::TVelCalendar* VelCalendar = nullptr;
  QCheckBox* Checkfiske = nullptr;
  QLabel* Label17 = nullptr;
  QCheckBox *Check05 = nullptr, *Checksommar = nullptr;
  TFormListBox* ListBox3 = nullptr;
  QFrame* Panelmap = nullptr;
  TFormImage* map = nullptr;
  QLabel* latlongmap = nullptr;
  QLabel* prick = nullptr;
  QLabel *vansterhoger1 = nullptr, *vansterhoger2 = nullptr;
  QLabel *uppner1 = nullptr, *uppner2 = nullptr;
  QLabel *prickvanst = nullptr, *prickhoger = nullptr, *prickupp = nullptr, *prickner = nullptr;
  QLabel *Imagelat = nullptr, *Imagelong = nullptr;
  TFormListBox *ListLat1 = nullptr, *ListLat2 = nullptr, *Listlatdeg = nullptr;
  TFormListBox *ListLong1 = nullptr, *ListLong2 = nullptr, *Listlongdeg = nullptr;
  QGroupBox* RadioGroup1 = nullptr;
  std::array<QRadioButton*, 2> RadioGroup1Items{};
  QLabel *latlongdec = nullptr, *Labeldec = nullptr, *latlongdeg = nullptr, *Labeldeg = nullptr;
  QLabel *Label11 = nullptr, *Label14 = nullptr, *Label13 = nullptr;
  QLabel *uppgang = nullptr, *hogstupp = nullptr, *nedgang = nullptr;
  QLabel *Label16 = nullptr, *Label21 = nullptr, *Label18 = nullptr;
  QLabel *soluppgang = nullptr, *solhogstupp = nullptr, *solnedgang = nullptr;
  QLabel *MoonPhaseCaption = nullptr, *MoonDistanceCaption = nullptr;
  QLabel *ManFasVarde = nullptr, *mandistans = nullptr, *mandistmiles = nullptr;
  QCheckBox* CheckStart = nullptr;  // never visible: carries settings line 10
  // The two options (lines 12 and 13) and the system zone's name and offset.
  QCheckBox *CheckPrecise = nullptr, *CheckSystemZone = nullptr;
  QLabel* LabelZone = nullptr;

  // Image buttons: normal picture, highlight picture, hit area (bottom to top).
  QLabel *exitimg = nullptr, *exitimg2 = nullptr;
  TMouseImage* exitknapp = nullptr;
  QLabel *saveimg = nullptr, *saveimg2 = nullptr;
  TMouseImage* saveknapp = nullptr;
  QLabel *changeimg = nullptr, *changeimg2 = nullptr;
  TMouseImage* changeknapp = nullptr;
  QLabel *Helpimg = nullptr, *helpimg2 = nullptr;
  TMouseImage* helpknapp = nullptr;
  // The approximately-equal signs before the percentage, kilometres and miles;
  // they carry CHANGE START OF WEEK's click, down and up.
  TMouseImage *Imagestrack2 = nullptr, *Imagedstrack = nullptr, *Image30 = nullptr;
  QFrame* PanelHelp = nullptr;
  // FIND PLACE, the search box it opens, the city data's credit.
  QLabel *findimg = nullptr, *findimg2 = nullptr;
  TMouseImage* findknapp = nullptr;
  class TPlaceSearchBox* PlaceSearch = nullptr;
  TUrlLabel* UrlLabel4 = nullptr;

  // Bottom lines: about, contact with the home-page and mail links, picture credit.
  QLabel* LabelAbout = nullptr;
  QLabel *LabelHomePage = nullptr, *LabelMail = nullptr;
  TUrlLabel *UrlLabel1 = nullptr, *UrlLabel3 = nullptr;
  QLabel* LabelCredit = nullptr;
  TUrlLabel* UrlLabel2 = nullptr;

  // The tray menu: "Open", "Hide" (only while the window is shown), a separator,
  // the checkable "Start minimized" (CheckStart's tick) and "Start with the
  // desktop" (the autostart entry), a separator, "Exit".
  QMenu* PopupMenu1 = nullptr;
  QAction *Open1 = nullptr, *N1 = nullptr, *Close1 = nullptr;
  QAction *Hide1 = nullptr, *StartMinimized1 = nullptr;
  QAction *N2 = nullptr, *StartWithDesktop1 = nullptr;
  // "Notify me" ▸ "Moon phases", "Eclipses", "Supermoons" (line 17).
  QMenu* NotifyMenu1 = nullptr;
  QAction *NotifyPhases1 = nullptr, *NotifyEclipses1 = nullptr, *NotifySupermoons1 = nullptr;
  // "Places": the last places chosen (settings line 15), after "Hide".
  QMenu* Places1 = nullptr;

  // ---- Timers ---------------------------------------------------------------------
  TFormTimer* Timer1 = nullptr;            // 100 ms, picture animation
  TFormTimer* Timer3 = nullptr;            // 10 s, hides the crosshair
  TFormTimer* Timer4 = nullptr;            // 1 s / 2 s, start-up tick and marker blink
  TFormTimer* Timer5 = nullptr;            // 300 ms, image-button hover reset
  TFormTimer* Timerprickrorlig = nullptr;  // 100 ms, the marker's dots
  TFormTimer* TimerToday = nullptr;        // at the next local midnight, at most 60 s

  // ---- Services -------------------------------------------------------------------
  const DateCore::IClock* m_clock = nullptr;
  std::shared_ptr<const Zones::ITimeZone> m_zone;
  /// What the month's notes were made for: the fish days' solunar notes and the
  /// quarter tooltips' exact times depend on these, not on the day chosen in the
  /// month, so a click on another day of the same month reuses them.
  struct TMonthNotesKey {
    int Year = 0, Month = 0;
    float Latitude = 0, Longitude = 0;
    double Offset = 0;
    std::shared_ptr<const Zones::ITimeZone> Zone;  ///< set when the zone's rule applies
    bool Precise = false;
    std::uint32_t Marks = 0;  ///< bit n: day n is a good fish day
    bool operator==(const TMonthNotesKey&) const = default;
  };
  std::optional<TMonthNotesKey> FishNotesKey, PhaseLinesKey;
  std::array<QString, 32> FishNotes;      ///< by day of the month
  std::array<QStringList, 4> PhaseLines;  ///< by phase kind

  /// The Almanac window once opened (orvana4UnitAlmanac.cpp), its tray item, and
  /// the zero timer of its next update.
  TAlmanac* Almanac = nullptr;
  QAction* Almanac1 = nullptr;
  /// ALMANAC, the picture button that opens it.
  QLabel *almanacimg = nullptr, *almanacimg2 = nullptr;
  TMouseImage* almanacknapp = nullptr;
  QTimer* AlmanacUpdate = nullptr;
  /// The machine's zone could not be used (TZ beyond -14 .. +14 h, a zone file that is
  /// a pipe): the start shows the list's zone even where line 13 asks for it.
  bool m_machineZoneRefused = false;
  std::unique_ptr<IMessageBox> m_ownMessages;
  std::unique_ptr<ITrayIcon> m_ownTray;
  std::unique_ptr<ISettingsFileWriter> m_ownWriter;
  std::unique_ptr<IUrlOpener> m_ownLinks;
  IMessageBox* m_messages = nullptr;
  IUrlOpener* m_links = nullptr;
  ITrayIcon* m_tray = nullptr;
  ISettingsFileWriter* m_writer = nullptr;
  QString m_settingsPath;
  QString m_autostartPath;
  std::unique_ptr<INotifier> m_ownNotifier;
  std::unique_ptr<IUniversalClock> m_ownUniversalClock;
  TNoticeWatch* m_noticeWatch = nullptr;
  QButtonGroup* m_radioGroup1Buttons = nullptr;
  bool m_settingRadioGroup1 = false;
  bool m_noTrayNoted = false;
  // Notices a notification area that goes away while the window is hidden to it.
  TTrayWatch* m_trayWatch = nullptr;
  /// The cities of FIND PLACE.
  orvana::places::PlaceService* m_places = nullptr;
  /// The chosen city's zone (settings line 14) and name; empty: none chosen.
  std::shared_ptr<const Zones::ITimeZone> m_namedZone;
  QString m_namedCity;
  /// A city is being chosen: its place moves as a map click would.
  bool m_choosingCity = false;

  /// The parts of the day one display of the window shows.
  enum class TDayPart {
    RiseSetTimes,  ///< the six times, in the locale's long time format without the zone
    PhaseDisplay,  ///< the phase texts and the month scan from the calendar's marks
    MoonAge,       ///< the moon's age at the selected instant
  };
  /// The calendar's day after its last Recalculate(OffsetHours), in the window's
  /// method, as far as Part needs it: the report computes no other part (nor the true
  /// phases or the moon at the instant: the window's own code shows those).
  /// Rule: local time for the moon's age (none: the fixed OffsetHours).
  Report::TDayReport dayReport(TDayPart Part, double OffsetHours,
                               const VelCal::TLocalTimeRule* Rule = nullptr) const;
  /// The day's sky details of the calendar's day after its last Recalculate(OffsetHours),
  /// local time by the zone with "System time zone", else by OffsetHours; none outside
  /// the years the lists offer (orvana4UnitSky.cpp).
  std::optional<VelCal::TSkyReport> skyReport(double OffsetHours) const;
  /// Runs one start-up step; a failure shows its own text and start-up goes on.
  void runStartupStep(const std::function<void()>& Step);
  /// The coordinate lists' selections (fallback items for a list without one).
  Location::TPlaceIndices placeIndices() const;
  Location::TMarkerRect markerRect() const;
  Location::TMarkerDots markerDots() const;
  void applyMarkerDots(const Location::TMarkerDots& Dots);
};

// ---- Making the controls (orvana4UnitControls.cpp) ------------------------------------

QString utf8(const std::string& Text);
/// "2026-12-24 02:28:10 UTC+1": a local date-time value with its offset, the time in
/// the user's long format (orvana4UnitOptions.cpp).
QString localDateTimeText(TDateTime Local, double OffsetHours);
QStringList utf8List(const std::vector<std::string>& Items);
QColor rgb(std::uint32_t Rrggbb);
void setTextColour(QWidget* W, const QColor& C);
void setBold(QWidget* W, int PixelSize = 0);
/// The layout's boxes are fixed, made for a narrower face than some fallback fonts:
/// a text that would be cut is set narrower (the font's condensed width where it has
/// one, else a horizontal stretch) until it fits. Text that fits is left alone.
void fitTextWidth(QWidget* W, const QString& Text, int Available);
void fitCheckBox(QCheckBox* C);
/// A transparent label on the background picture.
QLabel* makeLabel(QWidget* Parent, const char* Name, const QString& Text, const QColor& Colour, bool Bold,
                  int PixelSize = 0, Qt::Alignment Align = Qt::AlignLeft | Qt::AlignTop);
/// A picture control that never takes the mouse from what lies below it.
QLabel* makePicture(QWidget* Parent, const char* Name, const QPixmap& Picture);
TFormListBox* makeList(QWidget* Parent, const char* Name, const QStringList& Items);
/// A check box with white bold text on black.
QCheckBox* makeCheckBox(QWidget* Parent, const char* Name, const QString& Text);

/// The tooltip of a "-" among the six times in the window's own mode, Event
/// "moonset": "No moonset in this day's computation; tick Precise times for the
/// events of the local day".
QString DefaultModeDashTip(const char* Event);
/// The tooltip of "+/- 1 day" and the start of the quarter labels' in that mode.
extern const char* const kMeanLunationTip;

// ---- The layout (orvana4UnitLayout.cpp) -------------------------------------------------

/// The geometry of the control named Name, relative to its parent; the program
/// stops at once when the table has no row for it (a fault of the program itself).
QRect Form1Geometry(const QString& Name);
/// Each row's control and the parent the table places it in, in the table's order.
std::vector<TLayoutParent> Form1LayoutParents();

}  // namespace Orvana
