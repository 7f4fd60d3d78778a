#pragma once
// The sky's coming events that the tray program can tell about: the moon's four
// phases, the supermoons, and the eclipses seen at the place (a day before and at
// the first contact).
// Date-time values are days since 1899-12-30 0h in universal time (AstroTypes.h).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "AstroTypes.h"

namespace Notify {

enum class TEventKind {
  NewMoon,
  FirstQuarter,
  FullMoon,
  LastQuarter,
  EclipseTomorrow,  ///< an eclipse seen at the place begins in a day
  EclipseBegins,    ///< its first contact
  Supermoon,        ///< a full moon near the perigee
};

/// Which notice kind of the settings (NotifyLine.h) an event belongs to.
enum class TEventFamily { Phases, Eclipses, Supermoons };
TEventFamily FamilyOf(TEventKind Kind);

struct TSkyEvent {
  TEventKind Kind = TEventKind::NewMoon;
  TDateTime UT = 0;     ///< the instant, universal time
  double Fraction = 0;  ///< the moon's illuminated fraction then, 0 .. 1
  bool Solar = false;   ///< an eclipse of the sun (else of the moon)
  friend bool operator==(const TSkyEvent&, const TSkyEvent&) = default;
};

/// A source of coming events.
class IUpcomingEvents {
public:
  virtual ~IUpcomingEvents() = default;
  /// The events whose instant lies in [FromUT, ToUT), in time order.
  virtual std::vector<TSkyEvent> Between(TDateTime FromUT, TDateTime ToUT) const = 0;
};

/// The moon's true phases (astro/MoonPhases.h) with the illuminated fraction at each.
class TPhaseEvents final : public IUpcomingEvents {
public:
  std::vector<TSkyEvent> Between(TDateTime FromUT, TDateTime ToUT) const override;
};

/// The full moons whose geocentric distance at their instant is below
/// Precise::kSupermoonDistanceKm (astro/SkyDetails.h: the one rule of the program).
class TSupermoonEvents final : public IUpcomingEvents {
public:
  std::vector<TSkyEvent> Between(TDateTime FromUT, TDateTime ToUT) const override;
};

/// The lunar and solar eclipses seen at the place Place gives (latitude north,
/// longitude WEST, degrees; asked at each search, so it follows the window): an
/// EclipseTomorrow a day before the first contact and an EclipseBegins at it.
/// Lunar: the penumbral first contact, when the moon is up at some instant of the
/// eclipse; solar: the first contact at the place, when the sun is up.
class TEclipseEvents final : public IUpcomingEvents {
public:
  struct TPlace {
    double LatitudeNorth = 0, LongitudeWest = 0;
  };
  explicit TEclipseEvents(std::function<TPlace()> Place) : m_place(std::move(Place)) {}
  std::vector<TSkyEvent> Between(TDateTime FromUT, TDateTime ToUT) const override;

private:
  std::function<TPlace()> m_place;
};

/// Several sources as one, their events merged in time order.
class TEventSources final : public IUpcomingEvents {
public:
  void Add(std::shared_ptr<const IUpcomingEvents> Source) {
    m_sources.push_back(std::move(Source));
  }
  std::vector<TSkyEvent> Between(TDateTime FromUT, TDateTime ToUT) const override;

private:
  std::vector<std::shared_ptr<const IUpcomingEvents>> m_sources;
};

/// The notice's summary: "New moon", "First quarter", "Full moon", "Last quarter",
/// "Eclipse tomorrow", "Eclipse begins", "Supermoon".
std::string SummaryOf(TEventKind Kind);
/// The same, an eclipse named lunar or solar: "Lunar eclipse tomorrow", "Solar
/// eclipse begins".
std::string SummaryOf(const TSkyEvent& Event);

}  // namespace Notify
