#include "DayJson.h"

namespace orvana::cli {

nlohmann::ordered_json labelsJson(const Report::TDayReport& r) {
  nlohmann::ordered_json l;
  l["moon_rise"] = r.Labels.uppgang;
  l["moon_transit"] = r.Labels.hogstupp;
  l["moon_set"] = r.Labels.nedgang;
  l["sun_rise"] = r.Labels.soluppgang;
  l["sun_transit"] = r.Labels.solhogstupp;
  l["sun_set"] = r.Labels.solnedgang;
  l["percentage"] = r.Percentage;
  l["distance"] = r.Distance;
  l["miles"] = r.Miles;
  return l;
}

}  // namespace orvana::cli
