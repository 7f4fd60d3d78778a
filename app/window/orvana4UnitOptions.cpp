// The window's two options and what they show: "Precise times" (the calendar's
// converged almanac: the local day's events, the true phases, the moon at the
// selected instant) and "System time zone" (the machine's zone by date instead of
// the zone list), the zone label, and in both modes the tooltips of the exact local
// phase times and of the moon's age.
//
// Both boxes start clear and write their own line when ticked (12 and 13); with both
// clear the window computes as without them.
#include <QCoreApplication>
#include <QDate>
#include <QLocale>
#include <QRegularExpression>
#include <QTime>

#include <cmath>

#include "DateLists.h"
#include "DayView.h"
#include "MoonPhases.h"
#include "PhaseNotes.h"
#include "PhaseSlots.h"
#include "PreciseDay.h"
#include "SettingsRules.h"
#include "TimeZoneList.h"
#include "ZoneRule.h"
#include "orvana4UnitPrivate.h"

namespace Orvana {

QString localDateTimeText(TDateTime Local, double OffsetHours) {
  // Milliseconds rounded, then the seconds cut, as the time labels do.
  const long long ms = std::llround(double(Local) * 86400000.0);
  const long long day = ms >= 0 ? ms / 86400000LL : -((-ms + 86399999LL) / 86400000LL);
  const long long s = (ms - day * 86400000LL) / 1000;
  int y = 0, m = 0, d = 0;
  DateCore::DecodeDate(double(day), y, m, d);
  const QTime t(int(s / 3600), int(s / 60 % 60), int(s % 60));
  return QStringLiteral("%1 %2 %3")
      .arg(QDate(y, m, d).toString(Qt::ISODate), QLocale().toString(t, LongTimeFormatWithoutZone()),
           utf8(Location::UtcOffsetText(OffsetHours)));
}

namespace {

QString phaseName(Precise::TPhaseKind Kind) {
  switch (Kind) {
    case Precise::TPhaseKind::NewMoon: return TForm1::tr("New moon");
    case Precise::TPhaseKind::FirstQuarter: return TForm1::tr("First quarter");
    case Precise::TPhaseKind::FullMoon: return TForm1::tr("Full moon");
    default: return TForm1::tr("Last quarter");
  }
}

QString noPhaseThisMonth(Precise::TPhaseKind Kind) {
  switch (Kind) {
    case Precise::TPhaseKind::NewMoon: return TForm1::tr("No new moon this month");
    case Precise::TPhaseKind::FirstQuarter: return TForm1::tr("No first quarter this month");
    case Precise::TPhaseKind::FullMoon: return TForm1::tr("No full moon this month");
    default: return TForm1::tr("No last quarter this month");
  }
}

/// Why a body's event is missing from the local day (empty when it is there).
QString missingEventReason(bool Sun, int Event, const VelCal::TPreciseBody& Body) {
  const std::optional<VelCal::TLocalInstant>* events[3] = {&Body.Rise, &Body.Transit, &Body.Set};
  if (events[Event]->has_value()) return {};
  // Whole sentences, so that each language words them its own way.
  if (Body.Failed)
    return Sun ? TForm1::tr("No sun figures for this place")
               : TForm1::tr("No moon figures for this place");
  // A body up or down all day has no rise or set; it may still cross the meridian.
  if (Event != 1 && Body.AllDay == Precise::TAllDay::Up)
    return Sun ? TForm1::tr("The sun is up all day") : TForm1::tr("The moon is up all day");
  if (Event != 1 && Body.AllDay == Precise::TAllDay::Down)
    return Sun ? TForm1::tr("The sun is below the horizon all day")
               : TForm1::tr("The moon is below the horizon all day");
  if (Event == 0)
    return Sun ? TForm1::tr("No sunrise on this day") : TForm1::tr("No moonrise on this day");
  if (Event == 1)
    return Sun ? TForm1::tr("No sun transit on this day")
               : TForm1::tr("No moon transit on this day");
  return Sun ? TForm1::tr("No sunset on this day") : TForm1::tr("No moonset on this day");
}

/// A phase's note (VelCal::PhaseNote: " — total lunar eclipse, seen here; supermoon,
/// 357 000 km") in the user's language, phrase by phrase; a phrase it does not know
/// stays as written.
QString translatedPhaseNote(const std::string& Note) {
  // The phrases PhaseNote writes, for the catalogues.
  [[maybe_unused]] static const char* const kPhrases[] = {
      QT_TRANSLATE_NOOP("Orvana::PhaseNote", "total lunar eclipse"),
      QT_TRANSLATE_NOOP("Orvana::PhaseNote", "partial lunar eclipse"),
      QT_TRANSLATE_NOOP("Orvana::PhaseNote", "penumbral lunar eclipse"),
      QT_TRANSLATE_NOOP("Orvana::PhaseNote", "total solar eclipse"),
      QT_TRANSLATE_NOOP("Orvana::PhaseNote", "annular solar eclipse"),
      QT_TRANSLATE_NOOP("Orvana::PhaseNote", "hybrid solar eclipse"),
      QT_TRANSLATE_NOOP("Orvana::PhaseNote", "partial solar eclipse"),
      QT_TRANSLATE_NOOP("Orvana::EclipseKind", "total"),
      QT_TRANSLATE_NOOP("Orvana::EclipseKind", "annular"),
      QT_TRANSLATE_NOOP("Orvana::EclipseKind", "hybrid"),
      QT_TRANSLATE_NOOP("Orvana::EclipseKind", "partial"),
  };
  const QString dash = QStringLiteral(" \u2014 ");
  QString note = QString::fromStdString(Note);
  if (!note.startsWith(dash)) return note;
  auto phrase = [](const QString& Text) {
    return QCoreApplication::translate("Orvana::PhaseNote", Text.toUtf8().constData());
  };
  static const QRegularExpression lunar(QStringLiteral("^(\\w+ lunar eclipse)(, seen here)?$"));
  static const QRegularExpression solar(
      QStringLiteral("^(\\w+ solar eclipse)(?:, seen here: (\\w+))?$"));
  static const QRegularExpression supermoon(QStringLiteral("^supermoon, (.+) km$"));
  QStringList parts;
  for (const QString& part : note.mid(dash.size()).split(QStringLiteral("; "))) {
    QRegularExpressionMatch m;
    if ((m = lunar.match(part)).hasMatch())
      parts << phrase(m.captured(1)) +
                   (m.captured(2).isEmpty() ? QString() : TForm1::tr(", seen here"));
    else if ((m = solar.match(part)).hasMatch())
      parts << phrase(m.captured(1)) +
                   (m.captured(2).isEmpty()
                        ? QString()
                        : TForm1::tr(", seen here: %1")
                              .arg(QCoreApplication::translate(
                                  "Orvana::EclipseKind", m.captured(2).toUtf8().constData())));
    else if ((m = supermoon.match(part)).hasMatch())
      parts << TForm1::tr("supermoon, %1 km").arg(m.captured(1));
    else
      parts << part;
  }
  return dash + parts.join(QStringLiteral("; "));
}

QString joinedDays(const std::vector<int>& Days) {
  QStringList parts;
  for (int day : Days) parts << QString::number(day);
  return parts.join(QStringLiteral(", "));
}

}  // namespace

void TForm1::createOptions() {
  // In the button panel, between EXIT and SAVE SETTINGS; the zone label under the
  // coordinate format's line, shown only with the system zone.
  d->CheckPrecise = makeCheckBox(this, "CheckPrecise", tr("Precise times"));
  d->CheckSystemZone = makeCheckBox(this, "CheckSystemZone", tr("System time zone"));
  d->LabelZone =
      makeLabel(this, "LabelZone", QString(), Qt::white, false, 0, Qt::AlignRight | Qt::AlignTop);
  d->LabelZone->hide();
}

void TForm1::connectOptions() {
  ConnectCheckBoxClick(d->CheckPrecise, this, &TForm1::CheckPreciseClick);
  ConnectCheckBoxClick(d->CheckSystemZone, this, &TForm1::CheckSystemZoneClick);
}

void TForm1::CheckPreciseClick(QObject* Sender) {
  Settings::WritePreciseTimesLine(d->Memospara, d->CheckPrecise->isChecked());
  d->VelCalendar->Model().SetPrecise(d->CheckPrecise->isChecked());
  if (d->StartupDone == 1) CalendarChange(Sender);
}

void TForm1::CheckSystemZoneClick(QObject* Sender) {
  // Only line 13: the zone list's lines stay as the list and its boxes wrote them,
  // and TimeOffset keeps the list's offset, so unticking brings the list's zone back.
  const bool system = d->CheckSystemZone->isChecked();
  Settings::WriteSystemTimeZoneLine(d->Memospara, system);
  // Precise times then place each event with the zone's offset at it, in the zone's
  // own local days; an empty rule is the fixed offset of each recalculation.
  d->VelCalendar->Model().SetLocalTimeRule(system ? VelCal::ZoneRule(systemZone())
                                                  : VelCal::TLocalTimeRule{});
  showZoneChoice();
  showZoneLabel();
  if (d->StartupDone == 1) CalendarChange(Sender);
}

void TForm1::showZoneChoice() {
  const bool system = d->CheckSystemZone->isChecked();
  for (QWidget* w : std::initializer_list<QWidget*>{d->ListBox3, d->Checksommar, d->Check05})
    w->setEnabled(!system);
  d->LabelZone->setVisible(system);
}

void TForm1::showZoneLabel() {
  if (!d->CheckSystemZone->isChecked()) return;
  QString text = QStringLiteral("%1, %2").arg(QString::fromStdString(systemZone()->Name()),
                                              utf8(Location::UtcOffsetText(calendarOffset())));
  // A chosen city's zone carries the city's name: "Tromsø — Europe/Oslo, UTC+1".
  if (d->m_namedZone && !d->m_namedCity.isEmpty())
    text = d->m_namedCity + QStringLiteral(" \u2014 ") + text;
  d->LabelZone->setText(text);
  // A long zone name is set narrower rather than cut; the whole text is its tooltip.
  fitTextWidth(d->LabelZone, text, d->LabelZone->width());
  d->LabelZone->setToolTip(text);
}

double TForm1::calendarOffset() const {
  if (!d->CheckSystemZone || !d->CheckSystemZone->isChecked()) return d->TimeOffset;
  // The selected date and clock time read on the zone's clocks; its offset then.
  const TDateTime selected = d->VelCalendar->Model().SelectedDate();
  const Zones::ITimeZone& zone = *systemZone();
  return Zones::OffsetHoursAt(zone, Zones::LocalToUt(zone, selected));
}

// ---- Precise times -----------------------------------------------------------------

void TForm1::showPreciseRiseSetTimes() {
  const VelCal::TVelCalendarModel::TPreciseData& p = d->VelCalendar->Model().PreciseData();
  // The texts as the day report gives them: each label on its own, a missing rise does
  // not blank the set.
  const Report::TDayReport day = d->dayReport(TPrivate::TDayPart::RiseSetTimes, calendarOffset());
  const Location::TRiseSetLabels& l = day.Labels;
  struct Row {
    QLabel* label;
    const std::string* text;
    bool sun;
    int event;
    const std::optional<VelCal::TLocalInstant>* at;
  };
  const Row rows[] = {
      {d->uppgang, &l.uppgang, false, 0, &p.Moon.Rise},
      {d->hogstupp, &l.hogstupp, false, 1, &p.Moon.Transit},
      {d->nedgang, &l.nedgang, false, 2, &p.Moon.Set},
      {d->soluppgang, &l.soluppgang, true, 0, &p.Sun.Rise},
      {d->solhogstupp, &l.solhogstupp, true, 1, &p.Sun.Transit},
      {d->solnedgang, &l.solnedgang, true, 2, &p.Sun.Set},
  };
  for (const Row& r : rows) {
    r.label->setText(utf8(*r.text));
    r.label->setToolTip(
        r.at->has_value() ? QString() : missingEventReason(r.sun, r.event, r.sun ? p.Sun : p.Moon));
  }
}

void TForm1::showTrueQuarterDates() {
  const VelCal::TVelCalendarModel::TPreciseData& p = d->VelCalendar->Model().PreciseData();
  QLabel* const labels[4] = {d->newmoon, d->firstq, d->fullmoon, d->lastq};
  for (int k = 0; k < 4; ++k)
    labels[k]->setText(joinedDays(VelCal::LocalPhaseDays(p.MonthPhases, Precise::TPhaseKind(k))));
  d->TargetSlot =
      Phase::TrueSlotFor(VelCal::TrueScaledPhase(p.Illumination), p.Illumination.Waxing);
}

// ---- Exact phase times and the moon's age ------------------------------------------

const char* const kMeanLunationTip = QT_TRANSLATE_NOOP(
    "Orvana::TForm1",
    "The day shown comes from the mean lunation, hence \"+/- 1 day\"; tick Precise times for the "
    "true phase's local day.");

void TForm1::showPhaseToolTips() {
  QLabel* const values[4] = {d->newmoon, d->firstq, d->fullmoon, d->lastq};
  const char* const captions[4] = {"NewMoonCaption", "FirstQuarterCaption", "FullMoonCaption",
                                   "LastQuarterCaption"};
  auto setQuarterTip = [&](int K, const QString& Tip) {
    values[K]->setToolTip(Tip);
    // The caption says the same as its value.
    if (auto* caption =
            findChild<QLabel*>(QString::fromLatin1(captions[K]), Qt::FindDirectChildrenOnly))
      caption->setToolTip(Tip);
  };
  // Outside the years the lists offer (the calendar's own keys reach the years 1 and
  // 9999) there are no exact times to show.
  const VelCal::TVelCalendarModel& cal = d->VelCalendar->Model();
  if (cal.Year() < DateLists::kFirstYear || cal.Year() > DateLists::kLastYear) {
    for (int k = 0; k < 4; ++k) setQuarterTip(k, QString());
    d->ManFasVarde->setToolTip(QString());
    d->MoonPhaseCaption->setToolTip(QString());
    showPhaseSkyTips();
    return;
  }
  const double offset = calendarOffset();
  // The zone of the six times: a city's named zone when one was chosen.
  const VelCal::TLocalTimeRule rule = d->CheckSystemZone->isChecked()
                                          ? VelCal::ZoneRule(systemZone())
                                          : VelCal::FixedOffsetRule(offset);
  TPrivate::TMonthNotesKey key;
  key.Year = cal.Year();
  key.Month = cal.Month();
  key.Latitude = cal.Latitude();
  key.Longitude = cal.Longitude();
  key.Offset = offset;
  if (d->CheckSystemZone->isChecked()) key.Zone = systemZone();
  key.Precise = cal.IsPrecise();
  if (d->PhaseLinesKey != key) {
    d->PhaseLinesKey = key;
    // The calendar's own phases with "Precise times" (found in its local days); the
    // same search here otherwise.
    const std::vector<VelCal::TLocalPhase> phases =
        cal.IsPrecise() ? cal.PreciseData().MonthPhases
                        : VelCal::LocalMonthPhases(cal.Year(), cal.Month(), rule);
    for (QStringList& l : d->PhaseLines) l.clear();
    // After each time the phase's eclipse or supermoon, if any, at the calendar's place.
    for (const VelCal::TLocalPhase& ph : phases)
      d->PhaseLines[size_t(ph.Kind) & 3]
          << QStringLiteral("%1: %2%3")
                 .arg(phaseName(ph.Kind), localDateTimeText(ph.At.Local(), ph.At.OffsetHours),
                      translatedPhaseNote(
                          VelCal::PhaseNote(ph.Kind, ph.At.UT, cal.Latitude(), cal.Longitude())));
  }
  const std::array<QStringList, 4>& lines = d->PhaseLines;
  // In the window's own mode the day shown is the mean lunation's: the tip says so
  // before the exact time, and "+/- 1 day" says the same.
  const QString meanLunation = cal.IsPrecise() ? QString() : tr(kMeanLunationTip);
  d->PlusMinusOneDay->setToolTip(meanLunation);
  for (int k = 0; k < 4; ++k) {
    const QString exact = lines[k].isEmpty() ? noPhaseThisMonth(Precise::TPhaseKind(k))
                                             : lines[k].join(QLatin1Char('\n'));
    setQuarterTip(k, meanLunation.isEmpty() ? exact : meanLunation + QLatin1Char('\n') + exact);
  }

  // The age at the selected date and clock time, read in the offset, as the day
  // report gives it.
  const std::optional<double> days =
      d->dayReport(TPrivate::TDayPart::MoonAge, offset, &rule).MoonAgeDays;
  QString age;
  if (days) age = tr("Moon age: %1 days since new moon").arg(QLocale().toString(*days, 'f', 1));
  d->ManFasVarde->setToolTip(age);
  d->MoonPhaseCaption->setToolTip(age);
  showPhaseSkyTips();
}

}  // namespace Orvana
