#include "ZoneService.h"

#include <cctz/civil_time.h>
#include <cctz/time_zone.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Zones {
namespace {

using TimePoint = cctz::time_point<cctz::seconds>;

TimePoint toTimePoint(UnixSeconds s) { return TimePoint(cctz::seconds(s)); }
UnixSeconds toUnix(const TimePoint& t) { return UnixSeconds(t.time_since_epoch().count()); }

const cctz::civil_second kUnixEpochCivil(1970, 1, 1, 0, 0, 0);

/// Local seconds (counted as if the local clock were UT) as a civil time, and back.
cctz::civil_second toCivil(UnixSeconds Local) { return kUnixEpochCivil + Local; }
UnixSeconds fromCivil(const cctz::civil_second& Cs) { return UnixSeconds(Cs - kUnixEpochCivil); }

/// A zone of the tz database, served by cctz (which keeps each loaded zone for the
/// life of the process; the handle is a pointer to it).
class DatabaseZone final : public ITimeZone {
public:
  DatabaseZone(std::string Name, cctz::time_zone Zone) : m_name(std::move(Name)), m_zone(Zone) {}
  const std::string& Name() const override { return m_name; }

  int OffsetSecondsAt(UnixSeconds Ut) const override {
    return m_zone.lookup(toTimePoint(Ut)).offset;
  }

  UnixSeconds LocalToUt(UnixSeconds Local) const override {
    const cctz::time_zone::civil_lookup cl = m_zone.lookup(toCivil(Local));
    // SKIPPED: trans is the first instant after the gap; REPEATED: pre is the first
    // of the two instants.
    return toUnix(cl.kind == cctz::time_zone::civil_lookup::SKIPPED ? cl.trans : cl.pre);
  }

  std::optional<UnixSeconds> NextChange(UnixSeconds After, UnixSeconds Until) const override {
    cctz::time_zone::civil_transition tr;
    if (After >= Until || !m_zone.next_transition(toTimePoint(After), &tr)) return std::nullopt;
    // The civil time jumped to belongs, under the new offset, to the transition itself.
    const UnixSeconds t = toUnix(m_zone.lookup(tr.to).trans);
    if (t <= After || t > Until) return std::nullopt;
    return t;
  }

private:
  std::string m_name;
  cctz::time_zone m_zone;
};

/// A local time by the gap and fold rules for any zone that answers offsets and their
/// changes. The offsets of the tz database lie within a day of UT, so the instant
/// lies within two days of the local seconds.
UnixSeconds localToUtByOffsets(const ITimeZone& Zone, UnixSeconds Local) {
  constexpr UnixSeconds kWindow = UnixSeconds{2} * 86400;
  const UnixSeconds lo = Local - kWindow, hi = Local + kWindow;
  struct Span {
    UnixSeconds From;
    int Offset;
  };
  std::vector<Span> spans{{lo, Zone.OffsetSecondsAt(lo)}};
  for (UnixSeconds t = lo;;) {
    const std::optional<UnixSeconds> c = Zone.NextChange(t, hi);
    if (!c) break;
    t = *c;
    spans.push_back({t, Zone.OffsetSecondsAt(t)});
  }
  // Spans in time order: the first that holds the clock reading is the earliest instant.
  for (std::size_t i = 0; i < spans.size(); ++i) {
    const UnixSeconds u = Local - spans[i].Offset;
    const UnixSeconds end = i + 1 < spans.size() ? spans[i + 1].From : hi + 1;
    if (u >= spans[i].From && u < end) return u;
  }
  // In a gap: the local times [From + previous offset, From + offset) never occur.
  for (std::size_t i = 1; i < spans.size(); ++i)
    if (Local >= spans[i].From + spans[i - 1].Offset && Local < spans[i].From + spans[i].Offset)
      return spans[i].From;
  return Local - spans.front().Offset;
}

/// The zone TZ describes when it is no database name: the C library's conversion of
/// the process's TZ (POSIX rule strings, and whatever else the C library accepts).
class CLibraryZone final : public ITimeZone {
public:
  explicit CLibraryZone(std::string Name) : m_name(std::move(Name)) {}
  const std::string& Name() const override { return m_name; }

  int OffsetSecondsAt(UnixSeconds Ut) const override {
    const std::time_t t = static_cast<std::time_t>(Ut);
    std::tm tm{};
    if (localtime_r(&t, &tm) == nullptr) return 0;
    return static_cast<int>(tm.tm_gmtoff);  // local minus UTC, daylight time included
  }

  UnixSeconds LocalToUt(UnixSeconds Local) const override {
    return localToUtByOffsets(*this, Local);
  }

  std::optional<UnixSeconds> NextChange(UnixSeconds After, UnixSeconds Until) const override {
    // The C library names no transitions: step an hour at a time (a rule string
    // changes twice a year at most), then halve the step down to the second.
    constexpr UnixSeconds kStep = 3600;
    const int before = OffsetSecondsAt(After);
    for (UnixSeconds lo = After; lo < Until;) {
      UnixSeconds hi = lo + kStep < Until ? lo + kStep : Until;
      if (OffsetSecondsAt(hi) != before) {
        while (hi - lo > 1) {
          const UnixSeconds mid = lo + (hi - lo) / 2;
          (OffsetSecondsAt(mid) == before ? lo : hi) = mid;
        }
        return hi;
      }
      lo = hi;
    }
    return std::nullopt;
  }

private:
  std::string m_name;
};

const ITimeZone* g_machineZone = nullptr;

/// Name in single quotes for an error message, control characters as \xNN so that
/// the message stays one line.
std::string quotedName(std::string_view Name) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string q = "'";
  for (std::size_t i = 0; i < Name.size(); ++i) {
    const auto u = static_cast<unsigned char>(Name[i]);
    const auto next = i + 1 < Name.size() ? static_cast<unsigned char>(Name[i + 1]) : 0u;
    if (u < 0x20 || u == 0x7f) {
      q += "\\x";
      q += kHex[u >> 4];
      q += kHex[u & 15];
    } else if (u == 0xC2 && next >= 0x80 && next <= 0x9F) {
      // A C1 control in UTF-8 steers a terminal as much as a C0 one.
      q += "\\u00";
      q += kHex[next >> 4];
      q += kHex[next & 15];
      ++i;
    } else {
      q += Name[i];
    }
  }
  return q + "'";
}

/// The folder of the zone files, as cctz and the C library find it.
std::string zoneFolder() {
  const char* dir = std::getenv("TZDIR");
  return dir != nullptr && *dir != '\0' ? dir : "/usr/share/zoneinfo";
}

/// Empty when Path is a regular file or nothing at all (the loaders then do without
/// it); else what it is ("a named pipe", ...): a pipe or a device would block the
/// loader's read, or feed it without end.
std::string zoneFileRefusal(const std::string& Path) {
  struct stat st {};
  if (::stat(Path.c_str(), &st) != 0) return {};
  if (S_ISREG(st.st_mode)) return {};
  if (S_ISDIR(st.st_mode)) return {};  // a folder: the loaders' read fails at once
  if (S_ISFIFO(st.st_mode)) return "a named pipe";
  if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return "a device";
  if (S_ISSOCK(st.st_mode)) return "a socket";
  return "no regular file";
}

/// Name quoted for a message, cut after 60 characters with the byte count.
std::string shownName(std::string_view Name) {
  constexpr std::size_t kShown = 60;
  if (Name.size() <= kShown) return quotedName(Name);
  return quotedName(Name.substr(0, kShown)) + "... (" + std::to_string(Name.size()) + " bytes)";
}

/// The warning MachineZone left for TakeMachineZoneWarning.
std::string g_machineZoneWarning;

std::shared_ptr<const ITimeZone> loadDatabaseZone(const std::string& Name) {
  const std::string file = Name == "localtime" ? "/etc/localtime" : zoneFolder() + "/" + Name;
  if (const std::string refusal = zoneFileRefusal(file); !refusal.empty())
    throw ZoneError("time zone " + shownName(Name) + ": its file is " + refusal);
  cctz::time_zone z;
  if (!cctz::load_time_zone(Name, &z)) return nullptr;
  return std::make_shared<DatabaseZone>(Name, z);
}

/// The database name /etc/localtime links to ("Europe/Stockholm"), else "localtime".
std::string localtimeName() {
  std::error_code ec;
  const std::filesystem::path target = std::filesystem::canonical("/etc/localtime", ec);
  if (!ec) {
    const std::string s = target.generic_string();
    const std::string marker = "/zoneinfo/";
    const auto at = s.rfind(marker);
    if (at != std::string::npos && IsZoneName(s.substr(at + marker.size())))
      return s.substr(at + marker.size());
  }
  return "localtime";
}

}  // namespace

UnixSeconds ToUnixSeconds(TDateTime Value) {
  // Beyond about three million years either way (and for NaN) the clamp keeps the
  // integer defined.
  constexpr long double kLimitMs = 1e17L;
  long double ms = std::round((static_cast<long double>(Value) - kUnixEpochDateTime) * 86400000.0L);
  if (!(ms > -kLimitMs)) ms = -kLimitMs;  // NaN too
  if (ms > kLimitMs) ms = kLimitMs;
  const auto m = static_cast<std::int64_t>(ms);
  return m >= 0 ? m / 1000 : -((-m + 999) / 1000);
}

TDateTime FromUnixSeconds(UnixSeconds Seconds) {
  return static_cast<TDateTime>(kUnixEpochDateTime + static_cast<long double>(Seconds) / 86400);
}

bool IsZoneName(std::string_view Name) {
  if (Name.empty() || Name.front() == '/') return false;
  std::size_t componentStart = 0;
  for (std::size_t i = 0; i <= Name.size(); ++i) {
    if (i == Name.size() || Name[i] == '/') {
      const std::string_view c = Name.substr(componentStart, i - componentStart);
      if (c.empty() || c == "." || c == "..") return false;
      componentStart = i + 1;
      continue;
    }
    const char ch = Name[i];
    const bool ok = (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') ||
                    (ch >= '0' && ch <= '9') || ch == '_' || ch == '-' || ch == '+';
    if (!ok) return false;
  }
  return true;
}

std::shared_ptr<const ITimeZone> LoadZone(std::string_view Name) {
  const std::string name(Name);
  if (!IsZoneName(name)) throw ZoneError("not a time-zone name: " + quotedName(name));
  auto zone = loadDatabaseZone(name);
  if (!zone) throw ZoneError("unknown time zone " + quotedName(name));
  return zone;
}

namespace {

/// Why TZ (Tz) cannot be used as the machine's zone, in one line; empty when it can.
/// Zone, when given, receives the zone TZ names when it can be used.
std::string machineZoneRefusal(const char* Tz, std::shared_ptr<const ITimeZone>* Zone) {
  std::string name(Tz);
  if (!name.empty() && name.front() == ':') name.erase(0, 1);
  try {
    if (IsZoneName(name))
      if (auto zone = loadDatabaseZone(name)) {
        if (Zone) *Zone = std::move(zone);
        return {};
      }
  } catch (const ZoneError& e) {
    return "TZ: " + std::string(e.what());
  }
  // The C library reads a file for TZ too where one is found: the name itself when
  // absolute, else in the zone folder.
  if (!name.empty()) {
    const std::string file = name.front() == '/' ? name : zoneFolder() + "/" + name;
    if (const std::string refusal = zoneFileRefusal(file); !refusal.empty())
      return "TZ: " + shownName(Tz) + ": its file is " + refusal;
  }
  tzset();  // the C library reads the current TZ
  auto zone = std::make_shared<CLibraryZone>(Tz);
  // A rule string beyond any real offset (the C library takes "XXX-999" as +24 h)
  // would show tomorrow as today: not used. A rule repeats every year: its offset now
  // and after each of its changes within a year are all it has.
  const UnixSeconds now = UnixSeconds(std::time(nullptr));
  std::optional<UnixSeconds> at = now;
  for (int changes = 0; at && changes < 16;
       ++changes, at = zone->NextChange(*at, now + UnixSeconds{366} * 86400)) {
    const int offset = zone->OffsetSecondsAt(*at);
    if (offset > kMaxOffsetSeconds || offset < -kMaxOffsetSeconds) {
      char hours[32];
      std::snprintf(hours, sizeof hours, "%+g h", offset / 3600.0);
      return "TZ: " + shownName(Tz) + " has an offset of " + hours + ", outside -14 .. +14 h";
    }
  }
  if (Zone) *Zone = std::move(zone);
  return {};
}

}  // namespace

std::shared_ptr<const ITimeZone> MachineZone() {
  if (g_machineZone)
    return std::shared_ptr<const ITimeZone>(std::shared_ptr<void>(), g_machineZone);
  const auto universal = [](const std::string& Why) {
    g_machineZoneWarning = Why + "; universal time is used";
    return std::make_shared<FixedZone>("UTC", 0);
  };
  if (const char* tz = std::getenv("TZ")) {
    std::shared_ptr<const ITimeZone> zone;
    const std::string refusal = machineZoneRefusal(tz, &zone);
    if (!refusal.empty()) return universal(refusal);
    return zone;
  }
  if (const std::string refusal = zoneFileRefusal("/etc/localtime"); !refusal.empty())
    return universal("/etc/localtime is " + refusal);
  cctz::time_zone z;
  if (cctz::load_time_zone("/etc/localtime", &z))
    return std::make_shared<DatabaseZone>(localtimeName(), z);
  return std::make_shared<FixedZone>("UTC", 0);  // no zone file: the C library's default too
}

namespace {

/// Whether TZ (Tz) names a zone of the database whose file is a regular file holding a
/// zone (its "TZif" mark): such a TZ can be handed to the C library as it is, and cctz
/// reads it only when a zone is asked for (MachineZone checks it then in full).
bool namesZoneFile(const char* Tz) {
  std::string name(Tz);
  if (!name.empty() && name.front() == ':') name.erase(0, 1);
  if (!IsZoneName(name)) return false;
  const std::string file = zoneFolder() + "/" + name;
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return false;
  char mark[4] = {};
  const bool zone = ::read(fd, mark, sizeof mark) == ssize_t(sizeof mark) &&
                    std::memcmp(mark, "TZif", sizeof mark) == 0;
  ::close(fd);
  return zone;
}

}  // namespace

void GuardMachineZone() {
  std::string refusal;
  if (const char* tz = std::getenv("TZ")) {
    if (namesZoneFile(tz)) return;
    refusal = machineZoneRefusal(tz, nullptr);
  } else if (const std::string kind = zoneFileRefusal("/etc/localtime"); !kind.empty())
    refusal = "/etc/localtime is " + kind;
  if (refusal.empty()) return;
  g_machineZoneWarning = refusal + "; universal time is used";
  ::setenv("TZ", "UTC", 1);
  tzset();
}

std::string TakeMachineZoneWarning() {
  std::string w;
  w.swap(g_machineZoneWarning);
  return w;
}

void SetMachineZone(const ITimeZone* Zone) { g_machineZone = Zone; }

// ---- Date-time values -----------------------------------------------------------

double OffsetHoursAt(const ITimeZone& Zone, TDateTime Ut) {
  return Zone.OffsetSecondsAt(ToUnixSeconds(Ut)) / 3600.0;
}

TDateTime UtToLocal(const ITimeZone& Zone, TDateTime Ut) {
  const int offset = Zone.OffsetSecondsAt(ToUnixSeconds(Ut));
  return static_cast<TDateTime>(static_cast<long double>(Ut) +
                                static_cast<long double>(offset) / 86400);
}

TDateTime LocalToUt(const ITimeZone& Zone, TDateTime Local) {
  const UnixSeconds local = ToUnixSeconds(Local);
  const UnixSeconds ut = Zone.LocalToUt(local);
  const int offset = Zone.OffsetSecondsAt(ut);
  if (ut + offset != local) return FromUnixSeconds(ut);  // inside a gap: the transition
  // The clock reading exists: keep its fraction of a second.
  return static_cast<TDateTime>(static_cast<long double>(Local) -
                                static_cast<long double>(offset) / 86400);
}

LocalDay LocalDayOf(const ITimeZone& Zone, int Year, int Month, int Day) {
  const UnixSeconds midnight = fromCivil(cctz::civil_second(Year, Month, Day, 0, 0, 0));
  const UnixSeconds start = Zone.LocalToUt(midnight);
  const UnixSeconds end = Zone.LocalToUt(midnight + 86400);
  LocalDay day;
  day.StartUt = FromUnixSeconds(start);
  day.EndUt = FromUnixSeconds(end);
  day.Offsets.push_back({day.StartUt, Zone.OffsetSecondsAt(start)});
  for (UnixSeconds t = start;;) {
    const std::optional<UnixSeconds> c = Zone.NextChange(t, end - 1);
    if (!c) break;
    t = *c;
    day.Offsets.push_back({FromUnixSeconds(t), Zone.OffsetSecondsAt(t)});
  }
  return day;
}

}  // namespace Zones
