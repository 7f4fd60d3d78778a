#include "SkyEvents.h"

#include <algorithm>

#include "Eclipses.h"
#include "MoonPhases.h"
#include "SkyDetails.h"

namespace Notify {

TEventFamily FamilyOf(TEventKind Kind) {
  switch (Kind) {
    case TEventKind::EclipseTomorrow:
    case TEventKind::EclipseBegins: return TEventFamily::Eclipses;
    case TEventKind::Supermoon: return TEventFamily::Supermoons;
    default: return TEventFamily::Phases;
  }
}

std::vector<TSkyEvent> TPhaseEvents::Between(TDateTime FromUT, TDateTime ToUT) const {
  std::vector<TSkyEvent> out;
  for (const Precise::TMoonPhase& p : Precise::MoonPhasesBetween(FromUT, ToUT)) {
    TSkyEvent e;
    switch (p.Kind) {
      case Precise::TPhaseKind::NewMoon: e.Kind = TEventKind::NewMoon; break;
      case Precise::TPhaseKind::FirstQuarter: e.Kind = TEventKind::FirstQuarter; break;
      case Precise::TPhaseKind::FullMoon: e.Kind = TEventKind::FullMoon; break;
      case Precise::TPhaseKind::LastQuarter: e.Kind = TEventKind::LastQuarter; break;
    }
    e.UT = p.UT;
    e.Fraction = double(Precise::MoonIlluminationAt(p.UT).Fraction);
    out.push_back(e);
  }
  return out;
}

std::vector<TSkyEvent> TSupermoonEvents::Between(TDateTime FromUT, TDateTime ToUT) const {
  std::vector<TSkyEvent> out;
  for (const Precise::TMoonPhase& p : Precise::MoonPhasesBetween(FromUT, ToUT)) {
    if (p.Kind != Precise::TPhaseKind::FullMoon) continue;
    const Precise::TMoonIllumination m = Precise::MoonIlluminationAt(p.UT);
    if (double(m.DistanceKm) < double(Precise::kSupermoonDistanceKm))
      out.push_back({TEventKind::Supermoon, p.UT, double(m.Fraction)});
  }
  return out;
}

std::vector<TSkyEvent> TEclipseEvents::Between(TDateTime FromUT, TDateTime ToUT) const {
  if (!(ToUT > FromUT)) return {};
  const TPlace place = m_place ? m_place() : TPlace{};
  std::vector<TSkyEvent> out;
  auto add = [&](TDateTime First, bool Solar) {
    for (const auto& [kind, at] : {std::pair{TEventKind::EclipseTomorrow, First - 1.0},
                                   std::pair{TEventKind::EclipseBegins, First}})
      if (at >= FromUT && at < ToUT)
        out.push_back({kind, at, double(Precise::MoonIlluminationAt(at).Fraction), Solar});
  };
  // A first contact lies within some hours of the greatest eclipse: the search
  // reaches a day and a half past the span for the notices a day before.
  const TDateTime from = FromUT - 0.5, to = ToUT + 1.5;
  for (const Precise::TLunarEclipse& e : Precise::LunarEclipsesBetween(from, to))
    if (e.P1 && Precise::LunarEclipseAt(e, place.LatitudeNorth, place.LongitudeWest).Seen)
      add(*e.P1, false);
  for (const Precise::TSolarEclipse& e : Precise::SolarEclipsesBetween(from, to)) {
    const auto local = Precise::SolarEclipseAt(e, place.LatitudeNorth, place.LongitudeWest);
    if (local && local->Seen) add(local->Begin, true);
  }
  std::stable_sort(out.begin(), out.end(),
                   [](const TSkyEvent& a, const TSkyEvent& b) { return a.UT < b.UT; });
  return out;
}

std::vector<TSkyEvent> TEventSources::Between(TDateTime FromUT, TDateTime ToUT) const {
  std::vector<TSkyEvent> out;
  for (const auto& s : m_sources) {
    std::vector<TSkyEvent> part = s->Between(FromUT, ToUT);
    out.insert(out.end(), part.begin(), part.end());
  }
  std::stable_sort(out.begin(), out.end(),
                   [](const TSkyEvent& a, const TSkyEvent& b) { return a.UT < b.UT; });
  return out;
}

std::string SummaryOf(TEventKind Kind) {
  switch (Kind) {
    case TEventKind::NewMoon: return "New moon";
    case TEventKind::FirstQuarter: return "First quarter";
    case TEventKind::FullMoon: return "Full moon";
    case TEventKind::LastQuarter: return "Last quarter";
    case TEventKind::EclipseTomorrow: return "Eclipse tomorrow";
    case TEventKind::EclipseBegins: return "Eclipse begins";
    case TEventKind::Supermoon: return "Supermoon";
  }
  return {};
}

std::string SummaryOf(const TSkyEvent& Event) {
  switch (Event.Kind) {
    case TEventKind::EclipseTomorrow:
      return Event.Solar ? "Solar eclipse tomorrow" : "Lunar eclipse tomorrow";
    case TEventKind::EclipseBegins:
      return Event.Solar ? "Solar eclipse begins" : "Lunar eclipse begins";
    default: return SummaryOf(Event.Kind);
  }
}

}  // namespace Notify
