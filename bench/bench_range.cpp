// A year of orvana-almanac range in-process (no process start, no dynamic loading):
// the day loop on one calendar and the JSON written, as `range --format json`
// does for 2026 at Stockholm, UT + 1 h; the same with the converged almanac, and
// with the zone Europe/Stockholm (its summer time) instead of the fixed offset.
// bench/range_compare.sh measures the whole process beside the peers.
#include <benchmark/benchmark.h>

#include <sstream>
#include <vector>

#include "Almanac.h"
#include "DateCore.h"

namespace {

void runYear(benchmark::State& state, std::vector<const char*> args) {
  const DateCore::FixedClock clock(DateCore::EncodeDate(2026, 12, 20) + 0.5);
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores): idiom
    std::ostringstream out, err;
    const int rc = orvana::cli::runAlmanac(int(args.size()), args.data(), out, err, clock);
    if (rc != 0) state.SkipWithError("range failed");
    benchmark::DoNotOptimize(out.str().size());
  }
}

void BM_RangeYearJson(benchmark::State& state) {
  runYear(state, {"orvana-almanac", "range", "--from", "2026-01-01", "--to", "2026-12-31", "--lat",
                  "59.33", "--lon", "18.07", "--offset", "1", "--format", "json"});
}
BENCHMARK(BM_RangeYearJson)->Unit(benchmark::kMillisecond);

void BM_RangeYearJsonPrecise(benchmark::State& state) {
  runYear(state, {"orvana-almanac", "range", "--from", "2026-01-01", "--to", "2026-12-31", "--lat",
                  "59.33", "--lon", "18.07", "--offset", "1", "--format", "json", "--precise"});
}
BENCHMARK(BM_RangeYearJsonPrecise)->Unit(benchmark::kMillisecond);

void BM_RangeYearJsonZone(benchmark::State& state) {
  runYear(state, {"orvana-almanac", "range", "--from", "2026-01-01", "--to", "2026-12-31", "--lat",
                  "59.33", "--lon", "18.07", "--tz", "Europe/Stockholm", "--format", "json"});
}
BENCHMARK(BM_RangeYearJsonZone)->Unit(benchmark::kMillisecond);

}  // namespace
