// Workloads of the astronomy library. Every call gets a different instant (and
// place), so nothing can be served from a remembered last value.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstddef>
#include <random>
#include <vector>

#include "PreciseAlmanac.h"
#include "TimeFunc.h"

namespace {

struct Sample {
  TDateTime date;
  Real latitude;   // north
  Real longitude;  // west
};

// Instants of the years 1700..2500 and places between the polar circles.
const std::vector<Sample>& samples() {
  static const std::vector<Sample> s = [] {
    std::mt19937_64 rng(20000101);
    std::uniform_real_distribution<double> date(-73046.0, 219512.0);  // 1700-01-01 .. 2500-12-31
    std::uniform_real_distribution<double> lat(-65.0, 65.0);
    std::uniform_real_distribution<double> lon(-180.0, 180.0);
    std::vector<Sample> v(4096);
    for (auto& x : v)
      x = {date(rng), lat(rng), lon(rng)};
    return v;
  }();
  return s;
}

template <typename F>
void run(benchmark::State& state, F f) {
  const auto& s = samples();
  std::size_t i = 0;
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores): idiom
    f(s[i]);
    i = (i + 1) & (s.size() - 1);
  }
}

void BM_W1_MoonPosition(benchmark::State& state) {
  run(state, [](const Sample& x) {
    TimeFunc::TBodyPosition p;
    TimeFunc::MoonPosition(p, x.date);
    benchmark::DoNotOptimize(p);
  });
}
BENCHMARK(BM_W1_MoonPosition);

void BM_W2_SunPosition(benchmark::State& state) {
  run(state, [](const Sample& x) {
    TimeFunc::TBodyPosition p;
    TimeFunc::SunPosition(p, x.date);
    benchmark::DoNotOptimize(p);
  });
}
BENCHMARK(BM_W2_SunPosition);

void BM_W3_MoonIllumination(benchmark::State& state) {
  run(state, [](const Sample& x) { benchmark::DoNotOptimize(TimeFunc::MoonIllumination(x.date)); });
}
BENCHMARK(BM_W3_MoonIllumination);

// The three moon events of one day and place.
void BM_W4_MoonRiseTransitSet(benchmark::State& state) {
  run(state, [](const Sample& x) {
    benchmark::DoNotOptimize(TimeFunc::RiseTransitSetAll(false, x.date, x.latitude, x.longitude));
  });
}
BENCHMARK(BM_W4_MoonRiseTransitSet);

// The three sun events of one day and place.
void BM_W5_SunRiseTransitSet(benchmark::State& state) {
  run(state, [](const Sample& x) {
    benchmark::DoNotOptimize(TimeFunc::RiseTransitSetAll(true, x.date, x.latitude, x.longitude));
  });
}
BENCHMARK(BM_W5_SunRiseTransitSet);

// The three moon events of one local day (the UT day of the instant), by the
// converged search.
void BM_W4P_PreciseMoonEvents(benchmark::State& state) {
  run(state, [](const Sample& x) {
    const TDateTime d = std::floor(x.date);
    benchmark::DoNotOptimize(Precise::MoonDay(d, d + 1, x.latitude, x.longitude));
  });
}
BENCHMARK(BM_W4P_PreciseMoonEvents);

// The three sun events of one local day, by the converged search.
void BM_W5P_PreciseSunEvents(benchmark::State& state) {
  run(state, [](const Sample& x) {
    const TDateTime d = std::floor(x.date);
    benchmark::DoNotOptimize(Precise::SunDay(d, d + 1, x.latitude, x.longitude));
  });
}
BENCHMARK(BM_W5P_PreciseSunEvents);

void BM_SeasonStart(benchmark::State& state) {
  int year = 1700, season = 0;
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores): idiom
    benchmark::DoNotOptimize(TimeFunc::SeasonStart(year, season));
    season = (season + 1) & 3;
    if (season == 0 && ++year > 2500)
      year = 1700;
  }
}
BENCHMARK(BM_SeasonStart);

}  // namespace
