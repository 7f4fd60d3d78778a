// Orvana's figures for the first COUNT inputs, in the format of the peer drivers'
// values mode, so that compare.py can tell how far each peer's figures lie from
// ours:  orvana_values INPUTS COUNT  ->  one JSON object per input line.
// INPUTS holds "serial latitude longitude" lines (date-time serial in UT, degrees
// north, degrees WEST). A body that neither rises nor sets (rise == set exactly)
// reports null for both.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <vector>

#include "TimeFunc.h"

namespace {

struct Input {
  double serial, lat, lonWest;
};

void printTimes(const TimeFunc::TRiseTransitSet& r) {
  if (r.Rise == r.Set)
    std::printf("[null,null,%.12g]", r.Transit);
  else
    std::printf("[%.12g,%.12g,%.12g]", r.Rise, r.Set, r.Transit);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s INPUTS COUNT\n", argv[0]);
    return 2;
  }
  std::ifstream in(argv[1]);
  std::vector<Input> inputs;
  for (Input x; in >> x.serial >> x.lat >> x.lonWest;) inputs.push_back(x);
  const int count = std::atoi(argv[2]);
  for (int i = 0; i < count && i < static_cast<int>(inputs.size()); ++i) {
    const Input& x = inputs[i];
    TimeFunc::TBodyPosition m, s;
    TimeFunc::MoonPosition(m, x.serial);
    TimeFunc::SunPosition(s, x.serial);
    const double f = static_cast<double>(TimeFunc::MoonIllumination(x.serial));
    std::printf("{\"i\":%d,\"w1\":[%.12Lg,%.12Lg],\"w2\":[%.12Lg,%.12Lg],\"w3\":%.12g,\"w4\":", i,
                m.RightAscension, m.Declination, s.RightAscension, s.Declination, f);
    printTimes(TimeFunc::RiseTransitSetAll(false, x.serial, x.lat, x.lonWest));
    std::printf(",\"w5\":");
    printTimes(TimeFunc::RiseTransitSetAll(true, x.serial, x.lat, x.lonWest));
    std::printf("}\n");
  }
  return 0;
}
