#pragma once
// TForm1, the program's one main window: the moon picture and its animation, the
// phase display with the month's quarter dates and fish days, the place on the world
// map and in the coordinate lists, the time zone, the date lists with the calendar,
// the six rise, transit and set times, the notification-area icon with hiding to
// it, the image buttons, the help panel and the link lines. Every operation is an event handler of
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
#include <QUrl>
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
#include "ImageButton.h"
#include "TrayInterface.h"
#include "TrayWatch.h"
#include "DocumentationPath.h"
#include "UrlLabel.h"
#include "VelCal.h"

class QAction;
class QButtonGroup;
class QGroupBox;
class QMenu;

namespace Orvana {

/// What the window takes from outside; every member may stay empty for the
/// program's own (the machine's clock, real message boxes, the notification-area
/// icon TTrayIcon, QSaveFile, the current directory, the desktop's link opener).
struct TForm1Services {
  const DateCore::IClock* Clock = nullptr;
  IMessageBox* Messages = nullptr;
  ITrayIcon* Tray = nullptr;
  ISettingsFileWriter* SettingsWriter = nullptr;
  /// Folder of ovpref.ini; empty: the process's current directory at creation.
  QString SettingsDirectory;
  IUrlOpener* Links = nullptr;
};

/// The link targets of the bottom lines; the home page, the program's README, is
/// HomePageUrl() (DocumentationPath.h).
/// A new, blank mail message: the program names no person to write to.
QUrl MailUrl();
/// The public page of the map data's source (Natural Earth, public domain).
QUrl PictureCreditUrl();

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

  // Bottom lines: about, contact with the home-page and mail links, picture credit.
  QLabel* LabelAbout = nullptr;
  QLabel *LabelHomePage = nullptr, *LabelMail = nullptr;
  TUrlLabel *UrlLabel1 = nullptr, *UrlLabel3 = nullptr;
  QLabel* LabelCredit = nullptr;
  TUrlLabel* UrlLabel2 = nullptr;

  // The tray menu: "Open", a separator, "Exit".
  QMenu* PopupMenu1 = nullptr;
  QAction *Open1 = nullptr, *N1 = nullptr, *Close1 = nullptr;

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

  // Hiding to the tray and the tray menu.
  void Button2Click(QObject* Sender);
  void CheckStartClick(QObject* Sender);
  void Open1Click(QObject* Sender);
  void Close1Click(QObject* Sender);

  // Image buttons and what they run.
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
  void createImageButtons();
  void createBottomLines();
  void createTrayMenu();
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
  /// Hides the window to the notification area; where the desktop has none, the
  /// window is minimised to the taskbar instead, so the user can still reach it.
  void hideToTray();
  /// The coordinate lists' selections (fallback items for a list without one).
  Location::TPlaceIndices placeIndices() const;
  Location::TMarkerRect markerRect() const;
  Location::TMarkerDots markerDots() const;
  void applyMarkerDots(const Location::TMarkerDots& Dots);

  const DateCore::IClock* m_clock = nullptr;
  std::unique_ptr<IMessageBox> m_ownMessages;
  std::unique_ptr<ITrayIcon> m_ownTray;
  std::unique_ptr<ISettingsFileWriter> m_ownWriter;
  std::unique_ptr<IUrlOpener> m_ownLinks;
  IMessageBox* m_messages = nullptr;
  IUrlOpener* m_links = nullptr;
  ITrayIcon* m_tray = nullptr;
  ISettingsFileWriter* m_writer = nullptr;
  QString m_settingsPath;
  QButtonGroup* m_radioGroup1Buttons = nullptr;
  bool m_settingRadioGroup1 = false;
  std::vector<TCalendarChangeRun> m_calendarChangeRuns;
  int m_phaseDisplayRuns = 0;
  bool m_noTrayNoted = false;
  // Notices a notification area that goes away while the window is hidden to it.
  TTrayWatch* m_trayWatch = nullptr;
  void trayLost();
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
