#pragma once
// JSON pieces of one day that `day --json` and `range --format json` share.
#include <DayReport.h>

#include <nlohmann/json.hpp>

namespace orvana::cli {

/// The nine labels of the day view: the six times, percentage, distance, miles.
nlohmann::ordered_json labelsJson(const Report::TDayReport& Day);

}  // namespace orvana::cli
