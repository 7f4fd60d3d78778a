#include "IcsWriter.h"

#include "CliFormat.h"
#include "IcalLibrary.h"

#include <cstdlib>
#include <ctime>

namespace orvana::cli {
namespace {

struct ComponentDeleter {
  void operator()(icalcomponent* c) const { Ical().component_free(c); }
};
using Component = std::unique_ptr<icalcomponent, ComponentDeleter>;

void appendText(const Component& c, std::string& out) {
  char* text = Ical().component_as_ical_string_r(c.get());
  if (text) out += text;
  std::free(text);
}

icaltimetype icalUtc(TDateTime ut) {
  // Whole seconds: the instant's clock time as the tables show it.
  const std::string s = formatDateTime(ut);  // "YYYY-MM-DD HH:MM:SS"
  icaltimetype t = Ical().time_null_time();
  t.year = std::atoi(s.substr(0, 4).c_str());
  t.month = std::atoi(s.substr(5, 2).c_str());
  t.day = std::atoi(s.substr(8, 2).c_str());
  t.hour = std::atoi(s.substr(11, 2).c_str());
  t.minute = std::atoi(s.substr(14, 2).c_str());
  t.second = std::atoi(s.substr(17, 2).c_str());
  t.zone = Ical().timezone_get_utc_timezone();
  return t;
}

}  // namespace

struct IcsWriter::TState {
  icaltimetype Stamp{};
  std::string Head, Tail;  // the empty calendar's text before and after its events

  void Event(std::string& out, const std::string& uid, const icaltimetype& start,
             const icaltimetype& end, const std::string& summary,
             const std::string& description) const {
    const IcalApi& ic = Ical();
    const Component ev(ic.component_new(ICAL_VEVENT_COMPONENT));
    ic.component_add_property(ev.get(), ic.property_new_uid(uid.c_str()));
    ic.component_add_property(ev.get(), ic.property_new_dtstamp(Stamp));
    ic.component_add_property(ev.get(), ic.property_new_dtstart(start));
    ic.component_add_property(ev.get(), ic.property_new_dtend(end));
    ic.component_add_property(ev.get(), ic.property_new_summary(summary.c_str()));
    ic.component_add_property(ev.get(), ic.property_new_description(description.c_str()));
    ic.component_add_property(ev.get(), ic.property_new_transp(ICAL_TRANSP_TRANSPARENT));
    appendText(ev, out);
  }
};

IcsWriter::IcsWriter(long long StampUnixSeconds) : m(std::make_unique<TState>()) {
  const IcalApi& ic = Ical();
  const Component cal(ic.component_new(ICAL_VCALENDAR_COMPONENT));
  ic.component_add_property(cal.get(), ic.property_new_version("2.0"));
  ic.component_add_property(
      cal.get(), ic.property_new_prodid("-//Orvana//orvana-almanac " ORVANA_VERSION "//EN"));
  ic.component_add_property(cal.get(), ic.property_new_calscale("GREGORIAN"));
  m->Stamp = ic.time_from_timet_with_zone(static_cast<time_t>(StampUnixSeconds), 0,
                                          ic.timezone_get_utc_timezone());
  // A calendar's text is its head, its components' texts in turn, and its end line.
  std::string empty;
  appendText(cal, empty);
  const std::string::size_type end = empty.rfind("END:VCALENDAR");
  m->Head = empty.substr(0, end);
  m->Tail = empty.substr(end);
}

IcsWriter::~IcsWriter() = default;

void IcsWriter::Begin(std::string& Out) const { Out += m->Head; }

void IcsWriter::Timed(std::string& Out, const std::string& Uid, TDateTime StartUT, TDateTime EndUT,
                      const std::string& Summary, const std::string& Description) const {
  m->Event(Out, Uid, icalUtc(StartUT), icalUtc(EndUT), Summary, Description);
}

void IcsWriter::AllDay(std::string& Out, const std::string& Uid, int Year, int Month, int Day,
                       const std::string& Summary, const std::string& Description) const {
  const IcalApi& ic = Ical();
  icaltimetype day = ic.time_null_date();
  day.year = Year, day.month = Month, day.day = Day;
  m->Event(Out, Uid, day, ic.time_add(day, ic.durationtype_from_int(86400)), Summary, Description);
}

void IcsWriter::End(std::string& Out) const { Out += m->Tail; }

}  // namespace orvana::cli
