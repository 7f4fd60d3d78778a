#include "PhaseNotes.h"

#include <Eclipses.h>
#include <SkyDetails.h>

#include <cmath>

namespace VelCal {
namespace {

const char* lunarKind(Precise::TLunarEclipseKind k) {
  switch (k) {
    case Precise::TLunarEclipseKind::Total: return "total";
    case Precise::TLunarEclipseKind::Partial: return "partial";
    default: return "penumbral";
  }
}

const char* solarKind(Precise::TSolarEclipseKind k) {
  switch (k) {
    case Precise::TSolarEclipseKind::Total: return "total";
    case Precise::TSolarEclipseKind::Annular: return "annular";
    case Precise::TSolarEclipseKind::Hybrid: return "hybrid";
    default: return "partial";
  }
}

// "357 000 km".
std::string thousandsKm(Real km) {
  const long long thousands = std::llround(double(km) / 1000);
  return std::to_string(thousands) + " 000 km";
}

}  // namespace

std::string PhaseNote(Precise::TPhaseKind Kind, TDateTime UT, Real Latitude, Real LongitudeWest) {
  std::string note;
  // The eclipse of this syzygy, if any: its greatest eclipse lies within hours of it.
  if (Kind == Precise::TPhaseKind::FullMoon) {
    for (const Precise::TLunarEclipse& e : Precise::LunarEclipsesBetween(UT - 0.5, UT + 0.5)) {
      note = std::string(lunarKind(e.Kind)) + " lunar eclipse";
      if (Precise::LunarEclipseAt(e, Latitude, LongitudeWest).Seen) note += ", seen here";
    }
    const Real km = Precise::MoonIlluminationAt(UT).DistanceKm;
    if (km < Precise::kSupermoonDistanceKm)
      note += (note.empty() ? "" : "; ") + std::string("supermoon, ") + thousandsKm(km);
  } else if (Kind == Precise::TPhaseKind::NewMoon) {
    for (const Precise::TSolarEclipse& e : Precise::SolarEclipsesBetween(UT - 0.5, UT + 0.5)) {
      note = std::string(solarKind(e.Kind)) + " solar eclipse";
      const auto local = Precise::SolarEclipseAt(e, Latitude, LongitudeWest);
      if (local && local->Seen) note += std::string(", seen here: ") + solarKind(local->Kind);
    }
  }
  return note.empty() ? note : " \u2014 " + note;
}

}  // namespace VelCal
