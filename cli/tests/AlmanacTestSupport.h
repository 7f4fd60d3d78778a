#pragma once
// The tool driven in-process by its tests: one run with its exit code and both
// streams, on a fixed "now", and the pinned time zone of every CLI test.
#include "Almanac.h"

#include <DateCore.h>
#include <TimeFunc.h>

#include <QStringList>

#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace AlmanacTest {

struct Run {
  int rc;
  std::string out;
  std::string err;
};

/// 2026-12-20 15:30 local, the tool's "now" in these tests.
inline const DateCore::FixedClock kClock(DateCore::EncodeDate(2026, 12, 20) + 15.5 / 24.0);

/// Runs orvana-almanac with the argument bytes Args (argv[0] added); the output goes
/// to OutStream when given (then Run::out stays empty). "Now" is Clock's.
inline Run runBytes(const std::vector<std::string>& Args, std::ostream* OutStream = nullptr,
                    const DateCore::IClock& Clock = kClock) {
  std::vector<std::string> storage{"orvana-almanac"};
  storage.insert(storage.end(), Args.begin(), Args.end());
  std::vector<const char*> argv;
  argv.reserve(storage.size());
  for (const auto& s : storage) argv.push_back(s.c_str());
  std::ostringstream out, err;
  const int rc = orvana::cli::runAlmanac(int(argv.size()), argv.data(),
                                         OutStream ? *OutStream : out, err, Clock);
  return {rc, out.str(), err.str()};
}

/// The same with Qt strings (UTF-8).
inline Run runTool(const QStringList& Args, std::ostream* OutStream = nullptr,
                   const DateCore::IClock& Clock = kClock) {
  std::vector<std::string> bytes;
  bytes.reserve(size_t(Args.size()));
  for (const QString& a : Args) bytes.push_back(a.toStdString());
  return runBytes(bytes, OutStream, Clock);
}

/// The seasons' local time as UTC, for initTestCase; undone by unpinTimeZone.
inline void pinTimeZoneUtc() {
  static const TimeFunc::FixedTimeZoneSource utc(0);
  TimeFunc::SetTimeZoneSource(&utc);
}
inline void unpinTimeZone() { TimeFunc::SetTimeZoneSource(nullptr); }

}  // namespace AlmanacTest
