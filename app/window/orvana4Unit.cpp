// TForm1's construction, start-up sequence (FormCreate and the first Timer4 tick),
// closing, saving the settings, the wiring of every control to its handler, and the
// application's look.
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QLoggingCategory>
#include <QScreen>
#include <QtDebug>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>

#include "Accessibility.h"
#include "Autostart.h"
#include "HiddenTimers.h"
#include "NotifyLine.h"
#include "PhaseSlots.h"
#include "Pictures.h"
#include "PlaceLines.h"
#include "PlaceService.h"
#include "SafeFile.h"
#include "SettingsRules.h"
#include "TrayIcon.h"
#include "WindowLook.h"
#include "orvana4UnitPrivate.h"

namespace Orvana {
namespace {

// Settings lines that cannot be used as written are named on stderr, for whoever
// edits ovpref.ini by hand; the window itself carries on with the fallbacks.
Q_LOGGING_CATEGORY(lcSettings, "orvana.settings")

const char* const kLoadError =
    QT_TRANSLATE_NOOP("Orvana::TForm1", "An error occurred while loading preferences");
const char* const kSaveDone = QT_TRANSLATE_NOOP("Orvana::TForm1", "Settings saved");
const char* const kSaveError =
    QT_TRANSLATE_NOOP("Orvana::TForm1", "An error occurred during saving settings");

}  // namespace

QString FirstStartNote(const QString& SettingsPath, int LatitudeNorth, int LongitudeWest) {
  const QString lat =
      QStringLiteral("%1\u00B0%2").arg(std::abs(LatitudeNorth)).arg(LatitudeNorth < 0 ? 'S' : 'N');
  const QString lon =
      QStringLiteral("%1\u00B0%2").arg(std::abs(LongitudeWest)).arg(LongitudeWest < 0 ? 'E' : 'W');
  return QStringLiteral(
             "No settings file %1 yet: the built-in place %2 %3 is shown; choose yours on the map "
             "and press SAVE SETTINGS to keep it.")
      .arg(SettingsPath, lat, lon);
}

// ---- Look ------------------------------------------------------------------------------

QString ApplicationFontFamily() {
  const QString preferred = QStringLiteral("Liberation Sans");
  return QFontDatabase::families().contains(preferred) ? preferred : QStringLiteral("DejaVu Sans");
}

void ApplyApplicationLook(const QString& Family, bool WithIcon) {
  QApplication::setApplicationName(QStringLiteral("orvana"));
  QApplication::setApplicationDisplayName(QString::fromUtf8(kApplicationTitle));
  QFont font(Family.isEmpty() ? ApplicationFontFamily() : Family);
  font.setPointSize(8);
  QApplication::setFont(font);
  if (WithIcon) ApplyApplicationIcon();
}

void ApplyApplicationIcon() {
  const QIcon icon = Pictures::ApplicationIcon();
  if (!icon.isNull()) QApplication::setWindowIcon(icon);
}

// ---- Construction ------------------------------------------------------------------------

TForm1::TForm1(const TForm1Services& Services, QWidget* Parent)
    : QWidget(Parent), d(std::make_unique<TPrivate>()) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QString::fromUtf8(kApplicationTitle));
  // Fixed single border, system menu and minimize, no maximize.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  setFixedSize(kClientWidth, kClientHeight);
  KeepWindowLook(this);  // before the controls, which take the window's font and palette

  // SAVE SETTINGS under a file size limit fails with EFBIG and says so, instead of
  // the window dying of SIGXFSZ (main() does the same for --help and --version).
  Settings::IgnoreFileSizeSignal();
  d->m_clock = Services.Clock ? Services.Clock : &DateCore::systemClock();
  d->m_zone = Services.Zone;
  if (!d->m_zone) {
    try {
      d->m_zone = Zones::MachineZone();
      if (const std::string warning = Zones::TakeMachineZoneWarning(); !warning.empty()) {
        std::fprintf(stderr, "orvana: %s\n", warning.c_str());
        d->m_machineZoneRefused = true;
      }
    } catch (const std::exception&) {
      // A machine zone that cannot be read: universal time, as without a zone file.
      d->m_zone = std::make_shared<Zones::FixedZone>("UTC", 0);
    }
  }
  if (Services.Messages) {
    d->m_messages = Services.Messages;
  } else {
    d->m_ownMessages = std::make_unique<TQtMessageBox>(this);
    d->m_messages = d->m_ownMessages.get();
  }
  if (Services.Tray) {
    d->m_tray = Services.Tray;
  } else {
    d->m_ownTray = std::make_unique<TTrayIcon>(this);
    d->m_tray = d->m_ownTray.get();
  }
  d->m_trayWatch = new TTrayWatch(*d->m_tray, this, this);
  connect(d->m_trayWatch, &TTrayWatch::TrayLost, this, &TForm1::trayLost);
  if (Services.Links) {
    d->m_links = Services.Links;
  } else {
    d->m_ownLinks = std::make_unique<TDesktopUrlOpener>();
    d->m_links = d->m_ownLinks.get();
  }
  if (Services.SettingsWriter) {
    d->m_writer = Services.SettingsWriter;
  } else {
    d->m_ownWriter = std::make_unique<TSaveFileWriter>();
    d->m_writer = d->m_ownWriter.get();
  }
  d->m_places = Services.Places ? Services.Places : &orvana::places::PlaceService::instance();
  d->m_settingsPath = SettingsFilePath(Services.SettingsDirectory.isEmpty() ? QDir::currentPath()
                                                                          : Services.SettingsDirectory);
  INotifier* notifier = Services.Notifier;
  if (!notifier) {
    d->m_ownNotifier = std::make_unique<TDBusNotifier>();
    notifier = d->m_ownNotifier.get();
  }
  const IUniversalClock* universal = Services.UniversalClock;
  if (!universal) {
    d->m_ownUniversalClock = std::make_unique<TSystemUniversalClock>();
    universal = d->m_ownUniversalClock.get();
  }
  // The phases, the supermoons and the eclipses seen at the calendar's place.
  auto events = std::make_shared<Notify::TEventSources>();
  events->Add(std::make_shared<Notify::TPhaseEvents>());
  events->Add(std::make_shared<Notify::TSupermoonEvents>());
  events->Add(std::make_shared<Notify::TEclipseEvents>([this] {
    return Notify::TEclipseEvents::TPlace{double(d->VelCalendar->Latitude()),
                                          double(d->VelCalendar->Longitude())};
  }));
  // A notice shows the time the window shows: the system zone's at the event, or
  // the window's offset.
  d->m_noticeWatch = new TNoticeWatch(
      events,
      [this](TDateTime Ut) {
        if (d->CheckSystemZone && d->CheckSystemZone->isChecked())
          return d->m_zone->OffsetSecondsAt(
                     Zones::UnixSeconds(std::llround((Ut - 25569.0) * 86400.0))) /
                 3600.0;
        return d->TimeOffset;
      },
      *universal, *notifier, this);
  d->m_autostartPath = Services.AutostartFile.isEmpty()
                           ? QString::fromStdString(Settings::AutostartFilePath().string())
                           : Services.AutostartFile;

  // Children are created back to front: the background first.
  createBackground();
  createMoonPanel();
  createQuarterLabels();
  createDateChoice(*d->m_clock);
  createTimeZone();
  createMap();
  createCoordinates();
  createDayValues();
  createHiddenControls();
  createImageButtons();
  createBottomLines();
  createOptions();
  createTrayMenu();
  createFindPlace();
  createAlmanacRoutes();
  createTimers();
  // Each group's handlers, once every control exists. Check boxes run theirs also for
  // programmatic ticks (toggled, not clicked); lists only for the user's clicks and
  // keyboard changes, never for program selections (FormLibrary.h).
  connectTimers();
  connectDateChoice();
  connectTimeZone();
  connectPlace();
  connectTray();
  connectOptions();
  connectFindPlace();
  configureCalendar();
  connectCalendarEvents();

  FormCreate(this);
  PauseTimersWhileUnseen(this);
  MakeWindowAccessible(this);
  // The background's picture last, before anything paints: it is the largest to
  // read, and the pictures' helper thread has read it meanwhile.
  d->Image29->setPixmap(Pictures::Background());
}

TForm1::~TForm1() = default;

QPoint PlacedOnScreen(const QSize& Window, const QRect& Available) {
  QPoint p = Available.center() - QRect(QPoint(0, 0), Window).center();
  // On a screen smaller than the window (or at a large scale factor) the top left
  // corner, and with it the title bar, stays on the screen; the rest runs off the
  // bottom and the right.
  p.setX(std::max(p.x(), Available.left()));
  p.setY(std::max(p.y(), Available.top()));
  return p;
}

void TForm1::ShowCentred() {
  QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
  if (s) move(PlacedOnScreen(size(), s->availableGeometry()));
  show();
}

void TForm1::createBackground() {
  // An 800 x 480 picture stretched over the 799 x 479 client area.
  d->Image29 = new QLabel(this);
  d->Image29->setObjectName(QStringLiteral("Image29"));
  d->Image29->setGeometry(Form1Geometry(d->Image29->objectName()));
  d->Image29->setScaledContents(true);
  // Its picture at the end of the construction.
}

void TForm1::createTimers() {
  d->Timer1 = new TFormTimer(100, false, this);
  d->Timer1->setObjectName(QStringLiteral("Timer1"));
  d->Timer3 = new TFormTimer(10000, true, this);
  d->Timer3->setObjectName(QStringLiteral("Timer3"));
  d->Timer4 = new TFormTimer(1000, false, this);
  d->Timer4->setObjectName(QStringLiteral("Timer4"));
  d->Timer5 = new TFormTimer(300, true, this);
  d->Timer5->setObjectName(QStringLiteral("Timer5"));
  d->Timerprickrorlig = new TFormTimer(100, true, this);
  d->Timerprickrorlig->setObjectName(QStringLiteral("Timerprickrorlig"));
  // Started with Timer4 by the last start-up step; runs while hidden too, since a
  // program in the tray is the one left running overnight.
  d->TimerToday = new TFormTimer(60000, false, this);
  d->TimerToday->setObjectName(QStringLiteral("TimerToday"));
}

void TForm1::connectTimers() {
  connect(d->Timer1, &TFormTimer::Timer, this, &TForm1::Timer1Timer);
  connect(d->Timer3, &TFormTimer::Timer, this, &TForm1::Timer3Timer);
  connect(d->Timer4, &TFormTimer::Timer, this, &TForm1::Timer4Timer);
  connect(d->Timerprickrorlig, &TFormTimer::Timer, this, &TForm1::TimerprickrorligTimer);
  connect(d->Timer5, &TFormTimer::Timer, this, &TForm1::Timer5Timer);
  connect(d->TimerToday, &TFormTimer::Timer, this, &TForm1::TimerTodayTimer);
}

// ---- Start-up -------------------------------------------------------------------------

void TForm1::TPrivate::runStartupStep(const std::function<void()>& Step) {
  // A failing step shows its own text; the steps after it still run, so that the
  // timers start and the window works with what could be set up.
  try {
    Step();
  } catch (const std::exception& e) {
    m_messages->ShowMessage(QString::fromUtf8(e.what()));
  } catch (...) {
    m_messages->ShowMessage(TForm1::tr("Unknown error during start-up"));
  }
}

void TForm1::FormCreate(QObject*) {
  Settings::TStartupState plan;
  // 1.
  d->PointerFromMap = 0;
  d->StartupDone = 0;
  d->StartHiddenPending = 0;
  // 2. The settings lines; without a readable file the built-in defaults stay.
  const bool firstStart = !QFileInfo::exists(d->m_settingsPath);
  d->runStartupStep([&] {
    if (!LoadSettings(d->Memospara, d->m_settingsPath)) d->m_messages->ShowMessage(tr(kLoadError));
  });
  // What the lines mean, and which of them cannot be used as written. At the first
  // start the built-in lines are no one's edit: stderr names the missing file and
  // the place used instead.
  d->runStartupStep([&] {
    plan = Settings::StartupState(d->Memospara);
    if (firstStart) {
      qCWarning(lcSettings).noquote()
          << FirstStartNote(d->m_settingsPath, plan.Pointer.PointerLat, plan.Pointer.PointerLong);
      return;
    }
    for (const Settings::TLineFault& f : plan.Faults)
      qCWarning(lcSettings).noquote() << QString::fromStdString(Settings::DescribeFault(f));
  });
  // 3. The coordinate lists; a damaged line selects the list's fallback item.
  d->runStartupStep([&] {
    d->ListLat1->SetItemIndex(plan.Lists.ListLat1);
    d->ListLong1->SetItemIndex(plan.Lists.ListLong1);
    d->ListLat2->SetItemIndex(plan.Lists.ListLat2);
    d->ListLong2->SetItemIndex(plan.Lists.ListLong2);
  });
  // 4. Deliberately line 2 + line 4, not the zone list: with the built-in lines the
  // offset is 1 hour while the list shows UTC, until a box or the list recomputes it.
  d->runStartupStep([&] { d->TimeOffset = plan.TimeOffsetOfLines; });
  // 5. Before the boxes: their handlers recompute the offset from the list.
  d->runStartupStep([&] { d->ListBox3->SetItemIndex(plan.ListBox3); });
  // 6.-9. A box whose tick changes runs its handler, as a user's click would.
  d->runStartupStep([&] { d->Checksommar->setChecked(plan.Checksommar); });
  d->runStartupStep([&] { d->Checkfiske->setChecked(plan.Checkfiske); });
  d->runStartupStep([&] { d->Check05->setChecked(plan.Check05); });
  d->runStartupStep([&] {
    d->CheckStart->setChecked(plan.CheckStart);
    if (plan.CheckStart) d->StartHiddenPending = 1;
  });
  // After the zone steps and before the first display: the two options, each ticked
  // box running its handler as a click does.
  d->runStartupStep([&] { d->CheckPrecise->setChecked(plan.PreciseTimes); });
  // A city chosen by name (lines 14 and 15): the zone the box then follows, and the
  // tray's last places.
  d->runStartupStep([&] {
    const std::string zone = Settings::ZoneNameOfLine(d->Memospara);
    QString city;
    for (const Settings::TRecentPlace& p : Settings::RecentPlacesOfLine(d->Memospara))
      if (p.TimeZone == zone) {
        city = QString::fromStdString(p.Name);
        break;
      }
    useNamedZone(zone, city);
    showRecentPlaces();
  });
  d->runStartupStep(
      [&] { d->CheckSystemZone->setChecked(plan.SystemTimeZone && !d->m_machineZoneRefused); });
  // The "Notify me" ticks of line 17; the line is only read here.
  d->runStartupStep([&] {
    const Settings::TNotifyKinds kinds = Settings::NotifyKindsOf(d->Memospara);
    d->NotifyPhases1->setChecked(kinds.Phases);
    d->NotifyEclipses1->setChecked(kinds.Eclipses);
    d->NotifySupermoons1->setChecked(kinds.Supermoons);
    applyNotifyChoice();
  });
  // 10.
  d->runStartupStep([&] {
    d->VelCalendar->SetStartOfWeek(plan.StartOfWeekSunday ? VelCal::dowSunday : VelCal::dowMonday);
  });
  // 11.
  d->HiddenToTray = 0;
  // 12. Slots to pictures; the first animation starts at the new moon.
  d->runStartupStep([&] {
    d->SlotPicture.fill(nullptr);
    for (int slot = 1; slot <= Phase::kSlotCount; ++slot)
      d->SlotPicture[size_t(slot)] = d->MoonImages[size_t(Phase::SlotPictureNumber(slot))];
    d->ShownSlot = 1;
    hideAllSlotPictures();
  });
  // 13.
  d->runStartupStep([&] { Button1Click(this); });
  // 14. The place from the lists: marker, calendar, labels.
  d->runStartupStep([&] { ListLat1Click(this); });
  // 15.
  d->runStartupStep([&] {
    if (plan.RadioGroup1 == 1) {
      d->m_settingRadioGroup1 = true;
      d->RadioGroup1Items[1]->setChecked(true);
      d->m_settingRadioGroup1 = false;
      RadioGroup1Click(this);
    }
  });
  // 16.
  d->Timer4->Start();
  // Beside the start-up sequence: the watch for the next local midnight.
  scheduleTodayCheck();
  d->TimerToday->Start();
}

void TForm1::Timer4Timer() {
  BlinkMarker();
  if (d->StartHiddenPending == 1) {
    d->StartHiddenPending = 0;
    d->Timer1->Start();
    Button2Click(d->Timer4);
  }
  if (d->StartupDone == 0) {
    d->StartupDone = 1;
    CalendarChange(d->Timer4);
  }
}

void TForm1::closeEvent(QCloseEvent* Event) {
  FormClose();
  Event->accept();
}

void TForm1::changeEvent(QEvent* Event) {
  QWidget::changeEvent(Event);
  // Where hiding only minimises the window (no notification area), the user brings
  // it back from the taskbar rather than through the tray menu: that is an "Open"
  // as well, or every later animation would minimise the window again.
  if (Event->type() == QEvent::WindowStateChange && d->HiddenToTray == 1 && !isMinimized() && !isHidden())
    d->HiddenToTray = 0;
}

void TForm1::FormClose() {
  // Closing ends the program. Nothing is saved here: only SAVE SETTINGS writes the file.
}

// ---- Settings --------------------------------------------------------------------------

void TForm1::ButtonSparaClick(QObject*) {
  if (SaveSettings(d->Memospara, d->m_settingsPath, *d->m_writer))
    d->m_messages->ShowMessage(tr(kSaveDone));
  else
    d->m_messages->ShowMessage(tr(kSaveError));
}

}  // namespace Orvana
