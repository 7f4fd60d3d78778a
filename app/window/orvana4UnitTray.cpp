// Hiding to the notification area and the tray menu, the image buttons (EXIT,
// SAVE SETTINGS, CHANGE START OF WEEK, HELP) with their approximately-equal signs,
// the help panel's switch, and the bottom lines with their links.
#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QtDebug>

#include "Autostart.h"
#include "NotifyLine.h"
#include "PhaseDisplayText.h"
#include "PhaseSlots.h"
#include "SettingsRules.h"
#include "orvana4UnitPrivate.h"

namespace Orvana {
namespace {

// A desktop without a notification area is named once on stderr, with what the
// window does instead of hiding.
Q_LOGGING_CATEGORY(lcTray, "orvana.tray")

}  // namespace

// ---- Link targets ----------------------------------------------------------------------

// The phase names of the icon's hint (Phase::SlotPhaseName), for the catalogues.
[[maybe_unused]] constexpr const char* kHintPhaseNames[] = {
    QT_TRANSLATE_NOOP("Orvana::TForm1", "new moon"),
    QT_TRANSLATE_NOOP("Orvana::TForm1", "waxing crescent"),
    QT_TRANSLATE_NOOP("Orvana::TForm1", "first quarter"),
    QT_TRANSLATE_NOOP("Orvana::TForm1", "waxing gibbous"),
    QT_TRANSLATE_NOOP("Orvana::TForm1", "full moon"),
    QT_TRANSLATE_NOOP("Orvana::TForm1", "waning gibbous"),
    QT_TRANSLATE_NOOP("Orvana::TForm1", "last quarter"),
    QT_TRANSLATE_NOOP("Orvana::TForm1", "waning crescent"),
};

QUrl MailUrl() { return QUrl(QStringLiteral("mailto:")); }

QUrl PictureCreditUrl() { return QUrl(QStringLiteral("https://www.naturalearthdata.com/")); }

void TForm1::createHiddenControls() {
  d->CheckStart = new QCheckBox(tr("Start Program Minimized"), this);
  d->CheckStart->setObjectName(QStringLiteral("CheckStart"));
  d->CheckStart->setGeometry(Form1Geometry(d->CheckStart->objectName()));
  d->CheckStart->hide();  // never shown: it only carries settings line 10
}

void TForm1::createImageButtons() {
  // Normal picture, highlight picture and hit area of each button, bottom to top,
  // and the text the artwork shows (drawn anew where the language has another).
  struct Button {
    const char* normalName;
    const char* highlightName;
    const char* areaName;
    const char* text;
    QLabel** normal; QLabel** highlight; TMouseImage** area;
  };
  const Button buttons[] = {
      {"exitimg", "exitimg2", "exitknapp", QT_TR_NOOP("EXIT"), &d->exitimg, &d->exitimg2,
       &d->exitknapp},
      {"saveimg", "saveimg2", "saveknapp", QT_TR_NOOP("SAVE SETTINGS"), &d->saveimg, &d->saveimg2,
       &d->saveknapp},
      {"changeimg", "changeimg2", "changeknapp", QT_TR_NOOP("CHANGE START\nOF WEEK"), &d->changeimg,
       &d->changeimg2, &d->changeknapp},
      {"Helpimg", "helpimg2", "helpknapp", QT_TR_NOOP("HELP (on / off)"), &d->Helpimg, &d->helpimg2,
       &d->helpknapp},
  };
  for (const Button& b : buttons) {
    const QString normalName = QString::fromLatin1(b.normalName);
    const QString highlightName = QString::fromLatin1(b.highlightName);
    const QRect normal = Form1Geometry(normalName), highlight = Form1Geometry(highlightName);
    const QString source = QString::fromLatin1(b.text), text = tr(b.text);
    *b.normal = makePicture(
        this, b.normalName,
        ButtonPicture(normalName, normal.width(), normal.height(), text, false, source));
    *b.highlight = makePicture(
        this, b.highlightName,
        ButtonPicture(highlightName, highlight.width(), highlight.height(), text, true, source));
    (*b.highlight)->hide();
    auto* area = new TMouseImage(this);
    area->setObjectName(QString::fromLatin1(b.areaName));
    area->setGeometry(Form1Geometry(area->objectName()));
    *b.area = area;
  }

  // The signs before the percentage, the kilometres and the miles.
  struct Sign { const char* name; TMouseImage** sign; };
  const Sign signs[] = {{"Imagestrack2", &d->Imagestrack2}, {"Imagedstrack", &d->Imagedstrack},
                        {"Image30", &d->Image30}};
  const QPixmap approx = ApproxPicture();
  for (const Sign& g : signs) {
    auto* sign = new TMouseImage(this);
    sign->setObjectName(QString::fromLatin1(g.name));
    sign->setGeometry(Form1Geometry(sign->objectName()));
    sign->setPixmap(approx);
    *g.sign = sign;
  }
}

void TForm1::createBottomLines() {
  // The about line, then the contact line with its two links and the picture
  // credit with its link. Each fixed text is set narrower where a wide fallback
  // face would run into the link after it.
  d->LabelAbout = makeLabel(this, "LabelAbout", QString::fromUtf8(kApplicationTitle),
                         Qt::white, true);
  d->LabelHomePage = makeLabel(this, "LabelHomePage", tr("Home page:"), Qt::white, false);
  fitTextWidth(d->LabelHomePage, d->LabelHomePage->text(), 56);
  d->UrlLabel1 = new TUrlLabel(QStringLiteral("README"), HomePageUrl(),
                            *d->m_links, this);
  d->UrlLabel1->setObjectName(QStringLiteral("UrlLabel1"));
  d->UrlLabel1->move(Form1Geometry(d->UrlLabel1->objectName()).topLeft());
  // "Mail:" ends just before the mail link.
  d->LabelMail =
      makeLabel(this, "LabelMail", tr("Mail:"), Qt::white, false, 0, Qt::AlignRight | Qt::AlignTop);
  d->UrlLabel3 = new TUrlLabel(tr("blank message"), MailUrl(), *d->m_links, this);
  d->UrlLabel3->setObjectName(QStringLiteral("UrlLabel3"));
  d->UrlLabel3->move(Form1Geometry(d->UrlLabel3->objectName()).topLeft());

  // No colon: with one the word runs into the link after it.
  d->LabelCredit = makeLabel(this, "LabelCredit", tr("Credit"), Qt::white, false);
  fitTextWidth(d->LabelCredit, d->LabelCredit->text(), 30);
  d->UrlLabel2 = new TUrlLabel(QStringLiteral("Natural Earth"), PictureCreditUrl(), *d->m_links, this);
  d->UrlLabel2->setObjectName(QStringLiteral("UrlLabel2"));
  d->UrlLabel2->move(Form1Geometry(d->UrlLabel2->objectName()).topLeft());
  // The window ends at 799: a wide face sets the credit narrower, never cut.
  fitTextWidth(d->UrlLabel2, d->UrlLabel2->text(), kClientWidth - d->UrlLabel2->x() - 1);
  d->UrlLabel2->adjustSize();
}

void TForm1::createTrayMenu() {
  d->PopupMenu1 = new QMenu(this);
  d->PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
  // "Open" first and "Exit" last. Between them the window's ways in and out
  // ("Hide"; the Almanac and the places join them there), then the settings of how
  // the program starts and what it tells.
  d->Open1 = d->PopupMenu1->addAction(tr("Open"));
  d->Open1->setObjectName(QStringLiteral("Open1"));
  d->Hide1 = d->PopupMenu1->addAction(tr("Hide"));
  d->Hide1->setObjectName(QStringLiteral("Hide1"));
  d->N2 = d->PopupMenu1->addSeparator();
  d->N2->setObjectName(QStringLiteral("N2"));
  d->StartMinimized1 = d->PopupMenu1->addAction(tr("Start minimized"));
  d->StartMinimized1->setObjectName(QStringLiteral("StartMinimized1"));
  d->StartMinimized1->setCheckable(true);
  // The autostart entry's state as the desktop sees it now; nothing is written
  // until the user ticks it.
  d->StartWithDesktop1 = d->PopupMenu1->addAction(tr("Start with the desktop"));
  d->StartWithDesktop1->setObjectName(QStringLiteral("StartWithDesktop1"));
  d->StartWithDesktop1->setCheckable(true);
  d->StartWithDesktop1->setChecked(Settings::AutostartEnabled(d->m_autostartPath.toStdString()));
  d->NotifyMenu1 = d->PopupMenu1->addMenu(tr("Notify me"));
  d->NotifyMenu1->setObjectName(QStringLiteral("NotifyMenu1"));
  struct Item {
    QAction** action;
    const char* name;
    const char* text;
  };
  for (const Item& i :
       {Item{&d->NotifyPhases1, "NotifyPhases1", QT_TR_NOOP("Moon phases")},
        Item{&d->NotifyEclipses1, "NotifyEclipses1", QT_TR_NOOP("Eclipses")},
        Item{&d->NotifySupermoons1, "NotifySupermoons1", QT_TR_NOOP("Supermoons")}}) {
    *i.action = d->NotifyMenu1->addAction(tr(i.text));
    (*i.action)->setObjectName(QString::fromLatin1(i.name));
    (*i.action)->setCheckable(true);
  }
  d->N1 = d->PopupMenu1->addSeparator();
  d->N1->setObjectName(QStringLiteral("N1"));
  d->Close1 = d->PopupMenu1->addAction(tr("Exit"));
  d->Close1->setObjectName(QStringLiteral("Close1"));
  d->m_tray->SetPopupMenu(d->PopupMenu1);
}

void TForm1::SetTrayIconForTargetSlot() {
  // The hint first: the icon is added anew with it. The percentage is the phase
  // display's, of the same date as the icon.
  // The summary is "<phase name>, <percentage> %": the name in the user's language.
  const QString summary =
      utf8(Phase::MoonPhaseSummaryText(d->TargetSlot, d->VelCalendar->MoonFraction()));
  const char* name = Phase::SlotPhaseName(d->TargetSlot);
  const QString englishName = QString::fromLatin1(name);
  const QString shown =
      summary.startsWith(englishName) ? tr(name) + summary.mid(englishName.size()) : summary;
  d->m_tray->SetHint(QStringLiteral("Orvana \u2013 ") + shown);
  d->m_tray->ShowPhaseIcon(Phase::SlotTrayIconNumber(d->TargetSlot));
}

void TForm1::connectTray() {
  ConnectCheckBoxClick(d->CheckStart, this, &TForm1::CheckStartClick);

  // The image buttons' hit areas.
  using Handler = void (TForm1::*)(QObject*);
  auto button = [this](TMouseImage* Area, Handler Move, Handler Down, Handler Up, Handler Click) {
    if (Move) connect(Area, &TMouseImage::MouseMove, this, [this, Area, Move] { (this->*Move)(Area); });
    connect(Area, &TMouseImage::MouseDown, this, [this, Area, Down] { (this->*Down)(Area); });
    connect(Area, &TMouseImage::MouseUp, this, [this, Area, Up] { (this->*Up)(Area); });
    connect(Area, &TMouseImage::Click, this, [this, Area, Click] { (this->*Click)(Area); });
  };
  button(d->exitknapp, &TForm1::exitknappMouseMove, &TForm1::exitknappMouseDown, &TForm1::exitknappMouseUp,
         &TForm1::exitknappClick);
  button(d->saveknapp, &TForm1::saveknappMouseMove, &TForm1::saveknappMouseDown, &TForm1::saveknappMouseUp,
         &TForm1::saveknappClick);
  button(d->changeknapp, &TForm1::changeknappMouseMove, &TForm1::changeknappMouseDown,
         &TForm1::changeknappMouseUp, &TForm1::changeknappClick);
  button(d->helpknapp, &TForm1::helpknappMouseMove, &TForm1::helpknappMouseDown, &TForm1::helpknappMouseUp,
         &TForm1::helpknappClick);
  // The signs share CHANGE START OF WEEK's click, down and up, but not its move:
  // they never light the button.
  for (TMouseImage* sign : {d->Imagestrack2, d->Imagedstrack, d->Image30})
    button(sign, nullptr, &TForm1::changeknappMouseDown, &TForm1::changeknappMouseUp,
           &TForm1::changeknappClick);

  // The tray menu.
  connect(d->Open1, &QAction::triggered, this, [this] { Open1Click(d->Open1); });
  connect(d->Close1, &QAction::triggered, this, [this] { Close1Click(d->Close1); });
  // "Hide" is offered only while the window is shown.
  connect(d->PopupMenu1, &QMenu::aboutToShow, this, [this] { d->Hide1->setVisible(d->HiddenToTray == 0); });
  connect(d->Hide1, &QAction::triggered, this, [this] { Button2Click(d->Hide1); });
  // The menu item ticks the hidden CheckStart, whose handler writes line 10; the
  // item shows CheckStart's tick however it was set (start-up step 9 included).
  // The item's triggered, not its toggled: following the box must not set it again.
  connect(d->StartMinimized1, &QAction::triggered, d->CheckStart, &QCheckBox::setChecked);
  connect(d->CheckStart, &QCheckBox::toggled, d->StartMinimized1, &QAction::setChecked);
  connect(d->StartWithDesktop1, &QAction::triggered, this,
          [this] { StartWithDesktop1Click(d->StartWithDesktop1); });
  for (QAction* item : {d->NotifyPhases1, d->NotifyEclipses1, d->NotifySupermoons1})
    connect(item, &QAction::triggered, this, [this, item] { NotifyItemClick(item); });
}

// ---- Hiding to the tray ---------------------------------------------------------------

void TForm1::Button2Click(QObject*) {
  d->HiddenToTray = 1;
  hideToTray();
}

void TForm1::hideToTray() {
  if (d->m_tray->SystemTrayAvailable()) {
    d->m_tray->HideMainWindow();
    d->m_trayWatch->Start();
    return;
  }
  // Without a notification area there is no icon to open the window from: hidden,
  // it would be lost to the user (the program running on, unseen). Minimised it
  // stays on the taskbar, and bringing it back counts as "Open" (changeEvent).
  if (!d->m_noTrayNoted) {
    d->m_noTrayNoted = true;
    qCWarning(lcTray) << "The desktop has no notification area: the window is minimised to the taskbar"
                         " instead of hidden to the tray.";
  }
  showMinimized();
}

void TForm1::trayLost() {
  // As at a start without a notification area: minimised on the taskbar, from where
  // bringing it back counts as "Open" (changeEvent). Later hides minimise as well.
  qCWarning(lcTray) << "The notification area went away: the window is minimised to the taskbar.";
  d->m_noTrayNoted = true;
  d->m_tray->ShowMainWindow();
  showMinimized();
}

void TForm1::StartWithDesktop1Click(QObject*) {
  // The entry starts the program in the folder whose ovpref.ini is in use.
  const bool wanted = d->StartWithDesktop1->isChecked();
  const std::string folder = QFileInfo(d->m_settingsPath).absolutePath().toStdString();
  const std::string error =
      Settings::SetAutostart(d->m_autostartPath.toStdString(), wanted, folder);
  if (!error.empty())
    qCWarning(lcTray).noquote() << QStringLiteral("Could not %1 %2: %3")
                                       .arg(wanted ? QStringLiteral("write")
                                                   : QStringLiteral("remove"),
                                            d->m_autostartPath, QString::fromStdString(error));
  // The tick shows what the file says now, whether the change succeeded or not.
  d->StartWithDesktop1->setChecked(Settings::AutostartEnabled(d->m_autostartPath.toStdString()));
}

void TForm1::NotifyItemClick(QObject*) {
  Settings::WriteNotifyLine(d->Memospara,
                            {d->NotifyPhases1->isChecked(), d->NotifyEclipses1->isChecked(),
                             d->NotifySupermoons1->isChecked()});
  applyNotifyChoice();
}

void TForm1::applyNotifyChoice() {
  d->m_noticeWatch->SetWanted(d->NotifyPhases1->isChecked(), d->NotifyEclipses1->isChecked(),
                              d->NotifySupermoons1->isChecked());
}

void TForm1::CheckStartClick(QObject*) { Settings::WriteCheckStartLine(d->Memospara, d->CheckStart->isChecked()); }

void TForm1::Open1Click(QObject*) {
  d->m_tray->HideMainWindow();
  d->m_tray->ShowMainWindow();
  setWindowState(windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
  raise();
  activateWindow();
  d->HiddenToTray = 0;
}

void TForm1::OpenFromAnotherStart() { Open1Click(this); }

void TForm1::Close1Click(QObject*) {
  close();
  // A window hidden to the tray closes without Qt counting it as the last window
  // closed, so the event loop would run on with the icon: end it here (saving nothing).
  QCoreApplication::quit();
}

// ---- Image buttons ------------------------------------------------------------------------

namespace {

// The look of an image button: a move over it lights it while the normal picture
// shows (Timer5 puts the light out again); a press of any button takes the normal
// picture away, so the background shows through until the release.
void imageButtonMove(QLabel* Normal, QLabel* Highlight) {
  if (!Normal->isHidden()) Highlight->show();
}
void imageButtonDown(QLabel* Normal) { Normal->hide(); }
void imageButtonUp(QLabel* Normal) { Normal->show(); }

}  // namespace

void TForm1::exitknappMouseMove(QObject*) { imageButtonMove(d->exitimg, d->exitimg2); }
void TForm1::exitknappMouseDown(QObject*) { imageButtonDown(d->exitimg); }
void TForm1::exitknappMouseUp(QObject*) { imageButtonUp(d->exitimg); }
void TForm1::exitknappClick(QObject* Sender) { Button3Click(Sender); }

void TForm1::saveknappMouseMove(QObject*) { imageButtonMove(d->saveimg, d->saveimg2); }
void TForm1::saveknappMouseDown(QObject*) { imageButtonDown(d->saveimg); }
void TForm1::saveknappMouseUp(QObject*) { imageButtonUp(d->saveimg); }
void TForm1::saveknappClick(QObject* Sender) { ButtonSparaClick(Sender); }

void TForm1::changeknappMouseMove(QObject*) { imageButtonMove(d->changeimg, d->changeimg2); }
void TForm1::changeknappMouseDown(QObject*) { imageButtonDown(d->changeimg); }
void TForm1::changeknappMouseUp(QObject*) { imageButtonUp(d->changeimg); }
void TForm1::changeknappClick(QObject* Sender) { ButtonweekClick(Sender); }

void TForm1::helpknappMouseMove(QObject*) { imageButtonMove(d->Helpimg, d->helpimg2); }
void TForm1::helpknappMouseDown(QObject*) { imageButtonDown(d->Helpimg); }
void TForm1::helpknappMouseUp(QObject*) { imageButtonUp(d->Helpimg); }
void TForm1::helpknappClick(QObject* Sender) { ButtonHelpknappClick(Sender); }

// FIND PLACE (orvana4UnitFind.cpp) lights only while it can be used.
void TForm1::findknappMouseMove(QObject*) {
  if (d->findknapp->isEnabled()) imageButtonMove(d->findimg, d->findimg2);
}
void TForm1::findknappMouseDown(QObject*) { imageButtonDown(d->findimg); }
void TForm1::findknappMouseUp(QObject*) { imageButtonUp(d->findimg); }
void TForm1::findknappClick(QObject* Sender) { FindPlaceClick(Sender); }

void TForm1::Timer5Timer() {
  for (QLabel* highlight :
       {d->exitimg2, d->saveimg2, d->changeimg2, d->helpimg2, d->findimg2, d->almanacimg2})
    highlight->hide();
}

void TForm1::Button3Click(QObject*) { close(); }

void TForm1::ButtonweekClick(QObject*) {
  // The calendar lays its month out anew; the line reaches the file with the next save.
  if (d->VelCalendar->StartOfWeek() == VelCal::dowMonday) {
    d->VelCalendar->SetStartOfWeek(VelCal::dowSunday);
    d->Memospara.SetLine(Settings::kLineStartOfWeek, "0");
  } else {
    d->VelCalendar->SetStartOfWeek(VelCal::dowMonday);
    d->Memospara.SetLine(Settings::kLineStartOfWeek, "1");
  }
}

void TForm1::ButtonHelpknappClick(QObject*) { d->PanelHelp->setVisible(d->PanelHelp->isHidden()); }

}  // namespace Orvana
