// The day's sky details in the window's tooltips, in both modes and added to what the
// tooltips already say: the sun's rise and set show their azimuth, the day's twilights
// and the day length with its change; the moon's rise and set their azimuth; the
// percentage the phase name, (after the moon's age) and the next full moon; the
// distance the next perigee and apogee and, on the day of a supermoon, that word.
// Each tooltip is also the label's accessible description, so a screen reader reads
// it. The good fish days' calendar cells carry the day's solunar periods and rating.
// The figures come from the day report; nothing here computes them.
#include <QCoreApplication>
#include <QLocale>
#include <QStringList>
#include <QTime>

#include "DateLists.h"
#include "DayView.h"
#include "PhaseDisplayText.h"
#include "PhaseSlots.h"
#include "SkyReport.h"
#include "Solunar.h"
#include "ZoneRule.h"
#include "orvana4UnitPrivate.h"

namespace Orvana {
namespace {

/// A clock time as the six labels show it.
QString clockText(const VelCal::TLocalInstant& At) {
  const Location::TClockTime t = Location::TimeOfDay(At.Local());
  return QLocale().toString(QTime(t.Hour, t.Minute, t.Second), LongTimeFormatWithoutZone());
}

/// Line is the whole line with %1 for the span, e.g. "Civil twilight: %1".
QString twilightLine(const char* Line, const std::optional<VelCal::TLocalInstant>& Dawn,
                     const std::optional<VelCal::TLocalInstant>& Dusk) {
  const QString none = QStringLiteral("-");
  const QString span = !Dawn && !Dusk
                           ? TForm1::tr("none", "no twilight on this day")
                           : (Dawn ? clockText(*Dawn) : none) + QStringLiteral(" \u2013 ") +
                                 (Dusk ? clockText(*Dusk) : none);
  return TForm1::tr(Line).arg(span);
}

/// "123° SE" with the compass point in the user's language.
QString azimuthText(Real Azimuth) {
  // The points AzimuthText writes, for the catalogues.
  [[maybe_unused]] static const char* const kPoints[16] = {
      QT_TRANSLATE_NOOP("Orvana::Compass", "N"),  QT_TRANSLATE_NOOP("Orvana::Compass", "NNE"),
      QT_TRANSLATE_NOOP("Orvana::Compass", "NE"), QT_TRANSLATE_NOOP("Orvana::Compass", "ENE"),
      QT_TRANSLATE_NOOP("Orvana::Compass", "E"),  QT_TRANSLATE_NOOP("Orvana::Compass", "ESE"),
      QT_TRANSLATE_NOOP("Orvana::Compass", "SE"), QT_TRANSLATE_NOOP("Orvana::Compass", "SSE"),
      QT_TRANSLATE_NOOP("Orvana::Compass", "S"),  QT_TRANSLATE_NOOP("Orvana::Compass", "SSW"),
      QT_TRANSLATE_NOOP("Orvana::Compass", "SW"), QT_TRANSLATE_NOOP("Orvana::Compass", "WSW"),
      QT_TRANSLATE_NOOP("Orvana::Compass", "W"),  QT_TRANSLATE_NOOP("Orvana::Compass", "WNW"),
      QT_TRANSLATE_NOOP("Orvana::Compass", "NW"), QT_TRANSLATE_NOOP("Orvana::Compass", "NNW")};
  QString text = utf8(VelCal::AzimuthText(Azimuth));
  const qsizetype space = text.lastIndexOf(QLatin1Char(' '));
  if (space < 0) return text;
  const QByteArray point = text.mid(space + 1).toLatin1();
  return text.left(space + 1) + QCoreApplication::translate("Orvana::Compass", point.constData());
}

/// A phase name of the sky details ("waxing gibbous") in the user's language.
QString phaseNameText(Precise::TPhaseName Name) { return TForm1::tr(Precise::PhaseNameText(Name)); }

/// The azimuth at the event; nothing for a missing event (its tooltip says why).
QStringList azimuthLine(const std::optional<Real>& Azimuth) {
  if (!Azimuth) return {};
  return {TForm1::tr("Azimuth: %1").arg(azimuthText(*Azimuth))};
}

/// The lines of the sun's rise and set tooltips after the azimuth.
QStringList sunDayLines(const VelCal::TSkyReport& s) {
  return {twilightLine(QT_TRANSLATE_NOOP("Orvana::TForm1", "Civil twilight: %1"), s.CivilDawn,
                       s.CivilDusk),
          twilightLine(QT_TRANSLATE_NOOP("Orvana::TForm1", "Nautical twilight: %1"), s.NauticalDawn,
                       s.NauticalDusk),
          twilightLine(QT_TRANSLATE_NOOP("Orvana::TForm1", "Astronomical twilight: %1"),
                       s.AstronomicalDawn, s.AstronomicalDusk),
          TForm1::tr("Day length: %1")
              .arg(utf8(VelCal::DayLengthText(s.DayLengthMinutes, s.DayLengthChangeMinutes)))};
}

/// Line is the whole line, e.g. "Next perigee: %1, %2 km".
QString apsisLine(const char* Line, const VelCal::TLocalApsis& A) {
  return TForm1::tr(Line).arg(localDateTimeText(A.At.Local(), A.At.OffsetHours),
                              QLocale().toString(double(A.DistanceKm), 'f', 0));
}

/// Adds Lines under what Label's tooltip says already; the result is also its
/// accessible description.
void addToToolTip(QLabel* Label, const QStringList& Lines) {
  QStringList all;
  if (!Label->toolTip().isEmpty()) all << Label->toolTip();
  all << Lines;
  const QString tip = all.join(QLatin1Char('\n'));
  Label->setToolTip(tip);
  Label->setAccessibleDescription(tip);
}

/// "07:56:52 – 09:56:52, 20:27:16 – 22:27:16" (UTF-8), empty for none.
std::string spansText(const std::vector<VelCal::TLocalSpan>& Spans) {
  QStringList parts;
  for (const VelCal::TLocalSpan& s : Spans)
    parts << clockText(s.Start) + QStringLiteral(" \u2013 ") + clockText(s.End);
  return parts.join(QStringLiteral(", ")).toStdString();
}

// The solunar ratings' names (Precise::SolunarRatingName), for the catalogues.
[[maybe_unused]] constexpr const char* kRatingNames[] = {
    QT_TRANSLATE_NOOP("Orvana::TForm1", "average"), QT_TRANSLATE_NOOP("Orvana::TForm1", "good"),
    QT_TRANSLATE_NOOP("Orvana::TForm1", "better"), QT_TRANSLATE_NOOP("Orvana::TForm1", "best")};

/// The day report's options for the sky details alone (the tooltips' figures).
Report::TReportOptions skyDetailsOnly() {
  Report::TReportOptions options;
  options.RiseSetLabels = false;
  options.MonthScan = false;
  options.MoonAtInstant = false;
  options.MonthPhases = false;
  options.SkyDetails = true;
  return options;
}

}  // namespace

std::optional<VelCal::TSkyReport> TForm1::TPrivate::skyReport(double OffsetHours) const {
  const VelCal::TVelCalendarModel& cal = VelCalendar->Model();
  if (cal.Year() < DateLists::kFirstYear || cal.Year() > DateLists::kLastYear) return std::nullopt;
  const Report::TReportOptions options = skyDetailsOnly();
  // The ticked box's zone: a chosen city's (line 14) when there is one, else the machine's.
  const VelCal::TLocalTimeRule rule = CheckSystemZone->isChecked()
                                          ? VelCal::ZoneRule(m_namedZone ? m_namedZone : m_zone)
                                          : VelCal::FixedOffsetRule(OffsetHours);
  const Location::TTimeFormatter unused = [](const Location::TClockTime&) { return std::string(); };
  std::optional<VelCal::TSkyReport> sky =
      Report::ReportOf(cal, OffsetHours, options, false, unused, &rule).Sky;
  if (sky && sky->Failed) return std::nullopt;
  return sky;
}

void TForm1::showRiseSetSkyTips() {
  const std::optional<VelCal::TSkyReport> sky = d->skyReport(calendarOffset());
  if (!sky) {
    for (QLabel* l : {d->soluppgang, d->solnedgang, d->uppgang, d->nedgang}) addToToolTip(l, {});
    return;
  }
  addToToolTip(d->soluppgang, azimuthLine(sky->SunRiseAzimuth) + sunDayLines(*sky));
  addToToolTip(d->solnedgang, azimuthLine(sky->SunSetAzimuth) + sunDayLines(*sky));
  addToToolTip(d->uppgang, azimuthLine(sky->MoonRiseAzimuth));
  addToToolTip(d->nedgang, azimuthLine(sky->MoonSetAzimuth));
}

void TForm1::showPhaseSkyTips() {
  const std::optional<VelCal::TSkyReport> sky = d->skyReport(calendarOffset());
  if (!sky) {
    // Outside the sky details' years the picture keeps the tray hint's words.
    const QString summary =
        utf8(Phase::MoonPhaseSummaryText(d->TargetSlot, d->VelCalendar->MoonFraction()));
    const char* name = Phase::SlotPhaseName(d->TargetSlot);
    const QString englishName = QString::fromLatin1(name);
    const QString moon =
        tr("Moon: %1")
            .arg(summary.startsWith(englishName) ? tr(name) + summary.mid(englishName.size())
                                                 : summary);
    for (int n = 1; n <= 28; ++n) d->MoonImages[size_t(n)]->setAccessibleName(moon);
    for (QLabel* l : {d->ManFasVarde, d->MoonPhaseCaption}) addToToolTip(l, {});
    for (QLabel* l : {d->mandistans, d->mandistmiles, d->MoonDistanceCaption}) {
      l->setToolTip(QString());
      addToToolTip(l, {});
    }
    return;
  }
  QStringList phase{tr("Phase: %1").arg(phaseNameText(sky->PhaseName))};
  // The moon picture, for a screen reader: the phase by the same rule, and the
  // percentage ("Moon: waxing gibbous, 87 %").
  const QString moon = tr("Moon: %1, %2 %")
                           .arg(phaseNameText(sky->PhaseName))
                           .arg(qRound(double(d->VelCalendar->MoonFraction()) * 100.0));
  for (int n = 1; n <= 28; ++n) d->MoonImages[size_t(n)]->setAccessibleName(moon);
  for (const VelCal::TLocalPhase& p : sky->NextPhases)
    if (p.Kind == Precise::TPhaseKind::FullMoon) {
      phase << tr("Next full moon: %1").arg(localDateTimeText(p.At.Local(), p.At.OffsetHours));
      break;
    }
  addToToolTip(d->ManFasVarde, phase);
  addToToolTip(d->MoonPhaseCaption, phase);
  QStringList distance{apsisLine(QT_TR_NOOP("Next perigee: %1, %2 km"), sky->NextPerigee),
                       apsisLine(QT_TR_NOOP("Next apogee: %1, %2 km"), sky->NextApogee)};
  if (sky->Supermoon && *sky->Supermoon)
    distance << tr("Supermoon (a full moon nearer than 360000 km)");
  for (QLabel* l : {d->mandistans, d->mandistmiles, d->MoonDistanceCaption}) {
    l->setToolTip(QString());  // the distance has no tooltip of its own
    addToToolTip(l, distance);
  }
}

void TForm1::showFishDayNotes() {
  VelCal::TVelCalendar& calendar = *d->VelCalendar;
  const VelCal::TVelCalendarModel& cal = calendar.Model();
  if (cal.Year() < DateLists::kFirstYear || cal.Year() > DateLists::kLastYear) {
    for (int n = 1; n <= 31; ++n) calendar.SetDayNote(n, QString());
    d->FishNotesKey.reset();
    return;
  }
  const int days = calendar.DaysInSelectedMonth();
  TPrivate::TMonthNotesKey key;
  key.Year = cal.Year();
  key.Month = cal.Month();
  key.Latitude = cal.Latitude();
  key.Longitude = cal.Longitude();
  key.Offset = calendarOffset();
  if (d->CheckSystemZone->isChecked()) key.Zone = systemZone();
  for (int n = 1; n <= days; ++n)
    if (cal.IsMarked(n)) key.Marks |= std::uint32_t{1} << n;
  if (d->FishNotesKey != key) {
    d->FishNotesKey = key;
    d->FishNotes.fill(QString());
    // Each fish day of the month as the day report gives it at 12:00 local time; the
    // solunar figures are the converged search's in both modes.
    Report::TDayReporter reporter({cal.Latitude(), cal.Longitude(), false, VelCal::gsNone, false});
    if (key.Zone) reporter.SetLocalTimeRule(VelCal::ZoneRule(key.Zone));
    const Report::TReportOptions options = skyDetailsOnly();
    for (int n = 1; n <= days; ++n) {
      if ((key.Marks & (std::uint32_t{1} << n)) == 0) continue;
      const TDateTime noon = DateCore::EncodeDate(cal.Year(), cal.Month(), n) + 0.5;
      const std::optional<VelCal::TSkyReport> sky = reporter.Report(noon, key.Offset, options).Sky;
      if (!sky || sky->Failed) continue;
      const QString none = QStringLiteral("-");
      const QString major = utf8(spansText(sky->SolunarMajor));
      const QString minor = utf8(spansText(sky->SolunarMinor));
      d->FishNotes[size_t(n)] =
          tr("Solunar rating: %1 (%2)\nMajor periods: %3\nMinor periods: %4\n"
             "Solunar tables are fishing and hunting tradition, not science.")
              .arg(QString::number(sky->SolunarRating),
                   tr(Precise::SolunarRatingName(sky->SolunarRating)),
                   major.isEmpty() ? none : major, minor.isEmpty() ? none : minor);
    }
  }
  for (int n = 1; n <= 31; ++n) calendar.SetDayNote(n, d->FishNotes[size_t(n)]);
}

}  // namespace Orvana
