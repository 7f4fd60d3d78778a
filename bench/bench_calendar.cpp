// Workloads of the calendar model: one Recalculate as a date change runs it. The
// date is moved with the astronomy switched off (untimed), then the astronomy is
// switched on again, which runs exactly one Recalculate(0) (timed).
#include <benchmark/benchmark.h>

#include <cstddef>
#include <random>
#include <vector>

#include "DateCore.h"
#include "VelCalModel.h"

namespace {

using VelCal::TVelCalendarModel;

struct Sample {
  TDateTime date;
  float latitude;   // north
  float longitude;  // west
};

// Instants of the years 1700..2500 and places between the polar circles; far apart,
// so no day of one sample is a neighbour of the day before.
const std::vector<Sample>& samples() {
  static const std::vector<Sample> s = [] {
    std::mt19937_64 rng(20240315);
    std::uniform_real_distribution<double> date(-73046.0, 219512.0);  // 1700-01-01 .. 2500-12-31
    std::uniform_real_distribution<float> lat(-65.0f, 65.0f);
    std::uniform_real_distribution<float> lon(-180.0f, 180.0f);
    std::vector<Sample> v(4096);
    for (auto& x : v) x = {date(rng), lat(rng), lon(rng)};
    return v;
  }();
  return s;
}

const VelCal::TCalendarOptions kWithAstro = VelCal::kAllCalendarOptions - VelCal::coReadOnly;
const VelCal::TCalendarOptions kWithoutAstro = kWithAstro - VelCal::coCalcAstroData;

// Untimed: to Date and Place with the astronomy off.
void moveQuietly(TVelCalendarModel& cal, const Sample& x) {
  cal.SetCalendarOptions(kWithoutAstro);
  cal.SetLatitude(x.latitude);
  cal.SetLongitude(x.longitude);
  cal.SetSelectedDate(x.date);
}

// One new day per iteration: the samples in turn, each Recalculate timed.
void recalculateNewDays(benchmark::State& state, bool precise) {
  const auto& s = samples();
  DateCore::FixedClock clock(s[0].date);
  TVelCalendarModel cal(clock);
  cal.SetPrecise(precise);
  std::size_t i = 1;
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores): idiom
    state.PauseTiming();
    moveQuietly(cal, s[i]);
    i = (i + 1) & (s.size() - 1);
    state.ResumeTiming();
    cal.SetCalendarOptions(kWithAstro);
    benchmark::DoNotOptimize(cal.MoonFraction());
  }
}

// A day not computed before: moon distance, 73 illumination samples, six events,
// season, zodiac, week.
void BM_W6_Recalculate(benchmark::State& state) { recalculateNewDays(state, false); }
BENCHMARK(BM_W6_Recalculate);

// A day not computed before in precise mode: the local day's six events by the
// converged search, fraction and distance at the selected instant, the month's true
// phases and from them the day kind (the month differs too: the samples lie far
// apart), and what both modes share (season, zodiac, week).
void BM_W6P_RecalculatePrecise(benchmark::State& state) { recalculateNewDays(state, true); }
BENCHMARK(BM_W6P_RecalculatePrecise);

// The window's Recalculate with its offset right after the setter's with 0.
void BM_W6_Recalculate_SameDayOtherOffset(benchmark::State& state) {
  const auto& s = samples();
  DateCore::FixedClock clock(s[0].date);
  TVelCalendarModel cal(clock);
  std::size_t i = 1;
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores): idiom
    state.PauseTiming();
    moveQuietly(cal, s[i]);
    cal.SetCalendarOptions(kWithAstro);  // Recalculate(0)
    i = (i + 1) & (s.size() - 1);
    state.ResumeTiming();
    cal.Recalculate(2.0L);
    benchmark::DoNotOptimize(cal.MoonFraction());
  }
}
BENCHMARK(BM_W6_Recalculate_SameDayOtherOffset);

// The next day after a day computed with 0 and the window's offset, same place.
void BM_W6_Recalculate_NeighbourDay(benchmark::State& state) {
  DateCore::FixedClock clock(DateCore::EncodeDate(1800, 1, 1) + 0.4);
  TVelCalendarModel cal(clock);
  cal.SetLatitude(51.6f);
  cal.SetLongitude(-7.5f);
  TDateTime day = cal.SelectedDate();
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores): idiom
    state.PauseTiming();
    cal.Recalculate(2.0L);
    day += 1;
    if (day > DateCore::EncodeDate(2500, 1, 1)) day = DateCore::EncodeDate(1800, 1, 1) + 0.4;
    cal.SetCalendarOptions(kWithoutAstro);
    cal.SetSelectedDate(day);
    state.ResumeTiming();
    cal.SetCalendarOptions(kWithAstro);
    benchmark::DoNotOptimize(cal.MoonFraction());
  }
}
BENCHMARK(BM_W6_Recalculate_NeighbourDay);

}  // namespace
