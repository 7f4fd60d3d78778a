#pragma once
// TForm1, the program's one main window: the moon picture and its animation, the
// phase display with the month's quarter dates and fish days, the place on the world
// map and in the coordinate lists, the time zone, the date lists with the calendar,
// and the six rise, transit and set times. Every operation is an event handler of
// this window, named after its control and event; the handlers share the
// window-level state below and pass values through the controls themselves.
//
// The window is laid out as the original fixed form: absolute positions in a client
// area of 799 x 479 pixels, no layouts. Each control carries its form name as its
// objectName.
//
// Conventions: latitude north-positive, longitude WEST-positive (east negative),
// whole degrees in PointerLat/PointerLong; TimeOffset in hours east of Greenwich
// (local time = UT + TimeOffset). Settings lines are those of SettingsRules.h.
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QRadioButton>
#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "DateCore.h"
#include "FormLibrary.h"
#include "LineStore.h"
#include "MapPointer.h"
#include "MessageBoxes.h"
#include "PhaseMath.h"
#include "SettingsFile.h"
#include "TrayInterface.h"
#include "VelCal.h"

class QButtonGroup;
class QGroupBox;

namespace Orvana {

/// What the window takes from outside; every member may stay empty for the
/// program's own (the machine's clock, real message boxes, the window's stand-in
/// tray icon, QSaveFile, the current directory).
struct TForm1Services {
  const DateCore::IClock* Clock = nullptr;
  IMessageBox* Messages = nullptr;
  ITrayIcon* Tray = nullptr;
  ISettingsFileWriter* SettingsWriter = nullptr;
  /// Folder of ovpref.ini; empty: the process's current directory at creation.
  QString SettingsDirectory;
};

/// One run of CalendarChange, as the window remembers it for diagnosis and tests:
/// the calendar's date when it ran and whether it ran the phase display.
struct TCalendarChangeRun {
  int Year = 0, Month = 0, Day = 0;
  bool PhaseDisplay = false;
};

class TForm1 : public QWidget {
  Q_OBJECT

public:
  /// Builds every control and runs the start-up sequence FormCreate. The window is
  /// not shown; the caller shows it (centred) with ShowCentred().
  explicit TForm1(const TForm1Services& Services = {}, QWidget* Parent = nullptr);
  ~TForm1() override;

  /// Centres the window on its screen's available area and shows it.
  void ShowCentred();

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

  /// The settings lines (the hidden memo of the original form).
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

  // ---- Timers ---------------------------------------------------------------------
  TFormTimer* Timer1 = nullptr;            // 100 ms, picture animation
  TFormTimer* Timer3 = nullptr;            // 10 s, hides the crosshair
  TFormTimer* Timer4 = nullptr;            // 1 s / 2 s, start-up tick and marker blink
  TFormTimer* Timer5 = nullptr;            // 300 ms, image-button hover reset
  TFormTimer* Timerprickrorlig = nullptr;  // 100 ms, the marker's dots

  // ---- Services -------------------------------------------------------------------
  ITrayIcon& Tray() { return *m_tray; }
  IMessageBox& Messages() { return *m_messages; }
  const DateCore::IClock& Clock() const { return *m_clock; }
  QString SettingsPath() const { return m_settingsPath; }

  /// The runs of CalendarChange since creation, in order (the latest few thousand).
  const std::vector<TCalendarChangeRun>& CalendarChangeRuns() const { return m_calendarChangeRuns; }
  /// Every run of the phase display since creation.
  int PhaseDisplayRuns() const { return m_phaseDisplayRuns; }

public slots:
  // Start-up and close.
  void FormCreate(QObject* Sender);
  void Timer4Timer();

  // Settings (SAVE SETTINGS runs ButtonSparaClick).
  void ButtonSparaClick(QObject* Sender);

  // Phase display and picture.
  void Button1Click(QObject* Sender);
  void CheckfiskeClick(QObject* Sender);
  void Timer1Timer();
  /// The tray icon choice for TargetSlot.
  void SetTrayIconForTargetSlot();

  // Hiding to the tray.
  void Button2Click(QObject* Sender);
  void CheckStartClick(QObject* Sender);

  // Map.
  void mapMouseMove(int X, int Y);
  void mapClick(QObject* Sender);
  void Timer3Timer();
  void TimerprickrorligTimer();
  /// The blink step of every Timer4 tick.
  void BlinkMarker();

  // Coordinate lists.
  void ListLat1Click(QObject* Sender);
  void ListLong1Click(QObject* Sender);
  void ListLat2Click(QObject* Sender);
  void ListLong2Click(QObject* Sender);
  void ListlatdegClick(QObject* Sender);
  void ListlongdegClick(QObject* Sender);
  void RadioGroup1Click(QObject* Sender);
  void SetPlaceFromLists();
  void ShowCoordinates();

  // Time zone.
  void ListBox3Click(QObject* Sender);
  void ChecksommarClick(QObject* Sender);
  void Check05Click(QObject* Sender);

  // Dates and the six times.
  void ShowRiseSetTimes();
  void CalendarChange(QObject* Sender);
  void ListBox1Click(QObject* Sender);
  void ListBox2Click(QObject* Sender);

protected:
  void closeEvent(QCloseEvent* Event) override;
  void changeEvent(QEvent* Event) override;

private:
  void createBackground();
  void createMoonPanel();
  void createQuarterLabels();
  void createDateChoice(const DateCore::IClock& Clock);
  void createTimeZone();
  void createMap();
  void createCoordinates();
  void createDayValues();
  void createHiddenControls();
  void createTimers();
  void connectHandlers();
  /// The calendar's own settings, through its setters in the order a stored form sets
  /// them; its OnChange and OnClick are connected afterwards (connectCalendarEvents).
  void configureCalendar();
  void connectCalendarEvents();

  /// FormClose: closing ends the program; nothing is saved.
  void FormClose();

  /// Runs one start-up step; a failure shows its own text and start-up goes on.
  void runStartupStep(const std::function<void()>& Step);

  void hideAllSlotPictures();
  /// The coordinate lists' selections (fallback items for a list without one).
  Location::TPlaceIndices placeIndices() const;
  Location::TMarkerRect markerRect() const;
  Location::TMarkerDots markerDots() const;
  void applyMarkerDots(const Location::TMarkerDots& Dots);

  const DateCore::IClock* m_clock = nullptr;
  std::unique_ptr<IMessageBox> m_ownMessages;
  std::unique_ptr<ITrayIcon> m_ownTray;
  std::unique_ptr<ISettingsFileWriter> m_ownWriter;
  IMessageBox* m_messages = nullptr;
  ITrayIcon* m_tray = nullptr;
  ISettingsFileWriter* m_writer = nullptr;
  QString m_settingsPath;
  QButtonGroup* m_radioGroup1Buttons = nullptr;
  bool m_settingRadioGroup1 = false;
  std::vector<TCalendarChangeRun> m_calendarChangeRuns;
  int m_phaseDisplayRuns = 0;
};

/// The application's look: title "Orvana 3.4" and the 8 point sans-serif font the
/// layout was made for (Liberation Sans, metric-compatible with the original face;
/// DejaVu Sans when it is not installed). Family empty: that choice; else the family
/// given (for layout checks).
void ApplyApplicationLook(const QString& Family = {});
/// The family ApplyApplicationLook chooses.
QString ApplicationFontFamily();

/// The user's long time format from the default locale (QLocale()), hours, minutes
/// and seconds with the locale's 12- or 24-hour clock and separators, without the
/// time-zone part.
QString LongTimeFormatWithoutZone();

}  // namespace Orvana

using Orvana::TForm1;
