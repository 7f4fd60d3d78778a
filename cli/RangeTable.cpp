#include "RangeTable.h"

#include "CliFormat.h"
#include "CliText.h"
#include "IcsWriter.h"
#include "PreciseKeys.h"
#include "SkyKeys.h"

#include <DateCore.h>

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>

namespace orvana::cli {
namespace {

std::string dateText(int y, int m, int d) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", y, m, d);
  return buf;
}
std::string dateText(const CalendarDate& d) { return dateText(d.Year, d.Month, d.Day); }
std::string dateText(const Report::TDayReport& r) { return dateText(r.Year, r.Month, r.Day); }

// The six labels in the table's order.
std::array<const std::string*, 6> sixLabels(const Report::TDayReport& r) {
  return {&r.Labels.uppgang,    &r.Labels.hogstupp,    &r.Labels.nedgang,
          &r.Labels.soluppgang, &r.Labels.solhogstupp, &r.Labels.solnedgang};
}

const char* phaseTitle(const std::string& kind) {
  if (kind == "new_moon") return "New moon";
  if (kind == "first_quarter") return "First quarter";
  if (kind == "full_moon") return "Full moon";
  return "Last quarter";
}

// "last quarter" for last_quarter: the kind in words, for the text table.
std::string phaseWords(std::string kind) {
  for (char& c : kind)
    if (c == '_') c = ' ';
  return kind;
}

// RFC 4180: a field holding a comma, a quote or a line break is quoted, its quotes doubled.
std::string csvField(const std::string& s) {
  if (s.find_first_of(",\"\r\n") == std::string::npos) return s;
  std::string q = "\"";
  for (char c : s) {
    if (c == '"') q += '"';
    q += c;
  }
  return q + '"';
}

// --details: the six twilight times ("-" for none) and the day length.
std::string skyColumns(const VelCal::TSkyReport& sky) {
  std::string s;
  for (int i = 0; i < 6; ++i) {
    const auto& at = sky.*kSkyInstants[i].Value;
    char cell[16];
    std::snprintf(cell, sizeof cell, "  %-8s", at ? LocalClockText(*at).c_str() : "-");
    s += cell;
  }
  const long minutes = std::lround(double(sky.DayLengthMinutes));
  char cell[32];
  std::snprintf(cell, sizeof cell, "  %2ld h %02ld", minutes / 60, minutes % 60);
  return s + cell;
}

}  // namespace

namespace {

void textBegin(const RangeTable& t, std::string& out) {
  char line[256];
  std::snprintf(line, sizeof line, "Days           %s .. %s\n", dateText(t.From).c_str(),
                dateText(t.To).c_str());
  out += line;
  std::snprintf(line, sizeof line, "Place          %.3f %s, %.3f %s\n",
                std::fabs(t.Where.LatitudeNorth), t.Where.LatitudeNorth < 0 ? "S" : "N",
                std::fabs(t.Where.LongitudeEast), t.Where.LongitudeEast < 0 ? "W" : "E");
  out += line;
  if (t.TimeZone.empty())
    std::snprintf(line, sizeof line,
                  "Time offset    %+g h (times are UT %+g h, each day at 12:00:00)\n\n",
                  t.OffsetHours, t.OffsetHours);
  else
    std::snprintf(line, sizeof line, "Time zone      %s (each day in its offset at 12:00:00)\n\n",
                  printable(t.TimeZone, 60).c_str());
  out += line;
  std::snprintf(line, sizeof line, "%-10s  %-8s  %-8s  %-8s  %-8s  %-8s  %-8s  %5s  %-13s  %-4s",
                "Date", "Moonrise", "Transit", "Moonset", "Sunrise", "Transit", "Sunset", "Moon",
                "Phase", "Fish");
  out += line;
  if (t.Details) out += "  AstroDwn  NautDawn  CivlDawn  CivlDusk  NautDusk  AstroDsk  Day len";
  out += t.State.On ? "  Holiday\n" : "\n";
}

void textRow(const RangeTable& t, const RangeRow& row, std::string& out) {
  char line[256];
  {
    const Report::TDayReport& r = row.Day;
    const auto six = sixLabels(r);
    std::snprintf(line, sizeof line, "%-10s  %-8s  %-8s  %-8s  %-8s  %-8s  %-8s  %5s  %-13s  %-4s",
                  dateText(r).c_str(), six[0]->c_str(), six[1]->c_str(), six[2]->c_str(),
                  six[3]->c_str(), six[4]->c_str(), six[5]->c_str(), r.Percentage.c_str(),
                  row.Event ? phaseWords(row.Event->Kind).c_str() : "", row.Fish ? "yes" : "");
    std::string l = line;
    if (t.Details && r.Sky) l += skyColumns(*r.Sky);
    if (t.State.On && !r.HolidayName.empty()) l += "  " + r.HolidayName;
    while (!l.empty() && l.back() == ' ') l.pop_back();
    out += l + '\n';
  }
}

}  // namespace

namespace {

// A row of the table as the day-field writers see it.
TDayOutput rowOutput(const RangeTable& t, const RangeRow& row, const std::string& date) {
  TDayOutput o(row.Day);
  o.DateText = date;
  o.LatitudeNorth = t.Where.LatitudeNorth;
  o.LongitudeEast = t.Where.LongitudeEast;
  o.OffsetHours = double(row.Day.OffsetHours);
  if (!t.TimeZone.empty()) o.TimeZone = t.TimeZone;
  o.Holidays = t.State.On;
  o.Fish = row.Fish;
  o.Event = row.Event ? &*row.Event : nullptr;
  return o;
}

// One CSV field of a scalar value: empty for null, 1 or 0, numbers to 17 digits,
// text quoted where RFC 4180 needs it.
class CsvFieldSink final : public TValueSink {
public:
  explicit CsvFieldSink(std::string& Out) : m_out(Out) {}
  void Null() override {}
  void Bool(bool V) override { m_out += V ? '1' : '0'; }
  void Int(long long V) override { m_out += std::to_string(V); }
  void Number(double V) override {
    char number[64];
    if (Decimals >= 0)
      std::snprintf(number, sizeof number, "%.*f", Decimals, V);
    else
      std::snprintf(number, sizeof number, "%.17g", V);
    m_out += number;
  }
  /// Fixed decimals for the next number; -1: to 17 digits.
  int Decimals = -1;
  void Text(std::string_view V) override { m_out += csvField(std::string(V)); }
  // A CSV column holds one scalar.
  void BeginObject() override { std::abort(); }
  void Key(std::string_view) override {}
  void EndObject() override { std::abort(); }
  void BeginArray() override { std::abort(); }
  void EndArray() override { std::abort(); }

private:
  std::string& m_out;
};

// A spreadsheet shows what it reads: the fraction to 4 decimals (as the percentage
// and a bit), the distance to 0.1 km; JSON keeps every digit.
int csvDecimals(std::string_view Key) {
  if (Key == "moon_fraction") return 4;
  if (Key == "moon_distance_km") return 1;
  return -1;
}

}  // namespace

namespace {

class CsvRows {
public:
  explicit CsvRows(bool Details) {
    m_columns = FieldsOf(TDayOutputKind::RangeCsv);
    m_kinds.assign(m_columns.size(), TDayOutputKind::RangeCsv);
    if (Details)
      for (const TDayField* f : FieldsOf(TDayOutputKind::RangeCsvDetails)) {
        m_columns.push_back(f);
        m_kinds.push_back(TDayOutputKind::RangeCsvDetails);
      }
  }
  void begin(std::string& out) const {
    for (std::size_t c = 0; c < m_columns.size(); ++c)
      out += (c ? "," : "") + std::string(m_columns[c]->Key);
    out += "\r\n";
  }
  void row(const RangeTable& t, const RangeRow& row, std::string& out) const {
    const std::string date = dateText(row.Day);
    const TDayOutput o = rowOutput(t, row, date);
    CsvFieldSink field(out);
    for (std::size_t c = 0; c < m_columns.size(); ++c) {
      if (c) out += ',';
      // A column a day does not have (its mode, its rule) stays empty.
      field.Decimals = csvDecimals(m_columns[c]->Key);
      if (IsWritten(*m_columns[c], m_kinds[c], o)) m_columns[c]->Write(o, field);
    }
    out += "\r\n";
  }

private:
  std::vector<const TDayField*> m_columns;
  std::vector<TDayOutputKind> m_kinds;
};

}  // namespace

namespace {

// The range's JSON is written directly: a year of days as a tree of JSON values
// cost more than computing the days. The layout is that of `day --json` (two
// spaces a level); numbers are the shortest text that reads back as the same
// double, as there.
class JsonWriter final : public TValueSink {
public:
  explicit JsonWriter(std::string& Out) : m_out(&Out) {}
  /// Where the following text goes (the writer's nesting carries on).
  void retarget(std::string& Out) { m_out = &Out; }

  // The day-field writers' interface.
  void Null() override { null(); }
  void Bool(bool V) override { value(V); }
  void Int(long long V) override {
    separate();
    *m_out += std::to_string(V);
  }
  void Number(double V) override { value(V); }
  void Text(std::string_view V) override { value(V); }
  void BeginObject() override { beginObject(); }
  void Key(std::string_view K) override { key(K); }
  void EndObject() override { endObject(); }
  void BeginArray() override { beginArray(); }
  void EndArray() override { endArray(); }

  void beginObject() { open('{'); }
  void endObject() { close('}'); }
  void beginArray() { open('['); }
  void endArray() { close(']'); }
  /// The key of the next member of the open object.
  void key(std::string_view k) {
    separate();
    string(k);
    *m_out += ": ";
    m_afterKey = true;
  }
  void value(std::string_view v) {
    separate();
    string(v);
  }
  void value(const char* v) { value(std::string_view(v)); }
  void value(double v) {
    separate();
    char buf[32];
    const auto res = std::to_chars(buf, buf + sizeof buf, v);
    std::string_view text(buf, std::size_t(res.ptr - buf));
    *m_out += text;
    // A whole number stays recognisably a floating-point value ("12.0").
    if (text.find_first_of(".e") == std::string_view::npos) *m_out += ".0";
  }
  void value(int v) {
    separate();
    *m_out += std::to_string(v);
  }
  void value(bool v) {
    separate();
    *m_out += v ? "true" : "false";
  }
  void null() {
    separate();
    *m_out += "null";
  }

private:
  void newline() {
    *m_out += '\n';
    m_out->append(2 * static_cast<std::size_t>(m_depth), ' ');
  }
  // Before a value or a key: the comma and the line of a member or element.
  void separate() {
    if (m_afterKey) {
      m_afterKey = false;
      return;
    }
    if (m_depth == 0) return;
    if (!m_empty) *m_out += ',';
    m_empty = false;
    newline();
  }
  void open(char c) {
    separate();
    *m_out += c;
    ++m_depth;
    m_empty = true;
  }
  void close(char c) {
    --m_depth;
    if (!m_empty) newline();
    *m_out += c;
    m_empty = false;
  }
  // JSON's escapes for the quote, the backslash and the control characters; other
  // bytes (UTF-8) pass as they are.
  /// The length of the well-formed UTF-8 sequence at s[i], 0 when there is none.
  static std::size_t utf8Length(std::string_view s, std::size_t i) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) return 1;
    std::size_t n = 0;
    unsigned lo = 0x80, hi = 0xBF;  // the second byte's range (overlongs, surrogates out)
    if (c >= 0xC2 && c <= 0xDF)
      n = 2;
    else if (c >= 0xE0 && c <= 0xEF)
      n = 3, lo = c == 0xE0 ? 0xA0 : 0x80, hi = c == 0xED ? 0x9F : 0xBF;
    else if (c >= 0xF0 && c <= 0xF4)
      n = 4, lo = c == 0xF0 ? 0x90 : 0x80, hi = c == 0xF4 ? 0x8F : 0xBF;
    else
      return 0;
    if (i + n > s.size()) return 0;
    for (std::size_t k = 1; k < n; ++k) {
      const auto b = static_cast<unsigned char>(s[i + k]);
      if (b < (k == 1 ? lo : 0x80) || b > (k == 1 ? hi : 0xBF)) return 0;
    }
    return n;
  }

  void string(std::string_view s) {
    *m_out += '"';
    for (std::size_t i = 0; i < s.size(); ++i) {
      const char ch = s[i];
      const auto c = static_cast<unsigned char>(ch);
      if (c >= 0x80) {
        // Text from outside (a TZ value) may be no UTF-8: such a byte is written as
        // U+FFFD, as day --json writes it, so the file stays JSON.
        const std::size_t n = utf8Length(s, i);
        if (n == 0) {
          *m_out += "\xEF\xBF\xBD";
        } else {
          m_out->append(s.substr(i, n));
          i += n - 1;
        }
        continue;
      }
      switch (c) {
        case '"': *m_out += "\\\""; break;
        case '\\': *m_out += "\\\\"; break;
        case '\b': *m_out += "\\b"; break;
        case '\f': *m_out += "\\f"; break;
        case '\n': *m_out += "\\n"; break;
        case '\r': *m_out += "\\r"; break;
        case '\t': *m_out += "\\t"; break;
        default:
          if (c < 0x20) {
            char esc[8];
            std::snprintf(esc, sizeof esc, "\\u%04x", c);
            *m_out += esc;
          } else {
            *m_out += ch;
          }
      }
    }
    *m_out += '"';
  }

  std::string* m_out;
  int m_depth = 0;
  bool m_empty = true;
  bool m_afterKey = false;
};

}  // namespace

namespace {

void jsonBegin(const RangeTable& t, JsonWriter& j) {
  j.beginObject();
  j.key("from"), j.value(dateText(t.From));
  j.key("to"), j.value(dateText(t.To));
  j.key("latitude"), j.value(t.Where.LatitudeNorth);
  j.key("longitude"), j.value(t.Where.LongitudeEast);
  // A zone has an offset per day (in each row), not one for the whole span.
  j.key("offset_hours");
  if (t.TimeZone.empty())
    j.value(t.OffsetHours);
  else
    j.null();
  j.key("time_zone");
  if (t.TimeZone.empty())
    j.null();
  else
    j.value(t.TimeZone);
  j.key("precise"), j.value(t.Precise);
  j.key("days");
  j.beginArray();
}

void jsonRow(const RangeTable& t, const RangeRow& row, const std::vector<const TDayField*>& fields,
             JsonWriter& j) {
  const std::string date = dateText(row.Day);
  j.beginObject();
  WriteFields(fields, TDayOutputKind::RangeJson, rowOutput(t, row, date), j);
  j.endObject();
}

void jsonEnd(JsonWriter& j, std::string& out) {
  j.endArray();
  j.endObject();
  out += '\n';
}

}  // namespace

namespace {

std::string compactDate(const Report::TDayReport& r) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04d%02d%02d", r.Year, r.Month, r.Day);
  return buf;
}

// The UID of a day's event names the day and what the event is, so the same span
// exported again gives the same UIDs and a calendar program updates its events instead
// of doubling them.
std::string dayUid(const Report::TDayReport& r, const std::string& what) {
  return compactDate(r) + "-" + what + "@orvana-almanac";
}

std::string dayText(const Report::TDayReport& r) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", r.Year, r.Month, r.Day);
  return buf;
}

}  // namespace

namespace {

// A day's events: the phase (all day, or with the converged almanac timed, an instant
// in UTC), the fish day, the holiday.
void icsRow(const IcsWriter& ics, const RangeTable& t, const RangeRow& row, std::string& out) {
  const Report::TDayReport& r = row.Day;
  if (row.Event && t.IcsPhases) {
    const std::string kind = row.Event->Kind;
    std::string what = kind;  // "last-quarter" in the UID
    for (char& c : what)
      if (c == '_') c = '-';
    // The exact local time of the true phase, with its offset.
    const std::string description = std::string(phaseTitle(kind)) + " at " +
                                    IsoLocalTime(row.Event->Time, row.Event->OffsetHours);
    if (t.Precise)
      ics.Timed(out, dayUid(r, what), row.Event->TimeUT, row.Event->TimeUT, phaseTitle(kind),
                description);
    else
      ics.AllDay(out, dayUid(r, what), r.Year, r.Month, r.Day, phaseTitle(kind), description);
  }
  if (row.Fish && t.IcsFish)
    ics.AllDay(out, dayUid(r, "fish-day"), r.Year, r.Month, r.Day, "Good fish day",
               "Good fish day on " + dayText(r) + " (the month scan of the calendar)");
  if (t.IcsHolidays && t.State.On && r.HolidayCode != 0 && !r.HolidayName.empty())
    ics.AllDay(out, dayUid(r, "holiday"), r.Year, r.Month, r.Day, r.HolidayName,
               r.HolidayName + ", " + dayText(r));
}

// The writers of the four forms behind one interface.
class TextWriter final : public RangeWriter {
public:
  void Begin(const RangeTable& t, std::string& out) override { textBegin(t, out); }
  void Row(const RangeTable& t, const RangeRow& r, std::string& out) override {
    textRow(t, r, out);
  }
  void End(const RangeTable&, std::string&) override {}
};

class CsvWriter final : public RangeWriter {
public:
  explicit CsvWriter(bool Details) : m_rows(Details) {}
  void Begin(const RangeTable&, std::string& out) override { m_rows.begin(out); }
  void Row(const RangeTable& t, const RangeRow& r, std::string& out) override {
    m_rows.row(t, r, out);
  }
  void End(const RangeTable&, std::string&) override {}

private:
  CsvRows m_rows;
};

class JsonRangeWriter final : public RangeWriter {
public:
  JsonRangeWriter() : m_fields(FieldsOf(TDayOutputKind::RangeJson)) {}
  void Begin(const RangeTable& t, std::string& out) override {
    m_json.retarget(out);
    jsonBegin(t, m_json);
  }
  void Row(const RangeTable& t, const RangeRow& r, std::string& out) override {
    m_json.retarget(out);
    jsonRow(t, r, m_fields, m_json);
  }
  void End(const RangeTable&, std::string& out) override {
    m_json.retarget(out);
    jsonEnd(m_json, out);
    m_json.retarget(m_unused);  // Out need not outlive the writer
  }

private:
  std::string m_unused;
  JsonWriter m_json{m_unused};
  std::vector<const TDayField*> m_fields;
};

class IcsRangeWriter final : public RangeWriter {
public:
  explicit IcsRangeWriter(long long Stamp) : m_stamp(Stamp) {}
  void Begin(const RangeTable&, std::string& out) override {
    m_ics.emplace(m_stamp);
    m_ics->Begin(out);
  }
  void Row(const RangeTable& t, const RangeRow& r, std::string& out) override {
    icsRow(*m_ics, t, r, out);
  }
  void End(const RangeTable& t, std::string& out) override {
    // The sky's events of the span after the days' events.
    for (const CalendarEvent& e : t.Sky)
      m_ics->Timed(out, e.Uid, e.StartUT, e.EndUT, e.Summary, e.Description);
    m_ics->End(out);
  }

private:
  long long m_stamp;
  std::optional<IcsWriter> m_ics;
};

std::string writeWhole(RangeWriter& w, const RangeTable& t) {
  std::string out;
  w.Begin(t, out);
  for (const RangeRow& row : t.Rows) w.Row(t, row, out);
  w.End(t, out);
  return out;
}

}  // namespace

std::unique_ptr<RangeWriter> MakeRangeWriter(RangeForm Form, long long StampUnixSeconds) {
  switch (Form) {
    case RangeForm::Text: return std::make_unique<TextWriter>();
    case RangeForm::Csv: return std::make_unique<CsvWriter>(false);
    case RangeForm::CsvDetails: return std::make_unique<CsvWriter>(true);
    case RangeForm::Json: return std::make_unique<JsonRangeWriter>();
    case RangeForm::Ics: return std::make_unique<IcsRangeWriter>(StampUnixSeconds);
  }
  return nullptr;
}

std::string formatRangeText(const RangeTable& t) {
  TextWriter w;
  return writeWhole(w, t);
}

std::string formatRangeCsv(const RangeTable& t, bool Details) {
  CsvWriter w(Details);
  return writeWhole(w, t);
}

std::string formatRangeJson(const RangeTable& t) {
  JsonRangeWriter w;
  return writeWhole(w, t);
}

std::string formatRangeIcs(const RangeTable& t, long long stampUnixSeconds) {
  IcsRangeWriter w(stampUnixSeconds);
  return writeWhole(w, t);
}

}  // namespace orvana::cli
