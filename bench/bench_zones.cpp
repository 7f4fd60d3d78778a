// Workloads of the time-zone service. A zone is read from the tz database at its
// first use in the process (BM_ZoneFirstUse); every look-up after that is in memory
// (BM_ZoneOffset: what --tz adds to one day's computation).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstddef>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "ZoneService.h"

namespace {

// Clock readings of the years 1700..2500, to the second, as local date-time values.
const std::vector<TDateTime>& localReadings() {
  static const std::vector<TDateTime> v = [] {
    std::mt19937_64 rng(20261221);
    std::uniform_int_distribution<Zones::UnixSeconds> s(-8520336000LL,
                                                        16756761599LL);  // 1700 .. 2500
    std::vector<TDateTime> r(4096);
    for (auto& x : r) x = Zones::FromUnixSeconds(s(rng));
    return r;
  }();
  return v;
}

// The canonical zones of the database (its "Z" lines), for first uses.
std::vector<std::string> databaseZoneNames() {
  std::vector<std::string> names;
  std::ifstream zi("/usr/share/zoneinfo/tzdata.zi");
  for (std::string line; std::getline(zi, line);)
    if (line.rfind("Z ", 0) == 0) {
      std::istringstream words(line.substr(2));
      std::string name;
      words >> name;
      names.push_back(name);
    }
  return names;
}

// Reading each zone of the database once, one per iteration: what a process pays at
// a zone's first use. The first iteration, if no zone was read before it, also pays
// for the library's set-up; counter first_use_us shows that call alone.
void BM_ZoneFirstUse(benchmark::State& state) {
  static const std::vector<std::string> names = databaseZoneNames();
  static std::size_t next = 0;
  static double firstUseUs = -1;
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores): idiom
    if (next == names.size()) {
      state.SkipWithError("every zone of the database has been read once");
      break;
    }
    const auto t0 = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(Zones::LoadZone(names[next++]));
    if (firstUseUs < 0)
      firstUseUs =
          std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
  }
  state.counters["first_use_us"] = firstUseUs;
}
// Fewer iterations than the database has zones (447 in tzdata 2025b), once.
BENCHMARK(BM_ZoneFirstUse)->Iterations(400)->Repetitions(1)->Unit(benchmark::kMicrosecond);

// What --tz adds to a day: the selected clock reading to UT and the offset then, in a
// zone with summer time, a reading of another date at every call.
void BM_ZoneOffset(benchmark::State& state) {
  const auto zone = Zones::LoadZone("Europe/Stockholm");
  const auto& readings = localReadings();
  std::size_t i = 0;
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores): idiom
    const TDateTime ut = Zones::LocalToUt(*zone, readings[i]);
    benchmark::DoNotOptimize(Zones::OffsetHoursAt(*zone, ut));
    i = (i + 1) & (readings.size() - 1);
  }
}
BENCHMARK(BM_ZoneOffset);

// The offset at a UT instant alone (what a local-day search asks per event).
void BM_ZoneOffsetAtInstant(benchmark::State& state) {
  const auto zone = Zones::LoadZone("Europe/Stockholm");
  const auto& instants = localReadings();
  std::size_t i = 0;
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores): idiom
    benchmark::DoNotOptimize(Zones::OffsetHoursAt(*zone, instants[i]));
    i = (i + 1) & (instants.size() - 1);
  }
}
BENCHMARK(BM_ZoneOffsetAtInstant);

// A local day's UT interval and its offsets (the precise local-day computation's
// frame), a different date at every call.
void BM_ZoneLocalDay(benchmark::State& state) {
  const auto zone = Zones::LoadZone("Europe/Stockholm");
  std::size_t i = 0;
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores): idiom
    const int day = int(i % 28) + 1, month = int(i / 28 % 12) + 1, year = 1700 + int(i / 336 % 800);
    benchmark::DoNotOptimize(Zones::LocalDayOf(*zone, year, month, day));
    ++i;
  }
}
BENCHMARK(BM_ZoneLocalDay);

}  // namespace
