#include "orvana4Unit.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLocale>
#include <QLoggingCategory>
#include <QMenu>
#include <QScreen>
#include <QStyle>
#include <QTime>
#include <QtDebug>

#include <algorithm>
#include <exception>
#include <optional>
#include <stdexcept>

#include "Accessibility.h"
#include "CoordinateLists.h"
#include "DateLists.h"
#include "DayView.h"
#include "HelpPanel.h"
#include "HiddenTimers.h"
#include "MonthScan.h"
#include "PhaseDisplayText.h"
#include "PhaseSlots.h"
#include "ProgramCalendar.h"
#include "Pictures.h"
#include "SettingsRules.h"
#include "TimeZoneList.h"
#include "TrayIcon.h"
#include "WindowLook.h"

namespace Orvana {
namespace {

// Settings lines that cannot be used as written are named on stderr, for whoever
// edits ovpref.ini by hand; the window itself carries on with the fallbacks.
Q_LOGGING_CATEGORY(lcSettings, "orvana.settings")
// A desktop without a notification area is named once on stderr, with what the
// window does instead of hiding.
Q_LOGGING_CATEGORY(lcTray, "orvana.tray")

constexpr int kClientWidth = 799;
constexpr int kClientHeight = 479;

const char* const kLoadError = "An error occurred while loading preferences";
const char* const kSaveDone = "Settings saved";
const char* const kSaveError = "An error occurred during saving settings";
const char* const kDayError = "Day error, please choose day manually";

QString utf8(const std::string& Text) { return QString::fromUtf8(Text.data(), qsizetype(Text.size())); }

QStringList utf8List(const std::vector<std::string>& Items) {
  QStringList out;
  out.reserve(qsizetype(Items.size()));
  for (const std::string& s : Items) out << utf8(s);
  return out;
}

QColor rgb(std::uint32_t Rrggbb) { return QColor::fromRgb(QRgb(0xFF000000u | Rrggbb)); }

void setTextColour(QWidget* W, const QColor& C) {
  QPalette p = W->palette();
  p.setColor(QPalette::WindowText, C);
  p.setColor(QPalette::Text, C);
  W->setPalette(p);
}

void setBold(QWidget* W, int PixelSize = 0) {
  QFont f = W->font();
  f.setBold(true);
  if (PixelSize > 0) f.setPixelSize(PixelSize);
  W->setFont(f);
}

// The layout's boxes are fixed, made for a narrower face than some fallback fonts:
// a text that would be cut is set narrower (the font's condensed width where it has
// one, else a horizontal stretch) until it fits. Text that fits is left alone.
void fitTextWidth(QWidget* W, const QString& Text, int Available) {
  QFont f = W->font();
  f.setStretch(QFont::Unstretched);
  const int needed = QFontMetrics(f).horizontalAdvance(Text);
  if (needed > Available && Available > 0) {
    int stretch = std::max(50, Available * 100 / needed);
    f.setStretch(stretch);
    while (stretch > 50 && QFontMetrics(f).horizontalAdvance(Text) > Available) f.setStretch(--stretch);
  }
  W->setFont(f);
}

void fitCheckBox(QCheckBox* C) {
  const int indicator = C->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, C) +
                        C->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, C);
  fitTextWidth(C, C->text(), C->width() - indicator - 1);
}

// A transparent label on the background picture.
QLabel* makeLabel(QWidget* Parent, const char* Name, const QString& Text, QRect Geometry,
                  const QColor& Colour, bool Bold, int PixelSize = 0,
                  Qt::Alignment Align = Qt::AlignLeft | Qt::AlignTop) {
  auto* l = new QLabel(Text, Parent);
  l->setObjectName(QString::fromLatin1(Name));
  l->setGeometry(Geometry);
  l->setAlignment(Align);
  l->setTextFormat(Qt::PlainText);
  setTextColour(l, Colour);
  if (Bold || PixelSize > 0) {
    QFont f = l->font();
    f.setBold(Bold);
    if (PixelSize > 0) f.setPixelSize(PixelSize);
    l->setFont(f);
  }
  return l;
}

// A picture control that never takes the mouse from what lies below it.
QLabel* makePicture(QWidget* Parent, const char* Name, const QPixmap& Picture, QRect Geometry) {
  auto* l = new QLabel(Parent);
  l->setObjectName(QString::fromLatin1(Name));
  l->setGeometry(Geometry);
  l->setPixmap(Picture);
  l->setAttribute(Qt::WA_TransparentForMouseEvents);
  return l;
}

TFormListBox* makeList(QWidget* Parent, const char* Name, QRect Geometry, const QStringList& Items) {
  auto* l = new TFormListBox(Parent);
  l->setObjectName(QString::fromLatin1(Name));
  l->setGeometry(Geometry);
  QPalette p = l->palette();
  p.setColor(QPalette::Base, Qt::white);
  p.setColor(QPalette::Text, Qt::black);
  l->setPalette(p);
  l->SetItems(Items);
  return l;
}

// A check box with white bold text on black.
QCheckBox* makeCheckBox(QWidget* Parent, const char* Name, const QString& Text, QRect Geometry) {
  auto* c = new QCheckBox(Text, Parent);
  c->setObjectName(QString::fromLatin1(Name));
  c->setGeometry(Geometry);
  c->setAutoFillBackground(true);
  QPalette p = c->palette();
  p.setColor(QPalette::Window, Qt::black);
  p.setColor(QPalette::Button, Qt::black);
  p.setColor(QPalette::WindowText, Qt::white);
  p.setColor(QPalette::ButtonText, Qt::white);
  c->setPalette(p);
  c->setBackgroundRole(QPalette::Window);
  setBold(c);
  fitCheckBox(c);
  return c;
}

}  // namespace

// ---- Look ------------------------------------------------------------------------------

QString ApplicationFontFamily() {
  const QString preferred = QStringLiteral("Liberation Sans");
  return QFontDatabase::families().contains(preferred) ? preferred : QStringLiteral("DejaVu Sans");
}

void ApplyApplicationLook(const QString& Family) {
  QApplication::setApplicationName(QStringLiteral("orvana"));
  QApplication::setApplicationDisplayName(QString::fromUtf8(kApplicationTitle));
  QFont font(Family.isEmpty() ? ApplicationFontFamily() : Family);
  font.setPointSize(8);
  QApplication::setFont(font);
  const QIcon icon = Pictures::ApplicationIcon();
  if (!icon.isNull()) QApplication::setWindowIcon(icon);
}

QString LongTimeFormatWithoutZone() {
  // The long format carries the zone ("t": " UTC", " CET"); the times shown are
  // local clock times of the chosen zone, not of the machine, so it goes. Quoted
  // literal text is kept as it is.
  const QString format = QLocale().timeFormat(QLocale::LongFormat);
  QString out;
  bool quoted = false;
  for (QChar c : format) {
    if (c == QLatin1Char('\'')) quoted = !quoted;
    if (!quoted && c == QLatin1Char('t')) continue;
    out += c;
  }
  return out.simplified();
}

// ---- Link targets ----------------------------------------------------------------------

QUrl HomePageUrl(const QString& ApplicationDir) {
  QStringList candidates;
#ifdef ORVANA_README_FROM_BINDIR
  // An installation moved as a whole keeps its layout: bin/ beside share/doc/orvana/.
  candidates << QDir(ApplicationDir).filePath(QStringLiteral(ORVANA_README_FROM_BINDIR));
#endif
#ifdef ORVANA_INSTALLED_README
  candidates << QStringLiteral(ORVANA_INSTALLED_README);
#endif
#ifdef ORVANA_SOURCE_README
  candidates << QStringLiteral(ORVANA_SOURCE_README);  // run from the build tree
#endif
  for (const QString& c : candidates)
    if (QFileInfo::exists(c)) return QUrl::fromLocalFile(QFileInfo(c).absoluteFilePath());
  // None found: the installed place all the same; opening it fails quietly.
  return candidates.isEmpty() ? QUrl() : QUrl::fromLocalFile(QDir::cleanPath(candidates.first()));
}

QUrl MailUrl() { return QUrl(QStringLiteral("mailto:")); }

QUrl PictureCreditUrl() { return QUrl(QStringLiteral("https://www.naturalearthdata.com/")); }

// ---- Construction ------------------------------------------------------------------------

TForm1::TForm1(const TForm1Services& Services, QWidget* Parent) : QWidget(Parent) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QString::fromUtf8(kApplicationTitle));
  // Fixed single border, system menu and minimize, no maximize.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  setFixedSize(kClientWidth, kClientHeight);
  KeepWindowLook(this);  // before the controls, which take the window's font and palette

  m_clock = Services.Clock ? Services.Clock : &DateCore::systemClock();
  if (Services.Messages) {
    m_messages = Services.Messages;
  } else {
    m_ownMessages = std::make_unique<TQtMessageBox>(this);
    m_messages = m_ownMessages.get();
  }
  if (Services.Tray) {
    m_tray = Services.Tray;
  } else {
    m_ownTray = std::make_unique<TTrayIcon>(this);
    m_tray = m_ownTray.get();
  }
  if (Services.Links) {
    m_links = Services.Links;
  } else {
    m_ownLinks = std::make_unique<TDesktopUrlOpener>();
    m_links = m_ownLinks.get();
  }
  if (Services.SettingsWriter) {
    m_writer = Services.SettingsWriter;
  } else {
    m_ownWriter = std::make_unique<TSaveFileWriter>();
    m_writer = m_ownWriter.get();
  }
  m_settingsPath = SettingsFilePath(Services.SettingsDirectory.isEmpty() ? QDir::currentPath()
                                                                          : Services.SettingsDirectory);

  // Children are created back to front: the background first.
  createBackground();
  createMoonPanel();
  createQuarterLabels();
  createDateChoice(*m_clock);
  createTimeZone();
  createMap();
  createCoordinates();
  createDayValues();
  createHiddenControls();
  createImageButtons();
  createBottomLines();
  createTrayMenu();
  createTimers();
  connectHandlers();
  configureCalendar();
  connectCalendarEvents();

  FormCreate(this);
  PauseTimersWhileUnseen(this);
  MakeWindowAccessible(this);
}

TForm1::~TForm1() = default;

void TForm1::ShowCentred() {
  QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
  if (s) move(s->availableGeometry().center() - rect().center());
  show();
}

void TForm1::createBackground() {
  // 800 x 480 picture stretched over the 799 x 479 client area.
  Image29 = new QLabel(this);
  Image29->setObjectName(QStringLiteral("Image29"));
  Image29->setGeometry(0, 0, 800, 480);
  Image29->setScaledContents(true);
  Image29->setPixmap(Pictures::Background());
}

void TForm1::createMoonPanel() {
  Panel1 = new QFrame(this);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  Panel1->setGeometry(0, 0, 310, 310);
  Panel1->setAutoFillBackground(true);
  QPalette p = Panel1->palette();
  p.setColor(QPalette::Window, Qt::black);
  Panel1->setPalette(p);
  for (int n = 1; n <= 28; ++n) {
    // Image25 and Image28 stand 3 px lower and higher; their discs are drawn to match.
    const int top = n == 25 ? 8 : (n == 28 ? 2 : 5);
    // Each reads its picture when first shown (Pictures.h).
    MoonImages[n] = Pictures::CreateMoonPicture(Panel1, n, QRect(5, top, 300, 300));
  }
  PlusMinusOneDay = makeLabel(Panel1, "PlusMinusOneDay", QStringLiteral("+/- 1 day"),
                              QRect(2, 294, 80, 14), Qt::white, false);
  // Above the pictures; the animation goes on behind it.
  PanelHelp = CreateHelpPanel(Panel1, 2, 3);
}

void TForm1::createQuarterLabels() {
  struct Row { const char* caption; const char* name; const char* text; QLabel** value; int top; };
  const Row rows[] = {
      {"NewMoonCaption", "newmoon", "New Moon:", &newmoon, 320},
      {"FirstQuarterCaption", "firstq", "First Quarter:", &firstq, 360},
      {"FullMoonCaption", "fullmoon", "Full Moon:", &fullmoon, 400},
      {"LastQuarterCaption", "lastq", "Last Quarter:", &lastq, 440},
  };
  for (const Row& r : rows) {
    QLabel* c = makeLabel(this, r.caption, QString::fromLatin1(r.text), QRect(40, r.top, 74, 14), Qt::white, true);
    fitTextWidth(c, c->text(), 72);  // two pixels clear of the value
    *r.value = makeLabel(this, r.name, QString(), QRect(114, r.top, 50, 14), Qt::white, true);
  }
}

void TForm1::createDateChoice(const DateCore::IClock& Clock) {
  Label1 = makeLabel(this, "Label1", QStringLiteral("Year:"), QRect(311, 87, 50, 14), Qt::white, true);
  ListBox1 = makeList(this, "ListBox1", QRect(311, 104, 50, 129), utf8List(DateLists::YearItems()));
  Label2 = makeLabel(this, "Label2", QStringLiteral("Month:"), QRect(363, 87, 60, 14), Qt::white, true);
  ListBox2 = makeList(this, "ListBox2", QRect(363, 104, 41, 129), utf8List(DateLists::MonthItems()));
  VelCalendar = new VelCal::TVelCalendar(this, Clock);
  VelCalendar->setObjectName(QStringLiteral("VelCalendar"));
  Checkfiske = makeCheckBox(this, "Checkfiske", QStringLiteral("Show Good Fish Days"),
                            QRect(521, 88, 150, 14));
}

void TForm1::createTimeZone() {
  Label17 = makeLabel(this, "Label17", QStringLiteral("Time Zone:"), QRect(313, 7, 72, 14), Qt::white, true);
  Check05 = makeCheckBox(this, "Check05", QStringLiteral("+0.5h (+30 min)"), QRect(388, 8, 110, 14));
  Checksommar = makeCheckBox(this, "Checksommar", QStringLiteral("Summer Time"), QRect(516, 8, 100, 14));
  ListBox3 = makeList(this, "ListBox3", QRect(310, 24, 360, 61), utf8List(Location::ListBox3Items()));
}

void TForm1::createMap() {
  Panelmap = new QFrame(this);  // no bevel; clips its children to 360 x 180
  Panelmap->setObjectName(QStringLiteral("Panelmap"));
  Panelmap->setGeometry(311, 235, 360, 180);

  map = new TFormImage(Panelmap);
  map->setObjectName(QStringLiteral("map"));
  map->setGeometry(0, 0, 360, 180);
  map->setPixmap(Pictures::WorldMap());
  map->setCursor(Qt::CrossCursor);

  latlongmap = makeLabel(Panelmap, "latlongmap", QStringLiteral("----"), QRect(0, 160, 40, 20),
                         Qt::white, true, 16);
  latlongmap->setAutoFillBackground(true);
  QPalette p = latlongmap->palette();
  p.setColor(QPalette::Window, Qt::black);
  latlongmap->setPalette(p);
  latlongmap->setAttribute(Qt::WA_TransparentForMouseEvents);
  latlongmap->adjustSize();
  latlongmap->hide();

  prick = makePicture(Panelmap, "prick", Pictures::Marker(), QRect(180, 32, 4, 4));
  // Each picture read once; the pairs share it.
  const QPixmap row = Pictures::CrosshairRow(), column = Pictures::CrosshairColumn();
  vansterhoger1 = makePicture(Panelmap, "vansterhoger1", row, QRect(0, 0, 360, 1));
  vansterhoger2 = makePicture(Panelmap, "vansterhoger2", row, QRect(0, 0, 360, 1));
  uppner1 = makePicture(Panelmap, "uppner1", column, QRect(0, 0, 1, 180));
  uppner2 = makePicture(Panelmap, "uppner2", column, QRect(0, 0, 1, 180));
  for (QLabel* line : {vansterhoger1, vansterhoger2, uppner1, uppner2}) line->hide();
  const QPixmap dotAcross = Pictures::DotHorizontal(), dotUpright = Pictures::DotVertical();
  prickvanst = makePicture(Panelmap, "prickvanst", dotAcross, QRect(175, 33, 5, 2));
  prickhoger = makePicture(Panelmap, "prickhoger", dotAcross, QRect(184, 33, 5, 2));
  prickupp = makePicture(Panelmap, "prickupp", dotUpright, QRect(181, 27, 2, 5));
  prickner = makePicture(Panelmap, "prickner", dotUpright, QRect(181, 36, 2, 5));
}

void TForm1::createCoordinates() {
  Imagelat = makePicture(this, "Imagelat", Pictures::LatitudeWord(), QRect(166, 311, 9, 45));
  ListLat1 = makeList(this, "ListLat1", QRect(179, 310, 73, 52), utf8List(Location::ListLat1Items()));
  ListLat2 = makeList(this, "ListLat2", QRect(253, 310, 56, 52), utf8List(Location::HundredthsItems()));
  Listlatdeg = makeList(this, "Listlatdeg", QRect(253, 310, 56, 52), utf8List(Location::MinutesItems()));
  Listlatdeg->hide();
  Imagelong = makePicture(this, "Imagelong", Pictures::LongitudeWord(), QRect(166, 359, 11, 56));
  ListLong1 = makeList(this, "ListLong1", QRect(179, 362, 73, 52), utf8List(Location::ListLong1Items()));
  ListLong2 = makeList(this, "ListLong2", QRect(253, 362, 56, 52), utf8List(Location::HundredthsItems()));
  Listlongdeg = makeList(this, "Listlongdeg", QRect(253, 362, 56, 52), utf8List(Location::MinutesItems()));
  Listlongdeg->hide();

  RadioGroup1 = new QGroupBox(QStringLiteral("Show Lat. / Long."), this);
  RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
  RadioGroup1->setGeometry(176, 415, 133, 59);
  RadioGroup1->setAutoFillBackground(true);
  QPalette p = RadioGroup1->palette();
  p.setColor(QPalette::Window, Qt::white);
  p.setColor(QPalette::WindowText, Qt::black);
  p.setColor(QPalette::Text, Qt::black);
  RadioGroup1->setPalette(p);
  m_radioGroup1Buttons = new QButtonGroup(RadioGroup1);
  const char* items[2] = {"Decimal Degrees", "Degrees, Minutes"};
  for (int i = 0; i < 2; ++i) {
    auto* b = new QRadioButton(QString::fromLatin1(items[i]), RadioGroup1);
    b->setObjectName(QStringLiteral("RadioGroup1Item%1").arg(i));
    b->setGeometry(8, 18 + 18 * i, 120, 16);
    m_radioGroup1Buttons->addButton(b, i);
    RadioGroup1Items[size_t(i)] = b;
  }
  RadioGroup1Items[0]->setChecked(true);

  latlongdec = makeLabel(this, "latlongdec", QString(), QRect(314, 415, 200, 17), Qt::white, true, 13);
  Labeldec = makeLabel(this, "Labeldec", QStringLiteral("Decimal Degrees"), QRect(314, 432, 120, 14),
                       Qt::white, true);
  // Right-aligned: the right edge stays at 671 whatever the text's width.
  latlongdeg = makeLabel(this, "latlongdeg", QString(), QRect(471, 415, 200, 17), rgb(Location::kLabelSilver),
                         true, 13, Qt::AlignRight | Qt::AlignTop);
  Labeldeg = makeLabel(this, "Labeldeg", QStringLiteral("Degrees, Minutes"), QRect(521, 432, 150, 14),
                       rgb(Location::kLabelSilver), true, 0, Qt::AlignRight | Qt::AlignTop);
}

void TForm1::createDayValues() {
  const QRect caption(698, 0, 100, 14);
  auto at = [](QRect r, int top) { r.moveTop(top); return r; };
  // The moon group in white, the sun group in black.
  Label11 = makeLabel(this, "Label11", QStringLiteral("Moon Rise:"), at(caption, 169), Qt::white, true);
  uppgang = makeLabel(this, "uppgang", QString(), at(caption, 182), Qt::white, true);
  Label14 = makeLabel(this, "Label14", QStringLiteral("Moon Transit:"), at(caption, 201), Qt::white, true);
  hogstupp = makeLabel(this, "hogstupp", QString(), at(caption, 214), Qt::white, true);
  Label13 = makeLabel(this, "Label13", QStringLiteral("Moon Set:"), at(caption, 233), Qt::white, true);
  nedgang = makeLabel(this, "nedgang", QString(), at(caption, 246), Qt::white, true);

  MoonPhaseCaption = makeLabel(this, "MoonPhaseCaption", QStringLiteral("Moon Phase:"), at(caption, 268),
                               Qt::white, true);
  // The values stand a little higher than their approximately-equal signs (at 281,
  // 313 and 324), so that each sign sits at the middle of its digits.
  ManFasVarde = makeLabel(this, "ManFasVarde", QString(), QRect(711, 279, 87, 13), Qt::white, true);
  MoonDistanceCaption = makeLabel(this, "MoonDistanceCaption", QStringLiteral("Moon Distance:"),
                                  at(caption, 300), Qt::white, true);
  mandistans = makeLabel(this, "mandistans", QString(), QRect(711, 311, 87, 12), Qt::white, true);
  mandistmiles = makeLabel(this, "mandistmiles", QString(), QRect(711, 322, 87, 12), Qt::white, true);

  Label16 = makeLabel(this, "Label16", QStringLiteral("Sun Rise:"), at(caption, 343), Qt::black, true);
  soluppgang = makeLabel(this, "soluppgang", QString(), at(caption, 356), Qt::black, true);
  Label21 = makeLabel(this, "Label21", QStringLiteral("Sun Transit:"), at(caption, 374), Qt::black, true);
  solhogstupp = makeLabel(this, "solhogstupp", QString(), at(caption, 387), Qt::black, true);
  Label18 = makeLabel(this, "Label18", QStringLiteral("Sun Set:"), at(caption, 406), Qt::black, true);
  solnedgang = makeLabel(this, "solnedgang", QString(), at(caption, 419), Qt::black, true);
}

void TForm1::createHiddenControls() {
  CheckStart = new QCheckBox(QStringLiteral("Start Program Minimized"), this);
  CheckStart->setObjectName(QStringLiteral("CheckStart"));
  CheckStart->setGeometry(0, 0, 150, 14);
  CheckStart->hide();  // never shown: it only carries settings line 10
}

void TForm1::createImageButtons() {
  // Normal picture, highlight picture and hit area of each button, bottom to top.
  // The pictures stand at left 690; the hit area at 688 is a little larger than
  // both, so the mouse reaches the button a few pixels before its bar.
  struct Button {
    const char* normalName; const char* highlightName; const char* areaName; const char* text;
    QLabel** normal; QLabel** highlight; TMouseImage** area; int top; QSize size;
  };
  const Button buttons[] = {
      {"exitimg", "exitimg2", "exitknapp", "EXIT", &exitimg, &exitimg2, &exitknapp, 15, {99, 16}},
      {"saveimg", "saveimg2", "saveknapp", "SAVE SETTINGS", &saveimg, &saveimg2, &saveknapp, 72, {99, 16}},
      {"changeimg", "changeimg2", "changeknapp", "CHANGE START\nOF WEEK", &changeimg, &changeimg2,
       &changeknapp, 100, {98, 18}},
      {"Helpimg", "helpimg2", "helpknapp", "HELP (on / off)", &Helpimg, &helpimg2, &helpknapp, 129, {99, 16}},
  };
  for (const Button& b : buttons) {
    const QRect picture(QPoint(690, b.top), b.size);
    const QString text = QString::fromLatin1(b.text);
    *b.normal = makePicture(this, b.normalName,
                            ButtonPicture(QString::fromLatin1(b.normalName), b.size.width(), b.size.height(), text,
                                          false),
                            picture);
    *b.highlight = makePicture(this, b.highlightName,
                               ButtonPicture(QString::fromLatin1(b.highlightName), b.size.width(),
                                             b.size.height(), text, true),
                               picture);
    (*b.highlight)->hide();
    auto* area = new TMouseImage(this);
    area->setObjectName(QString::fromLatin1(b.areaName));
    area->setGeometry(688, b.top - (20 - b.size.height()) / 2, 105, 20);
    *b.area = area;
  }

  // The signs before the percentage, the kilometres and the miles.
  struct Sign { const char* name; TMouseImage** sign; int top; };
  const Sign signs[] = {{"Imagestrack2", &Imagestrack2, 281}, {"Imagedstrack", &Imagedstrack, 313},
                        {"Image30", &Image30, 324}};
  const QPixmap approx = ApproxPicture();
  for (const Sign& g : signs) {
    auto* sign = new TMouseImage(this);
    sign->setObjectName(QString::fromLatin1(g.name));
    sign->setGeometry(699, g.top, 10, 7);
    sign->setPixmap(approx);
    *g.sign = sign;
  }
}

void TForm1::createBottomLines() {
  // The about line, then the contact line with its two links and the picture
  // credit with its link. Each fixed text is set narrower where a wide fallback
  // face would run into the link after it.
  LabelAbout = makeLabel(this, "LabelAbout", QString::fromUtf8(kApplicationTitle), QRect(314, 448, 200, 13),
                         Qt::white, true);
  LabelHomePage = makeLabel(this, "LabelHomePage", QStringLiteral("Home page:"), QRect(314, 461, 57, 13),
                            Qt::white, false);
  fitTextWidth(LabelHomePage, LabelHomePage->text(), 56);
  UrlLabel1 = new TUrlLabel(QStringLiteral("README"), HomePageUrl(QCoreApplication::applicationDirPath()),
                            *m_links, this);
  UrlLabel1->setObjectName(QStringLiteral("UrlLabel1"));
  UrlLabel1->move(372, 461);
  // "Mail:" ends just before the mail link.
  LabelMail = makeLabel(this, "LabelMail", QStringLiteral("Mail:"), QRect(440, 461, 52, 13), Qt::white, false,
                        0, Qt::AlignRight | Qt::AlignTop);
  UrlLabel3 = new TUrlLabel(QStringLiteral("blank message"), MailUrl(), *m_links, this);
  UrlLabel3->setObjectName(QStringLiteral("UrlLabel3"));
  UrlLabel3->move(494, 461);

  // No colon: with one the word runs into the link at 711.
  LabelCredit = makeLabel(this, "LabelCredit", QStringLiteral("Credit"), QRect(678, 454, 32, 13), Qt::white,
                          false);
  fitTextWidth(LabelCredit, LabelCredit->text(), 30);
  UrlLabel2 = new TUrlLabel(QStringLiteral("Natural Earth"), PictureCreditUrl(), *m_links, this);
  UrlLabel2->setObjectName(QStringLiteral("UrlLabel2"));
  UrlLabel2->move(711, 454);
  // The window ends at 799: a wide face sets the credit narrower, never cut.
  fitTextWidth(UrlLabel2, UrlLabel2->text(), kClientWidth - 711 - 1);
  UrlLabel2->adjustSize();
}

void TForm1::createTrayMenu() {
  PopupMenu1 = new QMenu(this);
  PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
  Open1 = PopupMenu1->addAction(QStringLiteral("Open"));
  Open1->setObjectName(QStringLiteral("Open1"));
  N1 = PopupMenu1->addSeparator();
  N1->setObjectName(QStringLiteral("N1"));
  Close1 = PopupMenu1->addAction(QStringLiteral("Exit"));
  Close1->setObjectName(QStringLiteral("Close1"));
  m_tray->SetPopupMenu(PopupMenu1);
}

void TForm1::createTimers() {
  Timer1 = new TFormTimer(100, false, this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  Timer3 = new TFormTimer(10000, true, this);
  Timer3->setObjectName(QStringLiteral("Timer3"));
  Timer4 = new TFormTimer(1000, false, this);
  Timer4->setObjectName(QStringLiteral("Timer4"));
  Timer5 = new TFormTimer(300, true, this);
  Timer5->setObjectName(QStringLiteral("Timer5"));
  Timerprickrorlig = new TFormTimer(100, true, this);
  Timerprickrorlig->setObjectName(QStringLiteral("Timerprickrorlig"));
}

void TForm1::connectHandlers() {
  connect(Timer1, &TFormTimer::Timer, this, &TForm1::Timer1Timer);
  connect(Timer3, &TFormTimer::Timer, this, &TForm1::Timer3Timer);
  connect(Timer4, &TFormTimer::Timer, this, &TForm1::Timer4Timer);
  connect(Timerprickrorlig, &TFormTimer::Timer, this, &TForm1::TimerprickrorligTimer);
  connect(Timer5, &TFormTimer::Timer, this, &TForm1::Timer5Timer);

  // Check boxes: programmatic ticks run the handlers too (toggled, not clicked).
  ConnectCheckBoxClick(Checkfiske, this, &TForm1::CheckfiskeClick);
  ConnectCheckBoxClick(Checksommar, this, &TForm1::ChecksommarClick);
  ConnectCheckBoxClick(Check05, this, &TForm1::Check05Click);
  ConnectCheckBoxClick(CheckStart, this, &TForm1::CheckStartClick);

  // Lists: user clicks and keyboard changes only, never program selections.
  auto list = [this](TFormListBox* L, void (TForm1::*Handler)(QObject*)) {
    connect(L, &TFormListBox::Click, this, [this, L, Handler] { (this->*Handler)(L); });
  };
  list(ListBox1, &TForm1::ListBox1Click);
  list(ListBox2, &TForm1::ListBox2Click);
  list(ListBox3, &TForm1::ListBox3Click);
  list(ListLat1, &TForm1::ListLat1Click);
  list(ListLong1, &TForm1::ListLong1Click);
  list(ListLat2, &TForm1::ListLat2Click);
  list(ListLong2, &TForm1::ListLong2Click);
  list(Listlatdeg, &TForm1::ListlatdegClick);
  list(Listlongdeg, &TForm1::ListlongdegClick);

  // The radio group's click: a change of the chosen item by the user.
  connect(m_radioGroup1Buttons, &QButtonGroup::idToggled, this, [this](int, bool Checked) {
    if (Checked && !m_settingRadioGroup1) RadioGroup1Click(RadioGroup1);
  });

  connect(map, &TFormImage::MouseMove, this, &TForm1::mapMouseMove);
  connect(map, &TFormImage::Click, this, [this] { mapClick(map); });

  // The image buttons' hit areas.
  using Handler = void (TForm1::*)(QObject*);
  auto button = [this](TMouseImage* Area, Handler Move, Handler Down, Handler Up, Handler Click) {
    if (Move) connect(Area, &TMouseImage::MouseMove, this, [this, Area, Move] { (this->*Move)(Area); });
    connect(Area, &TMouseImage::MouseDown, this, [this, Area, Down] { (this->*Down)(Area); });
    connect(Area, &TMouseImage::MouseUp, this, [this, Area, Up] { (this->*Up)(Area); });
    connect(Area, &TMouseImage::Click, this, [this, Area, Click] { (this->*Click)(Area); });
  };
  button(exitknapp, &TForm1::exitknappMouseMove, &TForm1::exitknappMouseDown, &TForm1::exitknappMouseUp,
         &TForm1::exitknappClick);
  button(saveknapp, &TForm1::saveknappMouseMove, &TForm1::saveknappMouseDown, &TForm1::saveknappMouseUp,
         &TForm1::saveknappClick);
  button(changeknapp, &TForm1::changeknappMouseMove, &TForm1::changeknappMouseDown,
         &TForm1::changeknappMouseUp, &TForm1::changeknappClick);
  button(helpknapp, &TForm1::helpknappMouseMove, &TForm1::helpknappMouseDown, &TForm1::helpknappMouseUp,
         &TForm1::helpknappClick);
  // The signs share CHANGE START OF WEEK's click, down and up, but not its move:
  // they never light the button.
  for (TMouseImage* sign : {Imagestrack2, Imagedstrack, Image30})
    button(sign, nullptr, &TForm1::changeknappMouseDown, &TForm1::changeknappMouseUp,
           &TForm1::changeknappClick);

  // The tray menu.
  connect(Open1, &QAction::triggered, this, [this] { Open1Click(Open1); });
  connect(Close1, &QAction::triggered, this, [this] { Close1Click(Close1); });
}

void TForm1::configureCalendar() {
  // The stored form's settings of the calendar: its size first, then the rest
  // through the setters in the order the form library applies them (each may
  // recompute); no handler is attached yet.
  VelCalendar->setGeometry(406, 104, Settings::kVelCalendarWidth, Settings::kVelCalendarHeight);
  Settings::ApplyProgramCalendarSettings(VelCalendar->Model());
}

void TForm1::connectCalendarEvents() {
  // Last, as a stored form attaches its events after the properties: attached
  // earlier, the settings above would already run CalendarChange.
  connect(VelCalendar, &VelCal::TVelCalendar::OnChange, this, [this] { CalendarChange(VelCalendar); });
  connect(VelCalendar, &VelCal::TVelCalendar::OnClick, this, [this] { Button1Click(VelCalendar); });
}

// ---- Start-up -------------------------------------------------------------------------

void TForm1::runStartupStep(const std::function<void()>& Step) {
  // A failing step shows its own text; the steps after it still run, so that the
  // timers start and the window works with what could be set up.
  try {
    Step();
  } catch (const std::exception& e) {
    m_messages->ShowMessage(QString::fromUtf8(e.what()));
  } catch (...) {
    m_messages->ShowMessage(QStringLiteral("Unknown error during start-up"));
  }
}

void TForm1::FormCreate(QObject*) {
  Settings::TStartupState plan;
  // 1.
  PointerFromMap = 0;
  StartupDone = 0;
  StartHiddenPending = 0;
  // 2. The settings lines; without a readable file the built-in defaults stay.
  runStartupStep([&] {
    if (!LoadSettings(Memospara, m_settingsPath)) m_messages->ShowMessage(QString::fromUtf8(kLoadError));
  });
  // What the lines mean, and which of them cannot be used as written.
  runStartupStep([&] {
    plan = Settings::StartupState(Memospara);
    for (const Settings::TLineFault& f : plan.Faults)
      qCWarning(lcSettings).noquote() << QString::fromStdString(Settings::DescribeFault(f));
  });
  // 3. The coordinate lists; a damaged line selects the list's fallback item.
  runStartupStep([&] {
    ListLat1->SetItemIndex(plan.Lists.ListLat1);
    ListLong1->SetItemIndex(plan.Lists.ListLong1);
    ListLat2->SetItemIndex(plan.Lists.ListLat2);
    ListLong2->SetItemIndex(plan.Lists.ListLong2);
  });
  // 4. Deliberately line 2 + line 4, not the zone list: with the built-in lines the
  // offset is 1 hour while the list shows UTC, until a box or the list recomputes it.
  runStartupStep([&] { TimeOffset = plan.TimeOffsetStep4; });
  // 5. Before the boxes: their handlers recompute the offset from the list.
  runStartupStep([&] { ListBox3->SetItemIndex(plan.ListBox3); });
  // 6.-9. A box whose tick changes runs its handler, as a user's click would.
  runStartupStep([&] { Checksommar->setChecked(plan.Checksommar); });
  runStartupStep([&] { Checkfiske->setChecked(plan.Checkfiske); });
  runStartupStep([&] { Check05->setChecked(plan.Check05); });
  runStartupStep([&] {
    CheckStart->setChecked(plan.CheckStart);
    if (plan.CheckStart) StartHiddenPending = 1;
  });
  // 10.
  runStartupStep([&] {
    VelCalendar->SetStartOfWeek(plan.StartOfWeekSunday ? VelCal::dowSunday : VelCal::dowMonday);
  });
  // 11.
  HiddenToTray = 0;
  // 12. Slots to pictures; the first animation starts at the new moon.
  runStartupStep([&] {
    SlotPicture.fill(nullptr);
    for (int slot = 1; slot <= Phase::kSlotCount; ++slot)
      SlotPicture[size_t(slot)] = MoonImages[size_t(Phase::SlotPictureNumber(slot))];
    ShownSlot = 1;
    hideAllSlotPictures();
  });
  // 13.
  runStartupStep([&] { Button1Click(this); });
  // 14. The place from the lists: marker, calendar, labels.
  runStartupStep([&] { ListLat1Click(this); });
  // 15.
  runStartupStep([&] {
    if (plan.RadioGroup1 == 1) {
      m_settingRadioGroup1 = true;
      RadioGroup1Items[1]->setChecked(true);
      m_settingRadioGroup1 = false;
      RadioGroup1Click(this);
    }
  });
  // 16.
  Timer4->Start();
}

void TForm1::Timer4Timer() {
  BlinkMarker();
  if (StartHiddenPending == 1) {
    StartHiddenPending = 0;
    Timer1->Start();
    Button2Click(Timer4);
  }
  if (StartupDone == 0) {
    StartupDone = 1;
    CalendarChange(Timer4);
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
  if (Event->type() == QEvent::WindowStateChange && HiddenToTray == 1 && !isMinimized() && !isHidden())
    HiddenToTray = 0;
}

void TForm1::FormClose() {
  // Closing ends the program. Nothing is saved here: only SAVE SETTINGS writes the file.
}

// ---- Settings --------------------------------------------------------------------------

void TForm1::ButtonSparaClick(QObject*) {
  if (SaveSettings(Memospara, m_settingsPath, *m_writer))
    m_messages->ShowMessage(QString::fromUtf8(kSaveDone));
  else
    m_messages->ShowMessage(QString::fromUtf8(kSaveError));
}

// ---- Phase display and picture -------------------------------------------------------

void TForm1::hideAllSlotPictures() {
  for (int n = 1; n <= Phase::kPictureCount; ++n)
    if (MoonImages[size_t(n)]) MoonImages[size_t(n)]->hide();
}

void TForm1::Button1Click(QObject*) {
  ++m_phaseDisplayRuns;
  hideAllSlotPictures();
  SelDay = std::uint16_t(VelCalendar->Day());
  SelMonth = std::uint16_t(VelCalendar->Month());
  SelYear = std::uint16_t(VelCalendar->Year());
  PhaseDate = {SelDay, SelMonth, SelYear};

  ManFasVarde->setText(utf8(Phase::MoonPercentageText(VelCalendar->MoonFraction())));
  mandistans->setText(utf8(Phase::MoonDistanceKmText(VelCalendar->MoonDistanceKm())));
  mandistmiles->setText(utf8(Phase::MoonDistanceMilesText(VelCalendar->MoonDistanceKm())));

  // Only the display at start-up finds the year list without a selection: it brings
  // both lists to the calendar's date (without their click handlers).
  bool listsSynchronised = false;
  if (ListBox1->ItemIndex() < 0) {
    listsSynchronised = true;
    ListBox1->SetItemIndex(DateLists::YearListSyncIndex(SelYear));
    ListBox2->SetItemIndex(DateLists::MonthListSyncIndex(SelMonth));
  }

  Phase::DayMarks marks{};
  for (int d = 1; d <= 31; ++d) marks[size_t(d)] = VelCalendar->Model().IsMarked(d);
  const Phase::MonthScanResult scan =
      Phase::MonthScan(SelYear, SelMonth, SelDay, marks, Checkfiske->isChecked());
  newmoon->setText(utf8(scan.newMoon.text));
  firstq->setText(utf8(scan.firstQuarter.text));
  fullmoon->setText(utf8(scan.fullMoon.text));
  lastq->setText(utf8(scan.lastQuarter.text));
  for (int d = 1; d <= scan.scannedDays; ++d) VelCalendar->SetMark(d, scan.marks[size_t(d)]);

  TargetSlot = scan.targetSlot;
  if (listsSynchronised || HiddenToTray == 1) SetTrayIconForTargetSlot();
  if (StartHiddenPending == 0) Timer1->Start();
}

void TForm1::CheckfiskeClick(QObject* Sender) {
  Settings::WriteCheckfiskeLine(Memospara, Checkfiske->isChecked());
  if (StartupDone == 1) CalendarChange(Sender);
}

void TForm1::Timer1Timer() {
  hideAllSlotPictures();
  const Phase::AnimationStep step = Phase::Timer1Step(ShownSlot, TargetSlot);
  ShownSlot = step.shownSlot;
  if (QLabel* picture = SlotPicture[size_t(ShownSlot)]) picture->show();
  if (step.arrived) {
    Timer1->Stop();
    if (HiddenToTray == 1) hideToTray();
  }
}

void TForm1::SetTrayIconForTargetSlot() { m_tray->ShowPhaseIcon(Phase::SlotTrayIconNumber(TargetSlot)); }

// ---- Hiding to the tray ---------------------------------------------------------------

void TForm1::Button2Click(QObject*) {
  HiddenToTray = 1;
  hideToTray();
}

void TForm1::hideToTray() {
  if (m_tray->SystemTrayAvailable()) {
    m_tray->HideMainWindow();
    return;
  }
  // Without a notification area there is no icon to open the window from: hidden,
  // it would be lost to the user (the program running on, unseen). Minimised it
  // stays on the taskbar, and bringing it back counts as "Open" (changeEvent).
  if (!m_noTrayNoted) {
    m_noTrayNoted = true;
    qCWarning(lcTray) << "The desktop has no notification area: the window is minimised to the taskbar"
                         " instead of hidden to the tray.";
  }
  showMinimized();
}

void TForm1::CheckStartClick(QObject*) { Settings::WriteCheckStartLine(Memospara, CheckStart->isChecked()); }

void TForm1::Open1Click(QObject*) {
  m_tray->HideMainWindow();
  m_tray->ShowMainWindow();
  setWindowState(windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
  raise();
  activateWindow();
  HiddenToTray = 0;
}

void TForm1::Close1Click(QObject*) { close(); }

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

void TForm1::exitknappMouseMove(QObject*) { imageButtonMove(exitimg, exitimg2); }
void TForm1::exitknappMouseDown(QObject*) { imageButtonDown(exitimg); }
void TForm1::exitknappMouseUp(QObject*) { imageButtonUp(exitimg); }
void TForm1::exitknappClick(QObject* Sender) { Button3Click(Sender); }

void TForm1::saveknappMouseMove(QObject*) { imageButtonMove(saveimg, saveimg2); }
void TForm1::saveknappMouseDown(QObject*) { imageButtonDown(saveimg); }
void TForm1::saveknappMouseUp(QObject*) { imageButtonUp(saveimg); }
void TForm1::saveknappClick(QObject* Sender) { ButtonSparaClick(Sender); }

void TForm1::changeknappMouseMove(QObject*) { imageButtonMove(changeimg, changeimg2); }
void TForm1::changeknappMouseDown(QObject*) { imageButtonDown(changeimg); }
void TForm1::changeknappMouseUp(QObject*) { imageButtonUp(changeimg); }
void TForm1::changeknappClick(QObject* Sender) { ButtonweekClick(Sender); }

void TForm1::helpknappMouseMove(QObject*) { imageButtonMove(Helpimg, helpimg2); }
void TForm1::helpknappMouseDown(QObject*) { imageButtonDown(Helpimg); }
void TForm1::helpknappMouseUp(QObject*) { imageButtonUp(Helpimg); }
void TForm1::helpknappClick(QObject* Sender) { ButtonHelpknappClick(Sender); }

void TForm1::Timer5Timer() {
  for (QLabel* highlight : {exitimg2, saveimg2, changeimg2, helpimg2}) highlight->hide();
}

void TForm1::Button3Click(QObject*) { close(); }

void TForm1::ButtonweekClick(QObject*) {
  // The calendar lays its month out anew; the line reaches the file with the next save.
  if (VelCalendar->StartOfWeek() == VelCal::dowMonday) {
    VelCalendar->SetStartOfWeek(VelCal::dowSunday);
    Memospara.SetLine(Settings::kLineStartOfWeek, "0");
  } else {
    VelCalendar->SetStartOfWeek(VelCal::dowMonday);
    Memospara.SetLine(Settings::kLineStartOfWeek, "1");
  }
}

void TForm1::ButtonHelpknappClick(QObject*) { PanelHelp->setVisible(PanelHelp->isHidden()); }

// ---- Map -------------------------------------------------------------------------------

void TForm1::mapMouseMove(int X, int Y) {
  PointerFromMap = 1;
  for (QLabel* w : {vansterhoger1, vansterhoger2, uppner1, uppner2, latlongmap}) w->show();
  Timer3->Start();  // a running hide period goes on
  const Location::TPointer p = Location::PointerFromMapPixel(X, Y);
  PointerLat = p.PointerLat;
  PointerLong = p.PointerLong;
  const Location::TCrosshair c = Location::CrosshairAt(X, Y);
  vansterhoger1->move(0, c.vansterhoger1Top);
  vansterhoger2->move(0, c.vansterhoger2Top);
  uppner1->move(c.uppner1Left, 0);
  uppner2->move(c.uppner2Left, 0);
  latlongmap->setText(utf8(Location::MapReadout(p)));
  latlongmap->adjustSize();
}

void TForm1::Timer3Timer() {
  for (QLabel* w : {vansterhoger1, vansterhoger2, uppner1, uppner2, latlongmap}) w->hide();
  Timer3->Stop();
}

Location::TPlaceIndices TForm1::placeIndices() const {
  auto sel = [](const TFormListBox* L) -> std::optional<int> {
    const int i = L->ItemIndex();
    return i < 0 ? std::nullopt : std::optional<int>(i);
  };
  return Location::ResolvePlaceIndices(sel(ListLat1), sel(ListLong1), sel(ListLat2), sel(ListLong2));
}

Location::TMarkerRect TForm1::markerRect() const {
  return {prick->x(), prick->y(), prick->width(), prick->height()};
}

Location::TMarkerDots TForm1::markerDots() const {
  Location::TMarkerDots d;
  d.prickvanstLeft = prickvanst->x();
  d.prickvanstTop = prickvanst->y();
  d.prickhogerLeft = prickhoger->x();
  d.prickhogerTop = prickhoger->y();
  d.prickuppLeft = prickupp->x();
  d.prickuppTop = prickupp->y();
  d.pricknerLeft = prickner->x();
  d.pricknerTop = prickner->y();
  return d;
}

void TForm1::applyMarkerDots(const Location::TMarkerDots& Dots) {
  prickvanst->move(Dots.prickvanstLeft, Dots.prickvanstTop);
  prickhoger->move(Dots.prickhogerLeft, Dots.prickhogerTop);
  prickupp->move(Dots.prickuppLeft, Dots.prickuppTop);
  prickner->move(Dots.pricknerLeft, Dots.pricknerTop);
}

void TForm1::mapClick(QObject*) {
  const Location::TMapClick r =
      Location::MapClick({PointerLat, PointerLong}, PointerFromMap != 0, placeIndices());
  // 1. The lists follow the pointer (a map point) or keep their selection; a list
  // left without one by a damaged settings line gets its fallback item.
  auto select = [](TFormListBox* L, int Index) {
    if (L->ItemIndex() != Index) L->SetItemIndex(Index);
  };
  select(ListLat1, r.Lists.ListLat1);
  select(ListLong1, r.Lists.ListLong1);
  select(ListLat2, r.Lists.ListLat2);
  select(ListLong2, r.Lists.ListLong2);
  // The map's top row (90°N) has no list item: the place becomes 89°N and the
  // pointer with it, so lists, marker and calendar name one place.
  PointerLat = r.Pointer.PointerLat;
  PointerLong = r.Pointer.PointerLong;
  // 2.
  Settings::WritePlaceLines(Memospara, r.Lists);
  // 3. The marker and its dots; it shows at once and stays for a full second.
  prick->setGeometry(r.Marker.Left, r.Marker.Top, r.Marker.Width, r.Marker.Height);
  Location::TMarkerDots dots = markerDots();
  Location::PlaceDotsAtStart(dots, r.Marker);
  applyMarkerDots(dots);
  prick->show();
  Timer4->SetInterval(1000);
  // 4. The calendar recomputes with offset 0 on each; the times follow below.
  VelCalendar->SetLatitude(r.Place.Latitude);
  VelCalendar->SetLongitude(r.Place.Longitude);
  // 5.
  ShowCoordinates();
  // 6. The phase display is not run.
  VelCalendar->Recalculate(TimeOffset);
  ShowRiseSetTimes();
}

void TForm1::BlinkMarker() {
  // On for one second, off for two. isHidden: the window itself may be hidden.
  if (!prick->isHidden()) {
    prick->hide();
    Timer4->SetInterval(2000);
  } else {
    prick->show();
    Timer4->SetInterval(1000);
    Location::TMarkerDots dots = markerDots();
    Location::PlaceDotsAtStart(dots, markerRect());
    applyMarkerDots(dots);
  }
}

void TForm1::TimerprickrorligTimer() {
  Location::TMarkerDots dots = markerDots();
  Location::TimerprickrorligTimer(dots, markerRect());
  applyMarkerDots(dots);
}

// ---- Coordinate lists -----------------------------------------------------------------

void TForm1::SetPlaceFromLists() {
  const Location::TPlaceIndices i = placeIndices();
  const Location::TPointer p = Location::SetPlaceFromLists(i.ListLat1, i.ListLong1);
  PointerLat = p.PointerLat;
  PointerLong = p.PointerLong;
}

void TForm1::ShowCoordinates() {
  const Location::TCoordinateLabels l = Location::ShowCoordinates(placeIndices());
  latlongdec->setText(utf8(l.latlongdec));
  Listlatdeg->SetItemIndex(l.Listlatdeg);
  latlongdeg->setText(utf8(l.latlongdeg));
  Listlongdeg->SetItemIndex(l.Listlongdeg);
}

void TForm1::ListLat1Click(QObject* Sender) {
  PointerFromMap = 0;
  SetPlaceFromLists();
  mapClick(Sender);
}

void TForm1::ListLong1Click(QObject* Sender) { ListLat1Click(Sender); }
void TForm1::ListLat2Click(QObject* Sender) { ListLat1Click(Sender); }
void TForm1::ListLong2Click(QObject* Sender) { ListLat1Click(Sender); }

void TForm1::ListlatdegClick(QObject* Sender) {
  ListLat2->SetItemIndex(Location::HundredthsFromMinutes(Listlatdeg->ItemIndex()));
  ListLat2Click(Sender);
}

void TForm1::ListlongdegClick(QObject* Sender) {
  ListLong2->SetItemIndex(Location::HundredthsFromMinutes(Listlongdeg->ItemIndex()));
  ListLong2Click(Sender);
}

void TForm1::RadioGroup1Click(QObject*) {
  const int index = m_radioGroup1Buttons->checkedId() < 0 ? 0 : m_radioGroup1Buttons->checkedId();
  const Location::TCoordinateDisplay d = Location::RadioGroup1Display(index);
  Listlatdeg->setVisible(d.MinuteListsShown);
  Listlongdeg->setVisible(d.MinuteListsShown);
  setTextColour(latlongdec, rgb(d.DecimalColour));
  setTextColour(Labeldec, rgb(d.DecimalColour));
  setTextColour(latlongdeg, rgb(d.DegreesColour));
  setTextColour(Labeldeg, rgb(d.DegreesColour));
  Settings::WriteRadioGroup1Line(Memospara, index);
}

// ---- Time zone ---------------------------------------------------------------------------

void TForm1::ListBox3Click(QObject* Sender) {
  TimeOffset = Settings::ListBox3Click(Memospara, ListBox3->ItemIndex());
  VelCalendar->Recalculate(TimeOffset);
  if (StartupDone == 1) CalendarChange(Sender);
}

void TForm1::ChecksommarClick(QObject* Sender) {
  // The summer hour enters the offset through line 4, which the rule writes first.
  Settings::ChecksommarClick(Memospara, Checksommar->isChecked(), ListBox3->ItemIndex());
  ListBox3Click(Sender);
}

void TForm1::Check05Click(QObject* Sender) {
  Settings::Check05Click(Memospara, Check05->isChecked(), ListBox3->ItemIndex());
  ListBox3Click(Sender);
}

// ---- Dates and the six times ---------------------------------------------------------

void TForm1::ShowRiseSetTimes() {
  const QLocale locale;
  const QString format = LongTimeFormatWithoutZone();
  const Location::TTimeFormatter toText = [&](const Location::TClockTime& T) {
    return locale.toString(QTime(T.Hour, T.Minute, T.Second), format).toStdString();
  };
  Location::TDayTimes t;
  t.MoonRise = VelCalendar->MoonRiseTime();
  t.MoonTransit = VelCalendar->MoonTransitTime();
  t.MoonSet = VelCalendar->MoonSetTime();
  t.SunRise = VelCalendar->SunRiseTime();
  t.SunTransit = VelCalendar->SunTransitTime();
  t.SunSet = VelCalendar->SunSetTime();
  // Equal rise and set texts mean the body neither rises nor sets: dashes.
  const Location::TRiseSetLabels l = Location::ShowRiseSetTimes(t, toText);
  uppgang->setText(utf8(l.uppgang));
  nedgang->setText(utf8(l.nedgang));
  hogstupp->setText(utf8(l.hogstupp));
  soluppgang->setText(utf8(l.soluppgang));
  solnedgang->setText(utf8(l.solnedgang));
  solhogstupp->setText(utf8(l.solhogstupp));
}

void TForm1::CalendarChange(QObject* Sender) {
  // The calendar's own setters computed with offset 0: bring the offset back first.
  VelCalendar->Recalculate(TimeOffset);
  bool isNumber = false;
  int m = ListBox2->SelectedText().toInt(&isNumber);
  if (!isNumber) m = 0;  // no month chosen yet (only before the first phase display)
  if (m_calendarChangeRuns.size() >= 4096)  // a diagnosis record, not a log: keep it small
    m_calendarChangeRuns.erase(m_calendarChangeRuns.begin(), m_calendarChangeRuns.begin() + 2048);
  m_calendarChangeRuns.push_back({VelCalendar->Year(), VelCalendar->Month(), VelCalendar->Day(), false});
  const size_t run = m_calendarChangeRuns.size() - 1;
  try {
    ShowRiseSetTimes();
    if (m == VelCalendar->Month()) {
      m_calendarChangeRuns[run].PhaseDisplay = true;
      Button1Click(Sender);
    }
  } catch (...) {
    m_messages->ShowMessage(QString::fromUtf8(kDayError));
  }
}

void TForm1::ListBox1Click(QObject* Sender) {
  try {
    bool isNumber = false;
    const int y = ListBox1->SelectedText().toInt(&isNumber);
    if (!isNumber) throw std::runtime_error("no year chosen");
    // A new year fires OnChange: CalendarChange has run once when this returns.
    VelCalendar->SetYear(y);
    if (StartupDone == 1) CalendarChange(Sender);
  } catch (...) {
    m_messages->ShowMessage(QString::fromUtf8(kDayError));
  }
}

void TForm1::ListBox2Click(QObject* Sender) {
  bool isNumber = false;
  const int m = ListBox2->SelectedText().toInt(&isNumber);
  if (!isNumber) return;  // a click always leaves a month chosen
  try {
    // Each assignment fires OnChange at once: after Day := 30 the calendar still
    // shows the old month while the list shows m, so that nested CalendarChange
    // fills the times without the phase display; after Month := m both agree.
    if (VelCalendar->Day() > 30 && (m == 4 || m == 6 || m == 9 || m == 11)) {
      VelCalendar->SetDay(30);
      VelCalendar->SetMonth(m);
    }
    // The 28th also in leap years: the choice is kept as it always was.
    if (VelCalendar->Day() > 28 && m == 2) {
      VelCalendar->SetDay(28);
      VelCalendar->SetMonth(m);
    }
    VelCalendar->SetMonth(m);
    if (StartupDone == 1) CalendarChange(Sender);
  } catch (...) {
    m_messages->ShowMessage(QString::fromUtf8(kDayError));
  }
}

}  // namespace Orvana
