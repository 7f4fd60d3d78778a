/*
 * Runs a window with three tabs, the day's figures, the month's moon calendar and the year's sky
 * events, and copies, prints or exports them. SetInput stores the place, zone and day that the
 * rest works from. The day is made at once; month and year are made when their tab is shown and
 * kept under a key of their inputs. The year's events come from the command line tool's code as
 * JSON text. Copying and printing read the filled widgets, while export runs the tool's code
 * again. Choosing a day only emits DateChosen; the views move with the next SetInput.
 */
#include "AlmanacWindow.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QTime>
#include <QToolBar>
#include <QVBoxLayout>

#include <nlohmann/json.hpp>

#include <cmath>
#include <sstream>

#include "AlmanacChart.h"
#include "AlmanacMonth.h"
#include "DayCurves.h"
#include "DayView.h"
#include "Events.h"
#include "Range.h"
#include "SkyReport.h"
#include "Solunar.h"
#include "TimeZoneList.h"
#include "orvana4Unit.h"

namespace Orvana {
namespace {

// The saved look names a tab by these keys, matched by position, so their order must be the order
// in which the constructor adds the tabs. tabShown, TabText and PrintTo depend on the same
// positions 0, 1 and 2.
constexpr const char* kTabKeys[] = {"day", "month", "year"};

QString fromUtf8(const std::string& Text) {
  return QString::fromUtf8(Text.data(), qsizetype(Text.size()));
}

QString clockText(TDateTime Local) {
  const Location::TClockTime t = Location::TimeOfDay(Local);
  return QLocale().toString(QTime(t.Hour, t.Minute, t.Second), LongTimeFormatWithoutZone());
}
QString clockText(const VelCal::TLocalInstant& At) { return clockText(At.Local()); }

QString dateTimeText(const VelCal::TLocalInstant& At) {
  const TDateTime local = At.Local();
  int y = 0, m = 0, d = 0;
  // The whole part of a date-time is its day and the fraction its time: 45000.75 is day 45000 at
  // 18:00, so the floor leaves the day alone.
  DateCore::DecodeDate(std::floor(double(local)), y, m, d);
  return QStringLiteral("%1 %2").arg(QLocale().toString(QDate(y, m, d), QLocale::ShortFormat),
                                     clockText(local));
}

/// A clock time to the minute in the locale's short format without its seconds.
QString shortClockText(const Location::TClockTime& T) {
  QString format = QLocale().timeFormat(QLocale::ShortFormat);
  // The seconds go together with the separator before them: "HH:mm:ss" becomes "HH:mm", and
  // "h:mm:ss AP" keeps its AM/PM mark. The seconds held in T are left out, not rounded into the
  // minute.
  format.remove(QRegularExpression(QStringLiteral("[:.]ss?")));
  return QLocale().toString(QTime(T.Hour, T.Minute), format);
}

QString degrees(Real Value) { return QLocale().toString(double(Value), 'f', 1) + QChar(0x00B0); }

// Joins the spans as "start – end" with commas. No spans give an empty text, so the callers test
// for that first and write a dash themselves.
QString spansText(const std::vector<VelCal::TLocalSpan>& Spans) {
  QStringList parts;
  for (const VelCal::TLocalSpan& s : Spans)
    parts << clockText(s.Start) + QStringLiteral(" \u2013 ") + clockText(s.End);
  return parts.join(QStringLiteral(", "));
}

/// "2 d 14 h" from a span in days (at least "0 h").
QString countdownText(double Days) {
  // 2.6 days are 62.4 hours, rounded to 62 and shown as "2 d 14 h". A moment already past gives "0
  // h", and below 24 hours the days are left out.
  const long long hours = std::max(0LL, std::llround(Days * 24));
  if (hours >= 24)
    return QCoreApplication::translate("Orvana::TAlmanac", "%1 d %2 h")
        .arg(hours / 24)
        .arg(hours % 24);
  return QCoreApplication::translate("Orvana::TAlmanac", "%1 h").arg(hours);
}

/// "139° SE" with the compass point in the user's language (the catalogues hold the
/// points under Orvana::Compass).
QString compassText(Real Azimuth) {
  QString text = fromUtf8(VelCal::AzimuthText(Azimuth));
  // Only the part after the last space is looked up: "139° SE" is split into "139° " and "SE". A
  // point without a translation comes back as it was.
  const qsizetype space = text.lastIndexOf(QLatin1Char(' '));
  if (space < 0) return text;
  const QByteArray point = text.mid(space + 1).toLatin1();
  return text.left(space + 1) + QCoreApplication::translate("Orvana::Compass", point.constData());
}

/// "Next full moon" (whole captions: German keeps its nouns capitalised).
QString nextPhaseCaption(Precise::TPhaseKind Kind) {
  switch (Kind) {
    case Precise::TPhaseKind::NewMoon:
      return QCoreApplication::translate("Orvana::TAlmanac", "Next new moon");
    case Precise::TPhaseKind::FirstQuarter:
      return QCoreApplication::translate("Orvana::TAlmanac", "Next first quarter");
    case Precise::TPhaseKind::FullMoon:
      return QCoreApplication::translate("Orvana::TAlmanac", "Next full moon");
    // The last quarter has no case of its own, so it shares this label with any value outside the
    // four kinds.
    default: return QCoreApplication::translate("Orvana::TAlmanac", "Next last quarter");
  }
}

QString phaseKindText(Precise::TPhaseKind Kind) {
  switch (Kind) {
    case Precise::TPhaseKind::NewMoon:
      return QCoreApplication::translate("Orvana::TAlmanac", "New moon");
    case Precise::TPhaseKind::FirstQuarter:
      return QCoreApplication::translate("Orvana::TAlmanac", "First quarter");
    case Precise::TPhaseKind::FullMoon:
      return QCoreApplication::translate("Orvana::TAlmanac", "Full moon");
    default: return QCoreApplication::translate("Orvana::TAlmanac", "Last quarter");
  }
}

QString phaseNameText(Precise::TPhaseName Name) {
  using N = Precise::TPhaseName;
  // The lookup happens at run time on a variable, which the translation extractor cannot read.
  // QT_TRANSLATE_NOOP round each literal is what gets the words into the catalogues, and its
  // context must equal the one used here or the lookup finds nothing.
  const auto t = [](const char* S) { return QCoreApplication::translate("Orvana::TAlmanac", S); };
  switch (Name) {
    case N::NewMoon: return t(QT_TRANSLATE_NOOP("Orvana::TAlmanac", "new moon"));
    case N::WaxingCrescent: return t(QT_TRANSLATE_NOOP("Orvana::TAlmanac", "waxing crescent"));
    case N::FirstQuarter: return t(QT_TRANSLATE_NOOP("Orvana::TAlmanac", "first quarter"));
    case N::WaxingGibbous: return t(QT_TRANSLATE_NOOP("Orvana::TAlmanac", "waxing gibbous"));
    case N::FullMoon: return t(QT_TRANSLATE_NOOP("Orvana::TAlmanac", "full moon"));
    case N::WaningGibbous: return t(QT_TRANSLATE_NOOP("Orvana::TAlmanac", "waning gibbous"));
    case N::LastQuarter: return t(QT_TRANSLATE_NOOP("Orvana::TAlmanac", "last quarter"));
    default: return t(QT_TRANSLATE_NOOP("Orvana::TAlmanac", "waning crescent"));
  }
}

QString ratingText(int Rating) {
  const auto t = [](const char* S) { return QCoreApplication::translate("Orvana::TAlmanac", S); };
  switch (Rating) {
    case 1: return t(QT_TRANSLATE_NOOP("Orvana::TAlmanac", "good"));
    case 2: return t(QT_TRANSLATE_NOOP("Orvana::TAlmanac", "better"));
    case 3: return t(QT_TRANSLATE_NOOP("Orvana::TAlmanac", "best"));
    // A rating of 0 lands here, as does any number outside 1..3.
    default: return t(QT_TRANSLATE_NOOP("Orvana::TAlmanac", "average"));
  }
}

/// The reason an event of the day is missing, after "—".
QString missingText(bool IsSun, Precise::TAllDay AllDay, bool Failed) {
  const auto t = [](const char* S) { return QCoreApplication::translate("Orvana::TAlmanac", S); };
  QString why;
  // Failure is tested first, so a day that could not be computed is not described as up or down
  // all day. The last branch is the ordinary case of an event that misses this local day: the moon
  // rises some 50 minutes later from day to day, so now and then a day passes without a moonrise.
  if (Failed)
    why = t(QT_TRANSLATE_NOOP("Orvana::TAlmanac", "not computed for this day"));
  else if (AllDay == Precise::TAllDay::Up)
    why = IsSun ? t(QT_TRANSLATE_NOOP("Orvana::TAlmanac", "the sun stays up all day"))
                : t(QT_TRANSLATE_NOOP("Orvana::TAlmanac", "the moon stays up all day"));
  else if (AllDay == Precise::TAllDay::Down)
    why =
        IsSun
            ? t(QT_TRANSLATE_NOOP("Orvana::TAlmanac", "the sun stays below the horizon all day"))
            : t(QT_TRANSLATE_NOOP("Orvana::TAlmanac", "the moon stays below the horizon all day"));
  else
    why = t(QT_TRANSLATE_NOOP("Orvana::TAlmanac", "none on this local day"));
  return QStringLiteral("\u2014 (%1)").arg(why);
}

QString eventKindText(const std::string& Type) {
  // The keys are compared exactly as the events' JSON spells them. A key not listed is shown as it
  // came, so a new kind of event still gets a row with some text.
  const auto t = [](const char* S) { return QCoreApplication::translate("Orvana::TAlmanac", S); };
  if (Type == "new_moon") return t(QT_TRANSLATE_NOOP("Orvana::TAlmanac", "New moon"));
  if (Type == "first_quarter") return t(QT_TRANSLATE_NOOP("Orvana::TAlmanac", "First quarter"));
  if (Type == "full_moon") return t(QT_TRANSLATE_NOOP("Orvana::TAlmanac", "Full moon"));
  if (Type == "last_quarter") return t(QT_TRANSLATE_NOOP("Orvana::TAlmanac", "Last quarter"));
  if (Type == "perigee") return t(QT_TRANSLATE_NOOP("Orvana::TAlmanac", "Perigee"));
  if (Type == "apogee") return t(QT_TRANSLATE_NOOP("Orvana::TAlmanac", "Apogee"));
  if (Type == "march_equinox") return t(QT_TRANSLATE_NOOP("Orvana::TAlmanac", "March equinox"));
  if (Type == "june_solstice") return t(QT_TRANSLATE_NOOP("Orvana::TAlmanac", "June solstice"));
  if (Type == "september_equinox")
    return t(QT_TRANSLATE_NOOP("Orvana::TAlmanac", "September equinox"));
  if (Type == "december_solstice")
    return t(QT_TRANSLATE_NOOP("Orvana::TAlmanac", "December solstice"));
  if (Type == "lunar_eclipse") return t(QT_TRANSLATE_NOOP("Orvana::TAlmanac", "Lunar eclipse"));
  if (Type == "solar_eclipse") return t(QT_TRANSLATE_NOOP("Orvana::TAlmanac", "Solar eclipse"));
  // Another kind the events verb may name: its words as they are.
  if (Type.find("eclipse") != std::string::npos)
    return fromUtf8(Type).replace(QLatin1Char('_'), QLatin1Char(' '));
  return fromUtf8(Type);
}

/// An eclipse's kind word from the events' key ("total", "annular", ...), in the
/// words the main window's phase notes use for it.
QString eclipseKindText(const std::string& Kind) {
  const auto t = [](const char* S) {
    return QCoreApplication::translate("Orvana::EclipseKind", S);
  };
  if (Kind == "total") return t(QT_TRANSLATE_NOOP("Orvana::EclipseKind", "total"));
  if (Kind == "annular") return t(QT_TRANSLATE_NOOP("Orvana::EclipseKind", "annular"));
  if (Kind == "hybrid") return t(QT_TRANSLATE_NOOP("Orvana::EclipseKind", "hybrid"));
  if (Kind == "partial") return t(QT_TRANSLATE_NOOP("Orvana::EclipseKind", "partial"));
  if (Kind == "penumbral") return t(QT_TRANSLATE_NOOP("Orvana::EclipseKind", "penumbral"));
  // A kind that is not listed, or the empty text a missing field gives, is passed through
  // untranslated.
  return fromUtf8(Kind);
}

/// A local date-time value of the events' JSON (days since 1899-12-30, local) as a
/// clock time to the minute; "—" for null.
QString eventClock(const nlohmann::json& Serial) {
  if (!Serial.is_number()) return QStringLiteral("\u2014");
  return shortClockText(Location::TimeOfDay(TDateTime(Serial.get<double>())));
}

// Anything but a number becomes a dash, so callers can hand over a missing field as a null value
// without testing it first.
QString number(const nlohmann::json& V, int Decimals) {
  return V.is_number() ? QLocale().toString(V.get<double>(), 'f', Decimals)
                       : QStringLiteral("\u2014");
}

/// "65.22° N, 25.16° W" from north- and EAST-positive degrees.
QString placeText(double Lat, double LonEast) {
  // The sign picks the letter and the figure is written without it; zero counts as north and east.
  // East is positive here, the opposite of the longitude in TAlmanacInput.
  const auto t = [](const char* S) { return QCoreApplication::translate("Orvana::TAlmanac", S); };
  return QStringLiteral("%1%2, %3%4")
      .arg(QLocale().toString(std::fabs(Lat), 'f', 2), Lat >= 0 ? t("\u00B0 N") : t("\u00B0 S"),
           QLocale().toString(std::fabs(LonEast), 'f', 2),
           LonEast >= 0 ? t("\u00B0 E") : t("\u00B0 W"));
}

/// Whether an eclipse of the events' JSON is seen at the place, and its short
/// summary for the events table ("total; seen here").
bool eclipseSeen(const nlohmann::json& E) {
  // A lunar eclipse carries the flag at its top level, a solar one inside its "local" object. When
  // that object is absent or null the eclipse counts as not seen.
  if (E.value("type", "") == "lunar_eclipse") return E.value("seen", false);
  const auto local = E.find("local");
  return local != E.end() && local->is_object() && local->value("seen", false);
}

QString eclipseSummary(const nlohmann::json& E) {
  const auto t = [](const char* S) { return QCoreApplication::translate("Orvana::TAlmanac", S); };
  return QStringLiteral("%1; %2").arg(
      eclipseKindText(E.value("kind", "")),
      eclipseSeen(E) ? t(QT_TRANSLATE_NOOP("Orvana::TAlmanac", "seen here"))
                     : t(QT_TRANSLATE_NOOP("Orvana::TAlmanac", "not seen here")));
}

/// An eclipse's details, each a caption and a value: its kind, the greatest eclipse,
/// whether it is seen here and the local circumstances.
std::vector<std::pair<QString, QString>> eclipseDetails(const nlohmann::json& E) {
  // Each path returns the same four captions in the same order: kind, greatest eclipse, seen here,
  // local circumstances. Lunar and solar eclipses share the first two steps and then part, the
  // lunar one returning early.
  const auto t = [](const char* S) { return QCoreApplication::translate("Orvana::TAlmanac", S); };
  std::vector<std::pair<QString, QString>> rows;
  const bool lunar = E.value("type", "") == "lunar_eclipse";
  rows.emplace_back(t(QT_TRANSLATE_NOOP("Orvana::TAlmanac", "Kind")),
                    eclipseKindText(E.value("kind", "")));
  // The clock comes from the local serial number in "time" and the date from the first ten
  // characters of "iso", its yyyy-MM-dd part.
  const QString greatest = eventClock(E.value("time", nlohmann::json()));
  const QDate day = QDate::fromString(fromUtf8(E.value("iso", "")).left(10), Qt::ISODate);
  const QString when =
      QStringLiteral("%1 %2").arg(QLocale().toString(day, QLocale::ShortFormat), greatest);
  // The greatest eclipse is described in one of three ways: a lunar one by its umbral magnitude, a
  // solar one with a latitude by the place on the earth, and any other solar one by its magnitude.
  if (lunar) {
    rows.emplace_back(t(QT_TRANSLATE_NOOP("Orvana::TAlmanac", "Greatest eclipse")),
                      t(QT_TRANSLATE_NOOP("Orvana::TAlmanac", "%1, umbral magnitude %2"))
                          .arg(when, number(E.value("umbral_magnitude", nlohmann::json()), 3)));
  } else if (E.value("latitude", nlohmann::json()).is_number()) {
    rows.emplace_back(
        t(QT_TRANSLATE_NOOP("Orvana::TAlmanac", "Greatest eclipse")),
        t(QT_TRANSLATE_NOOP("Orvana::TAlmanac", "%1, at %2"))
            .arg(when, placeText(E["latitude"].get<double>(), E["longitude"].get<double>())));
  } else {
    rows.emplace_back(t(QT_TRANSLATE_NOOP("Orvana::TAlmanac", "Greatest eclipse")),
                      t(QT_TRANSLATE_NOOP("Orvana::TAlmanac", "%1, magnitude %2"))
                          .arg(when, number(E.value("magnitude", nlohmann::json()), 3)));
  }
  const QString seenCaption = t(QT_TRANSLATE_NOOP("Orvana::TAlmanac", "Seen here"));
  const QString localCaption = t(QT_TRANSLATE_NOOP("Orvana::TAlmanac", "Local circumstances"));
  if (lunar) {
    const bool seen = E.value("seen", false);
    rows.emplace_back(
        seenCaption,
        seen ? t(QT_TRANSLATE_NOOP("Orvana::TAlmanac", "yes"))
             : t(QT_TRANSLATE_NOOP("Orvana::TAlmanac", "no (the moon is below the horizon)")));
    const nlohmann::json contacts = E.value("contacts", nlohmann::json::object());
    QString local =
        t(QT_TRANSLATE_NOOP("Orvana::TAlmanac", "the moon at %1 at the greatest eclipse"))
            .arg(degrees(Real(E.value("moon_altitude_at_peak", 0.0))));
    // The penumbral contacts are written whether or not they have values, and a missing one shows
    // as a dash. The umbral and total stages below are added only when their first contact is a
    // number.
    local += QStringLiteral("; ") +
             t(QT_TRANSLATE_NOOP("Orvana::TAlmanac", "in the penumbra from %1 to %2"))
                 .arg(eventClock(contacts.value("p1", nlohmann::json())),
                      eventClock(contacts.value("p4", nlohmann::json())));
    // A moon that does not reach the umbra has no u1, so a penumbral eclipse ends its text with
    // the penumbra.
    if (contacts.value("u1", nlohmann::json()).is_number())
      local +=
          QStringLiteral("; ") +
          t(QT_TRANSLATE_NOOP("Orvana::TAlmanac", "in the umbra from %1 to %2"))
              .arg(eventClock(contacts["u1"]), eventClock(contacts.value("u4", nlohmann::json())));
    // A partial eclipse has u1 and u4 but no u2 and u3, so it gets no span of totality.
    if (contacts.value("u2", nlohmann::json()).is_number())
      local +=
          QStringLiteral("; ") +
          t(QT_TRANSLATE_NOOP("Orvana::TAlmanac", "total from %1 to %2"))
              .arg(eventClock(contacts["u2"]), eventClock(contacts.value("u3", nlohmann::json())));
    rows.emplace_back(localCaption, local);
    return rows;
  }
  // Without a "local" object there is nothing to say about the place: the answer is a plain no,
  // and the fourth row holds a dash so that the rows stay alike.
  const auto localIt = E.find("local");
  if (localIt == E.end() || !localIt->is_object()) {
    rows.emplace_back(
        seenCaption,
        t(QT_TRANSLATE_NOOP("Orvana::TAlmanac", "no (the moon's shadow misses this place)")));
    rows.emplace_back(localCaption, QStringLiteral("\u2014"));
    return rows;
  }
  const nlohmann::json& l = *localIt;
  rows.emplace_back(seenCaption,
                    l.value("seen", false)
                        ? t(QT_TRANSLATE_NOOP("Orvana::TAlmanac", "yes"))
                        : t(QT_TRANSLATE_NOOP("Orvana::TAlmanac", "no (the sun is down)")));
  // The obscuration is a fraction of the disc's area, so 0.873 is written as 87. All six texts go
  // into one arg call, which replaces the markers in a single pass; a text put in is not searched
  // for markers again. The bare percent sign has no digit after it and stays.
  QString local =
      t(QT_TRANSLATE_NOOP("Orvana::TAlmanac",
                          "%1 here, %2 % of the sun's area covered; from %3 to %4, greatest at "
                          "%5 with the sun at %6"))
          .arg(eclipseKindText(l.value("kind", "")),
               QLocale().toString(std::lround(l.value("obscuration", 0.0) * 100)),
               eventClock(l.value("begin", nlohmann::json())),
               eventClock(l.value("end", nlohmann::json())),
               eventClock(l.value("peak", nlohmann::json())),
               degrees(Real(l.value("sun_altitude_at_peak", 0.0))));
  // The central phase is added only when its beginning is a number, so a place with just a partial
  // view gets no such span.
  if (l.value("total_begin", nlohmann::json()).is_number())
    local +=
        QStringLiteral("; ") +
        t(QT_TRANSLATE_NOOP("Orvana::TAlmanac", "the central phase from %1 to %2"))
            .arg(eventClock(l["total_begin"]), eventClock(l.value("total_end", nlohmann::json())));
  rows.emplace_back(localCaption, local);
  return rows;
}

/// The tool's place and time arguments for the input.
template <typename Args>
void placeArgs(Args& A, const TAlmanacInput& In) {
  // The input counts longitude positive to the west and the tool positive to the east, hence the
  // changed sign: 25.16 in the input becomes "-25.1600".
  A.Lat = QString::number(double(In.Latitude), 'f', 4).toStdString();
  A.Lon = QString::number(-double(In.Longitude), 'f', 4).toStdString();
  // Just one of zone name and offset is filled in. The name comes first because a named zone knows
  // its clock changes, while an offset is one fixed number of hours.
  if (!In.ZoneName.empty())
    A.Tz = In.ZoneName;
  else
    A.Offset = QString::number(In.OffsetHours, 'f', 2).toStdString();
}

QDate dateOf(TDateTime Local) {
  int y = 0, m = 0, d = 0;
  DateCore::DecodeDate(std::floor(double(Local)), y, m, d);
  return {y, m, d};
}

}  // namespace

// Qt::Window makes this a window of its own even with a parent. The order matters: the desktop's
// font is set before the title copies it to make it bold, and createActions puts its toolbar into
// the layout that must already exist, between the title and the tabs.
TAlmanac::TAlmanac(QWidget* Parent) : QWidget(Parent, Qt::Window) {
  setObjectName(QStringLiteral("Almanac"));
  setWindowTitle(tr("Orvana \u2013 Almanac"));
  setAccessibleName(tr("Almanac"));
  followDesktopLook();
  auto* layout = new QVBoxLayout(this);
  m_title = new QLabel(this);
  m_title->setObjectName(QStringLiteral("AlmanacTitle"));
  m_title->setTextInteractionFlags(Qt::TextSelectableByMouse);
  QFont big = m_title->font();
  big.setBold(true);
  m_title->setFont(big);
  layout->addWidget(m_title);
  createActions();

  m_tabs = new QTabWidget(this);
  m_tabs->setObjectName(QStringLiteral("AlmanacTabs"));
  m_tabs->setAccessibleName(tr("Almanac views"));

  auto* dayPage = new QWidget(m_tabs);
  dayPage->setObjectName(QStringLiteral("AlmanacDayPage"));
  auto* dayLayout = new QVBoxLayout(dayPage);
  m_chart = new TAlmanacChart(dayPage);
  dayLayout->addWidget(m_chart, 3);
  m_dayTable = makeTable("AlmanacDayTable", {tr("Figure"), tr("Value")});
  m_dayTable->setAccessibleName(tr("The day's figures"));
  dayLayout->addWidget(m_dayTable, 4);
  m_tabs->addTab(dayPage, tr("&Day"));

  m_month = new TAlmanacMonth(m_tabs);
  m_tabs->addTab(m_month, tr("&Month"));

  // The Year tab: the events, and under them each eclipse's details.
  auto* yearPage = new QSplitter(Qt::Vertical, m_tabs);
  yearPage->setObjectName(QStringLiteral("AlmanacYearPage"));
  m_yearTable = makeTable("AlmanacYearTable", {tr("Date"), tr("Event"), tr("Details")});
  // makeTable gives its tables this window as parent, so the two tables of the Year tab are moved
  // to the splitter that shows them.
  m_yearTable->setParent(yearPage);
  m_yearTable->setAccessibleName(tr("The year's sky events"));
  m_yearTable->setSortingEnabled(true);
  yearPage->addWidget(m_yearTable);
  m_eclipseTable = makeTable("AlmanacEclipseTable", {tr("Eclipse"), tr("Details")});
  m_eclipseTable->setParent(yearPage);
  m_eclipseTable->setAccessibleName(tr("The year's eclipses"));
  yearPage->addWidget(m_eclipseTable);
  yearPage->setStretchFactor(0, 3);
  yearPage->setStretchFactor(1, 1);
  m_tabs->addTab(yearPage, tr("&Year"));
  layout->addWidget(m_tabs, 1);

  m_note = new QLabel(
      tr("Times of the local day; the main window shows the classic method unless Precise "
         "times is ticked"),
      this);
  m_note->setObjectName(QStringLiteral("AlmanacNote"));
  m_note->setWordWrap(true);
  layout->addWidget(m_note);

  connect(m_tabs, &QTabWidget::currentChanged, this, &TAlmanac::tabShown);
  connect(m_month, &TAlmanacMonth::DaySelected, this, &TAlmanac::DateChosen);
  // The date is stored with the item in the first column, so the row number is enough even after
  // the user has sorted the table by another column.
  connect(m_yearTable, &QTableWidget::cellActivated, this, [this](int Row, int) {
    const QTableWidgetItem* item = m_yearTable->item(Row, 0);
    if (item != nullptr) emit DateChosen(item->data(Qt::UserRole).toDate());
  });
  connect(m_yearTable, &QTableWidget::cellClicked, this, [this](int Row, int) {
    const QTableWidgetItem* item = m_yearTable->item(Row, 0);
    if (item != nullptr) emit DateChosen(item->data(Qt::UserRole).toDate());
  });
  // The starting size and tab are those of a default look. This may change the tab and so call
  // tabShown, which does nothing while there is no input.
  SetLook({});
}

TAlmanac::~TAlmanac() = default;

void TAlmanac::followDesktopLook() {
  // The desktop's, not the fixed main window's it would inherit as its child.
  setPalette(QApplication::palette());
  setFont(QApplication::font());
}

bool TAlmanac::event(QEvent* Event) {
  // The new palette and font are taken over here because followDesktopLook set them on this window
  // explicitly. Setting them sends this widget its own change events, not the application-wide
  // ones tested here, so this does not run in a circle.
  if (Event->type() == QEvent::ApplicationPaletteChange ||
      Event->type() == QEvent::ApplicationFontChange)
    followDesktopLook();
  return QWidget::event(Event);
}

void TAlmanac::createActions() {
  auto* bar = new QToolBar(this);
  bar->setObjectName(QStringLiteral("AlmanacToolBar"));
  bar->setAccessibleName(tr("Almanac actions"));
  bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
  // Each action is made the same way: an object name, a shortcut, a tooltip and a slot without
  // arguments. The tooltip drops the mnemonic mark, so "&Copy" reads "Copy" followed by its keys
  // in brackets.
  const auto add = [&](const char* Name, const QString& Text, const QKeySequence& Keys,
                       void (TAlmanac::*Slot)()) {
    auto* a = new QAction(Text, this);
    a->setObjectName(QString::fromLatin1(Name));
    a->setShortcut(Keys);
    a->setShortcutContext(Qt::WindowShortcut);
    a->setToolTip(QStringLiteral("%1 (%2)").arg(QString(Text).remove(QLatin1Char('&')),
                                                Keys.toString(QKeySequence::NativeText)));
    connect(a, &QAction::triggered, this, Slot);
    bar->addAction(a);
    // The action belongs to the window as well as to the toolbar, so its shortcut does not depend
    // on the toolbar being visible.
    addAction(a);
    return a;
  };
  add("AlmanacCopy", tr("&Copy"), QKeySequence::Copy, &TAlmanac::CopyToClipboard);
  add("AlmanacPrint", tr("&Print\u2026"), QKeySequence::Print, &TAlmanac::PrintWithDialog);
  add("AlmanacPdf", tr("Save as P&DF\u2026"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S),
      &TAlmanac::SaveAsPdfWithDialog);
  add("AlmanacExport", tr("&Export\u2026"), QKeySequence(Qt::CTRL | Qt::Key_E),
      &TAlmanac::ExportWithDialog);
  // Every tool button is a Tab stop, so the keyboard reaches each action.
  for (QWidget* w : bar->findChildren<QWidget*>())
    if (w->inherits("QToolButton")) w->setFocusPolicy(Qt::StrongFocus);
  // The cast relies on the constructor having installed a QVBoxLayout before it calls
  // createActions.
  static_cast<QVBoxLayout*>(layout())->addWidget(bar);
}

QTableWidget* TAlmanac::makeTable(const char* Name, const QStringList& Headers) {
  auto* t = new QTableWidget(0, int(Headers.size()), this);
  t->setObjectName(QString::fromLatin1(Name));
  t->setHorizontalHeaderLabels(Headers);
  t->verticalHeader()->hide();
  t->horizontalHeader()->setStretchLastSection(true);
  t->setEditTriggers(QAbstractItemView::NoEditTriggers);
  t->setSelectionBehavior(QAbstractItemView::SelectRows);
  t->setSelectionMode(QAbstractItemView::SingleSelection);
  t->setWordWrap(false);
  // With this off, Tab leaves the table for the next control instead of walking through its cells.
  t->setTabKeyNavigation(false);
  return t;
}

// A key that matches no tab leaves the current one open. Changing the tab here goes through
// tabShown, so a month or year may be made at this point if there is input.
void TAlmanac::SetLook(const Settings::TAlmanacLook& Look) {
  resize(Look.Width, Look.Height);
  for (int i = 0; i < 3; ++i)
    if (Look.Tab == kTabKeys[i]) m_tabs->setCurrentIndex(i);
}

Settings::TAlmanacLook TAlmanac::Look() const {
  // The clamp keeps the index inside kTabKeys, also when the tab widget reports -1 for no current
  // tab.
  return {width(), height(), kTabKeys[std::clamp(m_tabs->currentIndex(), 0, 2)]};
}

void TAlmanac::closeEvent(QCloseEvent* Event) {
  // The look is read before the base class handles the close, while size and tab are still those
  // the user left.
  emit Closed(Look());
  QWidget::closeEvent(Event);
}

// A new reporter is made from the stored input on each call, so none outlives a change of place or
// holidays. The time rule must be set before the first report, as the local day follows from it.
std::unique_ptr<Report::TDayReporter> TAlmanac::reporter() const {
  Report::TPlace place{m_input.Latitude, m_input.Longitude, m_input.Holidays, m_input.State, true};
  auto r = std::make_unique<Report::TDayReporter>(place);
  r->SetLocalTimeRule(m_input.Rule);
  return r;
}

// The entry point for any change of place, zone or day. The day is made whichever tab is open; the
// month or the year follows through tabShown only when its tab is the current one, and otherwise
// waits until the user opens it.
void TAlmanac::SetInput(const TAlmanacInput& Input) {
  m_input = Input;
  m_haveInput = true;
  const QString lat = QLocale().toString(std::fabs(Input.Latitude), 'f', 2) +
                      (Input.Latitude >= 0 ? tr("\u00B0 N") : tr("\u00B0 S"));
  // Longitude is positive to the west in the input, so zero and below read as east. Latitude has
  // the usual sign.
  const QString lon = QLocale().toString(std::fabs(Input.Longitude), 'f', 2) +
                      (Input.Longitude <= 0 ? tr("\u00B0 E") : tr("\u00B0 W"));
  // A named zone is shown by its name; without one the offset is written out.
  const QString zone = Input.ZoneName.empty() ? fromUtf8(Location::UtcOffsetText(Input.OffsetHours))
                                              : fromUtf8(Input.ZoneName);
  m_title->setText(
      QStringLiteral("%1   %2, %3   %4")
          .arg(QLocale().toString(dateOf(Input.Selected), QLocale::LongFormat), lat, lon, zone));
  showDay();
  tabShown(m_tabs->currentIndex());
}

void TAlmanac::tabShown(int Index) {
  // The tab widget can call this before SetInput has run, when there is no place or day to work
  // from. The Day tab needs nothing here because SetInput has already filled it.
  if (!m_haveInput) return;
  if (Index == 1) showMonth();
  if (Index == 2) showYear();
}

void TAlmanac::showDay() {
  Report::TReportOptions options;
  options.SkyDetails = true;
  options.MonthScan = false;
  const Report::TDayReport day = reporter()->Report(m_input.Selected, m_input.OffsetHours, options);
  // The curves take the day as a whole number, so the time of day in Selected is dropped for them;
  // the report above gets the full instant.
  const std::int32_t serial = std::int32_t(std::floor(double(m_input.Selected)));

  TAlmanacChartData chart;
  chart.Curves =
      Report::DayCurvesOf(serial, Real(m_input.Latitude), Real(m_input.Longitude), m_input.Rule);
  // The chart gets the sky details only when they were computed, so it has no half-filled report
  // to shade from.
  if (day.Sky && !day.Sky->Failed) chart.Sky = day.Sky;
  // Both sides are local day numbers, so the line at "now" appears only when the selected day is
  // today at the place. It is stored in universal time, the scale on which the chart maps its
  // points.
  if (std::int32_t(std::floor(double(m_input.NowLocal))) == serial)
    chart.NowUT = m_input.Rule.ToUT(m_input.NowLocal);
  m_chart->SetData(std::move(chart));

  std::vector<std::pair<QString, QString>> rows;
  const auto add = [&](const QString& Caption, const QString& Value) {
    rows.emplace_back(Caption, Value);
  };
  // The six events as the day report writes them (the tool's labels, to the second
  // rounded), with the reason where the day has none.
  const auto event = [&](bool IsSun, const VelCal::TPreciseBody& Body,
                         const std::optional<VelCal::TLocalInstant>& At, Report::TEvent Kind,
                         const QString& Extra) {
    // An event without a time gives the reason instead, and the azimuth or altitude in Extra is
    // then left out.
    if (!At) return missingText(IsSun, Body.AllDay, Body.Failed);
    const QString label =
        fromUtf8(Report::EventLabel(day, IsSun ? Report::TBody::Sun : Report::TBody::Moon, Kind));
    return Extra.isEmpty() ? label : label + QStringLiteral(", ") + Extra;
  };
  const std::optional<VelCal::TSkyReport>& sky = day.Sky;
  const bool haveSky = sky && !sky->Failed;
  const auto az = [&](const std::optional<Real>& A) {
    // No azimuth gives an empty text, which event treats as nothing to add, so no stray comma
    // follows the time.
    return A ? tr("azimuth %1").arg(compassText(*A)) : QString();
  };
  const auto alt = [&](const std::optional<Real>& A) {
    return A ? tr("altitude %1").arg(degrees(*A)) : QString();
  };
  add(tr("Sunrise"), event(true, day.SunDay, day.SunDay.Rise, Report::TEvent::Rise,
                           haveSky ? az(sky->SunRiseAzimuth) : QString()));
  add(tr("Solar noon"), event(true, day.SunDay, day.SunDay.Transit, Report::TEvent::Transit,
                              haveSky ? alt(sky->SunTransitAltitude) : QString()));
  add(tr("Sunset"), event(true, day.SunDay, day.SunDay.Set, Report::TEvent::Set,
                          haveSky ? az(sky->SunSetAzimuth) : QString()));
  // The rows from here to the end of the block exist only with sky details, so the number of rows
  // can differ from day to day. The comparison of rows further down has to allow for that.
  if (haveSky) {
    const VelCal::TSkyReport& s = *sky;
    const QString none =
        QStringLiteral("\u2014 (%1)").arg(tr("the sun does not reach that depth or height"));
    const auto tw = [&](const QString& Caption, const std::optional<VelCal::TLocalInstant>& At) {
      // A missing dawn or dusk means that the sun does not get that far below the horizon on this
      // day, as in high summer at high latitudes.
      add(Caption, At ? clockText(*At) : none);
    };
    tw(tr("Astronomical dawn"), s.AstronomicalDawn);
    tw(tr("Nautical dawn"), s.NauticalDawn);
    tw(tr("Civil dawn"), s.CivilDawn);
    tw(tr("Civil dusk"), s.CivilDusk);
    tw(tr("Nautical dusk"), s.NauticalDusk);
    tw(tr("Astronomical dusk"), s.AstronomicalDusk);
    add(tr("Day length"),
        fromUtf8(VelCal::DayLengthText(s.DayLengthMinutes, s.DayLengthChangeMinutes)));
    const QString noSpan = QStringLiteral("\u2014 (%1)").arg(tr("none on this local day"));
    const auto spans = [&](const QString& Caption, const std::vector<VelCal::TLocalSpan>& S) {
      add(Caption, S.empty() ? noSpan : spansText(S));
    };
    spans(tr("Golden hours"), s.GoldenHours);
    spans(tr("Blue hours"), s.BlueHours);
    spans(tr("Dark sky"), s.DarkSky);
  }
  add(tr("Moonrise"), event(false, day.MoonDay, day.MoonDay.Rise, Report::TEvent::Rise,
                            haveSky ? az(sky->MoonRiseAzimuth) : QString()));
  add(tr("Moon transit"), event(false, day.MoonDay, day.MoonDay.Transit, Report::TEvent::Transit,
                                haveSky ? alt(sky->MoonTransitAltitude) : QString()));
  add(tr("Moonset"), event(false, day.MoonDay, day.MoonDay.Set, Report::TEvent::Set,
                           haveSky ? az(sky->MoonSetAzimuth) : QString()));
  if (haveSky) {
    const VelCal::TSkyReport& s = *sky;
    add(tr("Moon's lower transit"),
        s.MoonLowerTransit ? clockText(*s.MoonLowerTransit)
                           : QStringLiteral("\u2014 (%1)").arg(tr("none on this local day")));
    add(tr("Moon now"), tr("altitude %1, azimuth %2, %3")
                            .arg(degrees(s.MoonNow.AltitudeDeg),
                                 fromUtf8(VelCal::AzimuthText(s.MoonNow.AzimuthDeg)),
                                 s.MoonNow.AltitudeDeg > 0 ? tr("up") : tr("below the horizon")));
  }
  add(tr("Illuminated"), fromUtf8(day.Percentage));
  add(tr("Moon distance"), fromUtf8(day.Distance));
  if (haveSky) {
    const VelCal::TSkyReport& s = *sky;
    add(tr("Moon's age"), tr("%1 days").arg(QLocale().toString(double(s.MoonAgeDays), 'f', 1)));
    add(tr("Phase"), phaseNameText(s.PhaseName));
    // The countdowns are differences in universal time, so a change of the clocks between the
    // selected moment and the phase does not add or lose an hour.
    const TDateTime selectedUT = m_input.Rule.ToUT(m_input.Selected);
    for (const VelCal::TLocalPhase& p : s.NextPhases)
      add(nextPhaseCaption(p.Kind),
          tr("%1 in %2, %3")
              .arg(phaseKindText(p.Kind), countdownText(double(p.At.UT) - double(selectedUT)),
                   dateTimeText(p.At)));
    const auto apsis = [&](const QString& Caption, const VelCal::TLocalApsis& A) {
      add(Caption, tr("%1, %2 km")
                       .arg(dateTimeText(A.At), QLocale().toString(double(A.DistanceKm), 'f', 0)));
    };
    apsis(tr("Next perigee"), s.NextPerigee);
    apsis(tr("Next apogee"), s.NextApogee);
    // Three answers are possible: no value when the day has no full moon, and otherwise true or
    // false. The test for a value must come first, since the second test reads it.
    add(tr("Supermoon"), !s.Supermoon
                             ? QStringLiteral("\u2014 (%1)").arg(tr("no full moon on this day"))
                         : *s.Supermoon ? tr("supermoon (a full moon nearer than 360 000 km)")
                                        : tr("no (the full moon is farther than 360 000 km)"));
    add(tr("Solunar major periods"),
        s.SolunarMajor.empty() ? QStringLiteral("\u2014") : spansText(s.SolunarMajor));
    add(tr("Solunar minor periods"),
        s.SolunarMinor.empty() ? QStringLiteral("\u2014") : spansText(s.SolunarMinor));
    add(tr("Solunar rating"),
        tr("%1 (%2); solunar tables are fishing and hunting tradition, not science")
            .arg(s.SolunarRating)
            .arg(ratingText(s.SolunarRating)));
  }
  // The same rows as before (a new day of the same kind): only the texts that
  // changed are set, and the captions' column keeps its width.
  bool sameRows = m_dayTable->rowCount() == int(rows.size());
  // The items are read only while the row counts agree, and the loop stops at the first caption
  // that differs. On the first call the table has no rows, so nothing is read.
  for (int i = 0; sameRows && i < int(rows.size()); ++i)
    sameRows = m_dayTable->item(i, 0)->text() == rows[std::size_t(i)].first;
  // Surplus rows are removed here together with their items. For the rows that stay, setItem below
  // replaces the old item, which the table owns and deletes.
  if (!sameRows) m_dayTable->setRowCount(int(rows.size()));
  for (int i = 0; i < int(rows.size()); ++i) {
    const auto& [captionText, valueText] = rows[std::size_t(i)];
    if (sameRows && m_dayTable->item(i, 1)->text() == valueText) continue;
    // A screen reader reads the row as "Civil dawn, 07:47:43".
    const QString spoken = captionText + QStringLiteral(", ") + valueText;
    if (sameRows) {
      // The caption's own text is unchanged, but what a screen reader says for it contains the
      // value, so it has to be renewed with it.
      m_dayTable->item(i, 0)->setData(Qt::AccessibleTextRole, spoken);
      m_dayTable->item(i, 1)->setText(valueText);
      m_dayTable->item(i, 1)->setData(Qt::AccessibleTextRole, spoken);
      continue;
    }
    auto* caption = new QTableWidgetItem(captionText);
    auto* value = new QTableWidgetItem(valueText);
    caption->setData(Qt::AccessibleTextRole, spoken);
    value->setData(Qt::AccessibleTextRole, spoken);
    m_dayTable->setItem(i, 0, caption);
    m_dayTable->setItem(i, 1, value);
  }
  if (!sameRows) m_dayTable->resizeColumnToContents(0);
}

void TAlmanac::showMonth() {
  const QDate selected = dateOf(m_input.Selected);
  // The key holds what the cells are made from: year, month, place, zone, and whether fish days
  // and holidays are shown and for which state. The selected day is left out on purpose, so that
  // moving within a month does not compute it again.
  const std::string key =
      QStringLiteral("%1-%2 %3 %4 %5")
          .arg(selected.year())
          .arg(selected.month())
          .arg(double(m_input.Latitude))
          .arg(double(m_input.Longitude))
          .arg(fromUtf8(m_input.ZoneName) + QString::number(m_input.OffsetHours))
          .toStdString() +
      (m_input.FishDays ? "f" : "") +
      (m_input.Holidays ? "h" + std::to_string(int(m_input.State)) : std::string());
  if (key == m_monthKey) {
    // SetMonth takes the cells by value, so the widget's own cells are copied before it compares
    // them. They come out equal, and only the two cells of the moved selection are repainted.
    m_month->SetMonth(selected.year(), selected.month(), m_month->Cells(), m_input.Latitude < 0,
                      selected.day());
    return;
  }
  m_monthKey = key;
  auto rep = reporter();
  Report::TReportOptions options;
  options.SkyDetails = true;
  options.MonthScan = false;
  options.RiseSetLabels = false;
  std::vector<TMonthCell> cells;
  std::vector<VelCal::TLocalPhase> phases;
  for (int d = 1; d <= selected.daysInMonth(); ++d) {
    // Each cell shows the moon as it is at local noon, half a day after the date's midnight; the
    // lit fraction changes through the day and one moment has to stand for it.
    const TDateTime noon = DateCore::EncodeDate(selected.year(), selected.month(), d) + 0.5;
    const Report::TDayReport day = rep->Report(noon, m_input.OffsetHours, options);
    // The phases are taken once, from the report for day 1, and spread over the cells after the
    // loop.
    if (d == 1) phases = day.Phases;
    TMonthCell c;
    c.LitFraction = double(day.MoonAtInstant.Fraction);
    c.Waxing = day.MoonAtInstant.Waxing;
    QString dash = QStringLiteral("\u2014");
    const auto hm = [&](const std::optional<VelCal::TLocalInstant>& At) {
      if (!At) return dash;
      return shortClockText(Location::TimeOfDay(At->Local()));
    };
    c.Rise = hm(day.MoonDay.Rise);
    c.Set = hm(day.MoonDay.Set);
    // Without sky details the rating keeps its default of 0, which shows as three hollow stars.
    if (day.Sky && !day.Sky->Failed) c.Rating = day.Sky->SolunarRating;
    // The marks are indexed by the day of the month itself, so entry 1 is day 1, while the cells
    // start at 0.
    c.FishDay = m_input.FishDays && m_input.Marks[std::size_t(d)];
    // As the main calendar's grid marks them: the public holidays (positive codes).
    if (day.HolidayCode > 0) c.Holiday = fromUtf8(day.HolidayName);
    cells.push_back(c);
  }
  for (const VelCal::TLocalPhase& p : phases) {
    const QDate on = dateOf(p.At.Local());
    // Phases that fall outside the month in local time are passed over; without this a phase on
    // the 2nd of the next month would be written into this month's second cell. The day is local,
    // so a full moon shortly before midnight UT can belong to the next date.
    if (on.year() != selected.year() || on.month() != selected.month()) continue;
    cells[std::size_t(on.day() - 1)].PhaseMark = QStringLiteral("%1 %2").arg(
        phaseKindText(p.Kind), shortClockText(Location::TimeOfDay(p.At.Local())));
  }
  m_month->SetMonth(selected.year(), selected.month(), std::move(cells), m_input.Latitude < 0,
                    selected.day());
}

void TAlmanac::showYear() {
  const int year = dateOf(m_input.Selected).year();
  orvana::cli::EventsArgs args;
  placeArgs(args, m_input);
  // The year is padded to four digits for the ISO form, so 987 becomes "0987-01-01".
  args.From = QStringLiteral("%1-01-01").arg(year, 4, 10, QLatin1Char('0')).toStdString();
  args.To = QStringLiteral("%1-01-01").arg(year + 1, 4, 10, QLatin1Char('0')).toStdString();
  args.Format = "json";
  // The key consists of the arguments as the tool receives them, with the coordinates rounded to
  // four decimals, so a smaller move of the place keeps the events.
  const std::string key = args.From + args.Lat + args.Lon + args.Offset + args.Tz.value_or("");
  if (key == m_yearKey) return;
  // The key is stored before the events are made. When that fails, the empty tables stand for this
  // input and the work is not tried again until the year, place or zone changes.
  m_yearKey = key;
  std::ostringstream out;
  try {
    orvana::cli::runEvents(args, 0, out);
  } catch (...) {
    // The year's events could not be made (a date out of the tool's range).
    m_yearTable->setRowCount(0);
    m_eclipseTable->setRowCount(0);
    return;
  }
  // With false as the last argument a text that is not JSON gives a discarded value instead of an
  // exception. The object test below then fails and the tables stay empty.
  const nlohmann::json j = nlohmann::json::parse(out.str(), nullptr, false);
  // Sorting is off while rows are filled: with it on, setting an item can move its row at once,
  // and the next setItem would write into a different row.
  m_yearTable->setSortingEnabled(false);
  m_yearTable->setRowCount(0);
  // Spans belong to row positions, not to items, so an old heading's span would cover the value of
  // whichever detail row came to stand there.
  m_eclipseTable->clearSpans();
  m_eclipseTable->setRowCount(0);
  if (!j.is_object() || !j.contains("events")) return;
  for (const auto& e : j["events"]) {
    const std::string type = e.value("type", "");
    const QString iso = fromUtf8(e.value("iso", ""));
    const QDateTime at = QDateTime::fromString(iso, Qt::ISODate);
    QStringList details;
    if (e.contains("distance_km") && e["distance_km"].is_number())
      details << tr("%1 km").arg(QLocale().toString(e["distance_km"].get<double>(), 'f', 0));
    if (e.value("supermoon", false)) details << tr("supermoon");
    const bool eclipse = type == "lunar_eclipse" || type == "solar_eclipse";
    if (eclipse) {
      details << eclipseSummary(e);
      // Each eclipse takes one heading row and its detail rows in the lower table, besides its
      // line in the upper one. Rows are appended in the order of the events, as this table is not
      // sorted.
      QFont bold = m_eclipseTable->font();
      bold.setBold(true);
      const int heading = m_eclipseTable->rowCount();
      m_eclipseTable->insertRow(heading);
      auto* title = new QTableWidgetItem(QStringLiteral("%1, %2").arg(
          eventKindText(type),
          QLocale().toString(QDate::fromString(iso.left(10), Qt::ISODate), QLocale::LongFormat)));
      title->setFont(bold);
      m_eclipseTable->setItem(heading, 0, title);
      // The heading spans both columns and has no item in the second. That empty cell is what
      // printTable later recognises as a heading.
      m_eclipseTable->setSpan(heading, 0, 1, 2);
      for (const auto& [caption, value] : eclipseDetails(e)) {
        const int r = m_eclipseTable->rowCount();
        m_eclipseTable->insertRow(r);
        const QString spoken = caption + QStringLiteral(", ") + value;
        auto* c = new QTableWidgetItem(caption);
        auto* v = new QTableWidgetItem(value);
        c->setData(Qt::AccessibleTextRole, spoken);
        v->setData(Qt::AccessibleTextRole, spoken);
        m_eclipseTable->setItem(r, 0, c);
        m_eclipseTable->setItem(r, 1, v);
      }
    }
    for (const auto& [k, v] : e.items()) {
      if (eclipse) break;  // laid out above, with their own captions
      if (k == "type" || k == "time" || k == "iso" || k == "distance_km" || k == "supermoon")
        continue;
      // A string is taken as it is because dump would put quotes round it; other values are
      // written as JSON. The underscores in the key become spaces, as the key serves as its own
      // caption.
      const std::string text = v.is_string() ? v.get<std::string>() : v.dump();
      details << fromUtf8(k).replace(QLatin1Char('_'), QLatin1Char(' ')) + QStringLiteral(": ") +
                     fromUtf8(text);
    }
    const int row = m_yearTable->rowCount();
    m_yearTable->insertRow(row);
    // The first 19 characters are the date and the time to the second; a zone offset after them is
    // cut. Because the year comes first, sorting this column as text also sorts it by time.
    auto* date = new QTableWidgetItem(iso.left(19).replace(QLatin1Char('T'), QLatin1Char(' ')));
    // The day is kept as a date beside the text, for DateChosen. A time that cannot be read is
    // stored as an invalid date.
    date->setData(Qt::UserRole,
                  at.isValid() ? QDate::fromString(iso.left(10), Qt::ISODate) : QDate());
    m_yearTable->setItem(row, 0, date);
    m_yearTable->setItem(row, 1, new QTableWidgetItem(eventKindText(type)));
    m_yearTable->setItem(row, 2, new QTableWidgetItem(details.join(QStringLiteral("; "))));
  }
  // Turning sorting on again orders the rows by whichever column the header last marked, so the
  // sort by date follows as a step of its own. Each newly made year therefore starts in order of
  // time.
  m_yearTable->setSortingEnabled(true);
  m_yearTable->sortItems(0, Qt::AscendingOrder);
  m_yearTable->resizeColumnsToContents();
  m_eclipseTable->resizeColumnToContents(0);
}

// Writes the current tab as lines of text with tabs between the fields, under the window's title
// and place line and above the note. The day and year come straight from the tables' cells, in the
// order now shown, while the month is put into words from its cells because it has no table.
QString TAlmanac::TabText() const {
  QStringList lines;
  lines << windowTitle() << m_title->text();
  const auto table = [&](const QTableWidget* T) {
    for (int r = 0; r < T->rowCount(); ++r) {
      QStringList cells;
      for (int c = 0; c < T->columnCount(); ++c)
        cells << (T->item(r, c) != nullptr ? T->item(r, c)->text() : QString());
      lines << cells.join(QLatin1Char('\t'));
    }
  };
  switch (m_tabs->currentIndex()) {
    case 0: table(m_dayTable); break;
    case 1: {
      const std::vector<TMonthCell>& cells = m_month->Cells();
      for (std::size_t i = 0; i < cells.size(); ++i) {
        const TMonthCell& c = cells[i];
        // Cells[0] is day 1, so the day is the index plus one.
        QStringList parts{QLocale().toString(QDate(m_month->Year(), m_month->Month(), int(i) + 1),
                                             QLocale::ShortFormat),
                          tr("%1% lit").arg(std::lround(c.LitFraction * 100)),
                          tr("moonrise %1").arg(c.Rise), tr("moonset %1").arg(c.Set),
                          tr("solunar rating %1").arg(c.Rating)};
        if (!c.PhaseMark.isEmpty()) parts << c.PhaseMark;
        if (c.FishDay) parts << tr("good fish day");
        if (!c.Holiday.isEmpty()) parts << c.Holiday;
        lines << parts.join(QLatin1Char('\t'));
      }
      break;
    }
    default:
      table(m_yearTable);
      table(m_eclipseTable);
      break;
  }
  lines << m_note->text();
  return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

void TAlmanac::CopyToClipboard() { QApplication::clipboard()->setText(TabText()); }

namespace {

/// A table printed as a grid from Top down (its header row repeated on each new page):
/// each column Fractions of the width, long texts wrapped in their cells. Returns
/// where the table ends on the last page.
double printTable(QPainter& P, QPrinter& Printer, const QRectF& Area, double Top,
                  const QStringList& Headers, const std::vector<QStringList>& Rows,
                  const std::vector<double>& Fractions) {
  // Text is measured for the printer, whose resolution is not the screen's; with screen metrics
  // the rows would come out far too low.
  const QFontMetricsF fm(P.font(), &Printer);
  const double pad = fm.height() * 0.2;
  const QPen grid(QColor(150, 150, 150), 0);
  QFont bold = P.font();
  bold.setBold(true);
  const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
  // A column starts where the fractions before it end: with 0.2, 0.22 and 0.58 the third starts at
  // 0.42 of the width. The fractions should add up to 1 for the table to fill Area.
  const auto columnRect = [&](int C, double Y, double H) {
    double x = Area.left();
    for (int k = 0; k < C; ++k) x += Area.width() * Fractions[std::size_t(k)];
    return QRectF(x, Y, Area.width() * Fractions[std::size_t(C)], H);
  };
  // A row with only its first cell filled is a heading across the table.
  const auto isHeading = [](const QStringList& Cells) {
    // Starting from the smaller of 1 and the size keeps the range valid for an empty list. A row
    // whose first cell is its only one also counts as a heading.
    return std::all_of(Cells.begin() + std::min<qsizetype>(1, Cells.size()), Cells.end(),
                       [](const QString& C) { return C.isEmpty(); });
  };
  const auto rowHeight = [&](const QStringList& Cells) {
    double h = fm.height();
    // A heading is measured over the full width, as it is drawn, so it does not wrap at the edge
    // of the first column.
    if (isHeading(Cells) && !Cells.isEmpty())
      return fm.boundingRect(Area.adjusted(pad, 0, -pad, 0), flags, Cells[0]).height() + 2 * pad;
    // Each text is measured in a box of its column's width and almost unlimited height, so only
    // the width makes it wrap. The tallest cell sets the height of the row, with padding above and
    // below.
    for (int c = 0; c < int(Cells.size()) && c < int(Fractions.size()); ++c)
      h = std::max(h,
                   fm.boundingRect(columnRect(c, 0, 1e6).adjusted(pad, 0, -pad, 0), flags, Cells[c])
                       .height());
    return h + 2 * pad;
  };
  // Draws a row's bottom line and its sides but no top line, which is the bottom line of the row
  // above or of the header. Heading means the table's header row here; a bold line across the
  // table is found from the cells.
  const auto drawRow = [&](const QStringList& Cells, double Y, double H, bool Heading) {
    if (Heading) P.fillRect(QRectF(Area.left(), Y, Area.width(), H), QColor(230, 230, 230));
    P.setPen(grid);
    P.drawLine(QPointF(Area.left(), Y + H), QPointF(Area.right(), Y + H));
    if (!Heading && isHeading(Cells) && !Cells.isEmpty()) {
      const QRectF box(Area.left(), Y, Area.width(), H);
      P.drawLine(box.topLeft(), box.bottomLeft());
      P.drawLine(box.topRight(), box.bottomRight());
      QFont strong = P.font();
      strong.setBold(true);
      P.save();
      P.setFont(strong);
      P.setPen(Qt::black);
      P.drawText(box.adjusted(pad, pad, -pad, -pad), flags, Cells[0]);
      P.restore();
      return;
    }
    for (int c = 0; c < int(Fractions.size()); ++c) {
      const QRectF box = columnRect(c, Y, H);
      P.setPen(grid);
      P.drawLine(box.topLeft(), box.bottomLeft());
      if (c + 1 == int(Fractions.size())) P.drawLine(box.topRight(), box.bottomRight());
      P.setPen(Qt::black);
      if (c < int(Cells.size())) P.drawText(box.adjusted(pad, pad, -pad, -pad), flags, Cells[c]);
    }
  };
  const QFont normal = P.font();
  // Returns where the first row below the header starts. The normal font is put back before that,
  // so the rows are measured and drawn in it.
  const auto header = [&](double Y) {
    P.setFont(bold);
    const double h = rowHeight(Headers);
    P.setPen(grid);
    P.drawLine(QPointF(Area.left(), Y), QPointF(Area.right(), Y));
    drawRow(Headers, Y, h, true);
    P.setFont(normal);
    return Y + h;
  };
  double y = header(Top);
  for (const QStringList& r : Rows) {
    const double h = rowHeight(r);
    // A row that would pass the bottom moves to a new page as a whole, under a fresh header, and
    // is not split. With Area ending at 1000, a row 30 high at 980 goes over.
    if (y + h > Area.bottom()) {
      Printer.newPage();
      y = header(Area.top());
    }
    drawRow(r, y, h, false);
    y += h;
  }
  return y;
}

std::vector<QStringList> tableRows(const QTableWidget& T) {
  std::vector<QStringList> rows;
  for (int r = 0; r < T.rowCount(); ++r) {
    QStringList cells;
    for (int c = 0; c < T.columnCount(); ++c)
      cells << (T.item(r, c) != nullptr ? T.item(r, c)->text() : QString());
    rows.push_back(cells);
  }
  return rows;
}

QStringList tableHeaders(const QTableWidget& T) {
  QStringList headers;
  for (int c = 0; c < T.columnCount(); ++c) headers << T.horizontalHeaderItem(c)->text();
  return headers;
}

}  // namespace

void TAlmanac::PrintTo(QPrinter& Printer) const {
  QPainter p(&Printer);
  // The painter's origin is the corner of the printable area, not of the paper, so only the width
  // and height of this rectangle are used and the page starts at 0, 0.
  const QRectF page = Printer.pageLayout().paintRectPixels(Printer.resolution());
  const QRectF area(0, 0, page.width(), page.height());
  QFont font = QApplication::font();
  font.setPointSizeF(9);
  p.setFont(font);
  const QFontMetricsF fm(font, &Printer);
  // On paper: black on white, whatever the desktop's palette.
  QPalette light;
  light.setColor(QPalette::Base, Qt::white);
  light.setColor(QPalette::AlternateBase, QColor(245, 245, 245));
  light.setColor(QPalette::Text, Qt::black);
  light.setColor(QPalette::Highlight, QColor(200, 200, 200));
  light.setColor(QPalette::HighlightedText, Qt::black);
  double y = 0;
  p.setPen(Qt::black);
  p.drawText(QPointF(0, y + fm.ascent()), windowTitle() + QStringLiteral("   ") + m_title->text());
  y += fm.height() * 1.5;
  // The note goes at the foot of the last page.
  const double foot = area.bottom() - fm.height() * 1.2;
  // The tables break at this lower edge, which leaves the note's strip free on each page, since it
  // is not known in advance which page is the last.
  const QRectF body(area.left(), area.top(), area.width(), foot - area.top());
  switch (m_tabs->currentIndex()) {
    case 0: {
      // The chart and the day's table on one page.
      const QRectF chartBox(0, y, area.width(), area.height() * 0.36);
      // A separate chart, never shown, is given the same data and the print font, so the chart on
      // the screen is not touched.
      TAlmanacChart printed;
      printed.setFont(font);
      printed.SetData(m_chart->Data());
      printed.Paint(p, chartBox, light);
      y = chartBox.bottom() + fm.height() * 0.5;
      y = printTable(p, Printer, body, y, tableHeaders(*m_dayTable), tableRows(*m_dayTable),
                     {0.28, 0.72});
      break;
    }
    case 1: {
      // The moon calendar as its grid of days, filling the page's width.
      TAlmanacMonth printed;
      printed.setFont(font);
      printed.SetMonth(m_month->Year(), m_month->Month(), m_month->Cells(), m_input.Latitude < 0,
                       m_month->SelectedDay());
      // The grid is a little lower than it is wide, and lower still when the space above the note
      // is short, as on paper in landscape.
      const QRectF grid(0, y, area.width(), std::min(area.width() * 0.95, foot - y));
      // The empty Dirty rectangle asks for all cells, and the selection is not marked, as it means
      // nothing on paper.
      printed.Paint(p, grid, light, QRectF(), false);
      y = grid.bottom();
      break;
    }
    default: {
      y = printTable(p, Printer, body, y, tableHeaders(*m_yearTable), tableRows(*m_yearTable),
                     {0.2, 0.22, 0.58});
      // In a year without eclipses the second table is left out whole; otherwise its header row
      // would stand there alone.
      if (m_eclipseTable->rowCount() > 0)
        y = printTable(p, Printer, body, y + fm.height(), tableHeaders(*m_eclipseTable),
                       tableRows(*m_eclipseTable), {0.28, 0.72});
      break;
    }
  }
  p.setPen(Qt::black);
  // The note stands at the foot, or just under the content when that reaches down to it, so the
  // two do not overlap.
  p.drawText(QRectF(0, std::max(y + fm.height() * 0.3, foot), area.width(), fm.height() * 1.2),
             Qt::AlignLeft | Qt::AlignTop, m_note->text());
}

void TAlmanac::PrintWithDialog() {
  QPrinter printer(QPrinter::HighResolution);
  // The dialog writes the user's choices into the printer it was given, so printing starts only
  // after it has been accepted.
  QPrintDialog dialog(&printer, this);
  dialog.setObjectName(QStringLiteral("AlmanacPrintDialog"));
  if (dialog.exec() == QDialog::Accepted) PrintTo(printer);
}

bool TAlmanac::SaveAsPdf(const QString& Path) const {
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(Path);
  // Letter paper where the locale uses US measures, A4 elsewhere.
  printer.setPageSize(QLocale().measurementSystem() == QLocale::ImperialUSSystem
                          ? QPageSize(QPageSize::Letter)
                          : QPageSize(QPageSize::A4));
  printer.setDocName(windowTitle());
  PrintTo(printer);
  return QFileInfo::exists(Path);
}

void TAlmanac::SaveAsPdfWithDialog() {
  const QString path =
      QFileDialog::getSaveFileName(this, tr("Save as PDF"), QString(), tr("PDF files (*.pdf)"));
  // An empty path means that the user closed the dialog, which is no failure and gets no message.
  if (path.isEmpty()) return;
  if (!SaveAsPdf(path))
    QMessageBox::warning(this, windowTitle(), tr("The PDF file could not be written."));
}

// Runs the tool's code on the stored input with Path as its output file: the events for a year, or
// the days from the first to the last of the selected month. It does not look at the tabs, so it
// works without the month or year having been shown. Returns an empty text on success and
// otherwise the message for the user.
QString TAlmanac::ExportTo(const QString& Path, const QString& Format, bool Year) const {
  const QDate selected = dateOf(m_input.Selected);
  std::ostringstream out;
  try {
    if (Year) {
      orvana::cli::EventsArgs args;
      placeArgs(args, m_input);
      args.From =
          QStringLiteral("%1-01-01").arg(selected.year(), 4, 10, QLatin1Char('0')).toStdString();
      args.To = QStringLiteral("%1-01-01")
                    .arg(selected.year() + 1, 4, 10, QLatin1Char('0'))
                    .toStdString();
      args.Format = Format.toStdString();
      args.Output = Path.toStdString();
      orvana::cli::runEvents(args, 0, out);
    } else {
      orvana::cli::RangeArgs args;
      placeArgs(args, m_input);
      args.From = QDate(selected.year(), selected.month(), 1).toString(Qt::ISODate).toStdString();
      args.To = QDate(selected.year(), selected.month(), selected.daysInMonth())
                    .toString(Qt::ISODate)
                    .toStdString();
      args.Format = Format.toStdString();
      args.Precise = true;
      args.Output = Path.toStdString();
      orvana::cli::runRange(args, out);
    }
  } catch (const orvana::cli::UsageError& e) {
    // The tool's two error types carry their text in Message and are caught before the general
    // exception, which offers only what().
    return fromUtf8(e.Message);
  } catch (const orvana::cli::OutputError& e) {
    return fromUtf8(e.Message);
  } catch (const std::exception& e) {
    return QString::fromUtf8(e.what());
  }
  return {};
}

void TAlmanac::ExportWithDialog() {
  QFileDialog dialog(this, tr("Export"));
  dialog.setObjectName(QStringLiteral("AlmanacExportDialog"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  // The order of these filters is used below: the first three are the month, the last three the
  // year, and each group lists the formats in the order of kFormats.
  const QStringList filters{tr("Month as iCalendar (*.ics)"), tr("Month as CSV (*.csv)"),
                            tr("Month as JSON (*.json)"),     tr("Year as iCalendar (*.ics)"),
                            tr("Year as CSV (*.csv)"),        tr("Year as JSON (*.json)")};
  dialog.setNameFilters(filters);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  const int kind = int(filters.indexOf(dialog.selectedNameFilter()));
  static const char* const kFormats[] = {"ics", "csv", "json"};
  // The position gives both choices: "Year as CSV" is 4, so the format is 4 % 3 = 1, "csv", and 4
  // >= 3 means the year. A filter that is not found gives -1, which falls back to the month as
  // iCalendar.
  const QString message = ExportTo(dialog.selectedFiles().front(),
                                   QString::fromLatin1(kFormats[std::max(0, kind) % 3]), kind >= 3);
  if (!message.isEmpty()) QMessageBox::warning(this, windowTitle(), message);
}

}  // namespace Orvana
