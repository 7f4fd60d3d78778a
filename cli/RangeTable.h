#pragma once
// The rows of `orvana-almanac range` and their four written forms.
#include "CliArgs.h"
#include "CliParse.h"
#include "DayFields.h"
#include "Events.h"

#include <DayReport.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace orvana::cli {

struct RangeRow {
  Report::TDayReport Day;  ///< the day at 12:00:00 local time
  bool Fish = false;       ///< the month scan marks it a good fish day
  std::optional<PhaseEvent> Event;
};

struct RangeTable {
  CalendarDate From, To;
  Place Where;
  double OffsetHours = 0;  ///< without a zone
  std::string TimeZone;    ///< the --tz name; empty without one (each row has its offset)
  bool Precise = false;
  bool Details = false;  ///< --details: the rows' reports carry the sky details
  StateChoice State;
  std::vector<RangeRow> Rows;
  /// What the iCalendar file holds (--kind): the phases, the good fish days, the
  /// holidays (with a state), and the eclipses and apsides in Sky.
  bool IcsPhases = true, IcsFish = true, IcsHolidays = true;
  std::vector<CalendarEvent> Sky;
};

/// Date, the six times, percentage, phase event, fish day, (with Details the six
/// twilight times and the day length,) holiday: aligned columns.
std::string formatRangeText(const RangeTable& Table);
/// RFC 4180: CRLF records, a header row, fields quoted where they must be. The
/// columns of the day-field table's range CSV; with Details its --details columns
/// after them.
std::string formatRangeCsv(const RangeTable& Table, bool Details = false);
/// One JSON object with the span, the place and one object per day.
std::string formatRangeJson(const RangeTable& Table);
/// An iCalendar file (RFC 5545): the phases (all day on the day the table lists them;
/// with the converged almanac timed, in UTC, DTEND = DTSTART), the good fish days and,
/// with a state, the holidays, each with a DESCRIPTION, then the Sky entries; the
/// Ics* choices leave kinds out. Stamp: DTSTAMP, a UTC time in seconds since 1970.
std::string formatRangeIcs(const RangeTable& Table, long long StampUnixSeconds);

/// The same forms written as the rows are computed, without the whole table: Begin
/// once with the table's span, place and choices (Rows not read), Row for each day in
/// order, End once; each appends its text to Out, which the caller may pass on and
/// empty between the calls. The iCalendar form writes each day's events with its row
/// and the table's Sky entries at End.
class RangeWriter {
public:
  virtual ~RangeWriter() = default;
  virtual void Begin(const RangeTable& Table, std::string& Out) = 0;
  virtual void Row(const RangeTable& Table, const RangeRow& Row, std::string& Out) = 0;
  virtual void End(const RangeTable& Table, std::string& Out) = 0;
};
enum class RangeForm { Text, Csv, CsvDetails, Json, Ics };
std::unique_ptr<RangeWriter> MakeRangeWriter(RangeForm Form, long long StampUnixSeconds);

}  // namespace orvana::cli
