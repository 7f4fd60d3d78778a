#pragma once
// The iCalendar text (RFC 5545) the verbs write, an event at a time: the calendar's
// head (VERSION, PRODID, CALSCALE), its events, its end. Every event carries UID,
// DTSTAMP, DTSTART, DTEND, SUMMARY, DESCRIPTION and TRANSP:TRANSPARENT (a moon phase
// is no busy time). Each piece is libical's own text of that part of the calendar
// (IcalLibrary.h), so the whole is what libical writes for the calendar holding them.
#include <AstroTypes.h>

#include <memory>
#include <string>

namespace orvana::cli {

class IcsWriter {
public:
  /// Loads libical (IcalUnavailable when it cannot). Stamp: DTSTAMP of every event,
  /// seconds since 1970 in UTC.
  explicit IcsWriter(long long StampUnixSeconds);
  ~IcsWriter();
  IcsWriter(const IcsWriter&) = delete;
  IcsWriter& operator=(const IcsWriter&) = delete;

  /// BEGIN:VCALENDAR and the calendar's properties.
  void Begin(std::string& Out) const;
  /// A timed event in UTC from StartUT to EndUT (an instant: EndUT = StartUT), whole
  /// seconds as the tables show them.
  void Timed(std::string& Out, const std::string& Uid, TDateTime StartUT, TDateTime EndUT,
             const std::string& Summary, const std::string& Description) const;
  /// An all-day event on the date Year-Month-Day (DTEND the next day).
  void AllDay(std::string& Out, const std::string& Uid, int Year, int Month, int Day,
              const std::string& Summary, const std::string& Description) const;
  /// END:VCALENDAR.
  void End(std::string& Out) const;

private:
  struct TState;
  std::unique_ptr<TState> m;
};

}  // namespace orvana::cli
