#include "PhaseDisplayText.h"

#include <cmath>
#include <cstdint>

#include "PhaseSlots.h"

namespace Phase {

namespace {

// Nearest integer, ties to even. A value that is not finite reads 0, as the
// calendar's fields read before anything was computed.
std::int64_t roundEven(long double value) {
  if (!std::isfinite(value)) return 0;
  return static_cast<std::int64_t>(std::nearbyint(value));
}

}  // namespace

std::string MoonPercentageText(long double Fraction) {
  return std::to_string(roundEven(Fraction * 100)) + "%";
}

std::string MoonPhaseSummaryText(int Slot, long double Fraction) {
  return std::string(SlotPhaseName(Slot)) + ", " + std::to_string(roundEven(Fraction * 100)) + " %";
}

std::string MoonDistanceKmText(long double DistanceKm) {
  return std::to_string(roundEven(DistanceKm)) + " km";
}

std::string MoonDistanceMilesText(long double DistanceKm) {
  const std::int64_t km = roundEven(DistanceKm);
  return std::to_string(roundEven(static_cast<long double>(km) * 0.621371L)) + " miles";
}

}  // namespace Phase
