#include "MoonArt.h"

#include <QColor>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <thread>

namespace Art {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDeg = kPi / 180.0;

struct V3 {
  double x = 0, y = 0, z = 0;
};
V3 operator+(V3 a, V3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
V3 operator-(V3 a, V3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
V3 operator*(double k, V3 a) { return {k * a.x, k * a.y, k * a.z}; }
double dot(V3 a, V3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
V3 cross(V3 a, V3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
double length(V3 a) { return std::sqrt(dot(a, a)); }
V3 normalized(V3 a) {
  const double l = length(a);
  return l > 0 ? (1.0 / l) * a : a;
}

/// Unit vector of a selenographic position (degrees; longitude east positive,
/// east being on the right of the northern-hemisphere view, where Mare Crisium is).
V3 seleno(double latDeg, double lonDeg) {
  const double la = latDeg * kDeg, lo = lonDeg * kDeg;
  return {std::cos(la) * std::sin(lo), std::sin(la), std::cos(la) * std::cos(lo)};
}

double angleBetween(V3 a, V3 b) { return std::acos(std::clamp(dot(a, b), -1.0, 1.0)); }

// Seeds of the noise layers; fixed so the pictures never change by accident.
constexpr std::uint32_t kSeedHighland = 11u;
constexpr std::uint32_t kSeedHighlandFine = 23u;
constexpr std::uint32_t kSeedMare = 37u;
constexpr std::uint32_t kSeedMareEdge = 41u;
constexpr std::uint32_t kSeedRelief = 53u;
constexpr std::uint32_t kSeedRays = 67u;
constexpr std::uint64_t kSeedCraters = 0x4F5256414E41ull;

// The maria of the near side, approximately where they are (centre latitude and
// longitude in degrees, radius in degrees of arc) with their tone. Large
// irregular ones are made of several round blobs; their edges are roughened by noise.
struct Mare {
  double lat, lon, radiusDeg, albedo, tintR, tintB;
};
// clang-format off
constexpr Mare kMaria[] = {
    { 32.8, -15.6, 18.0, 0.40, 1.00, 1.00 },   // Imbrium
    { 40.0, -26.0,  8.0, 0.41, 1.00, 1.00 },   // Imbrium, north-west lobe
    { 45.0, -31.0,  4.5, 0.43, 1.00, 1.00 },   // Sinus Iridum
    { 28.0,  17.5, 11.0, 0.42, 1.01, 0.99 },   // Serenitatis
    {  8.5,  31.4, 12.0, 0.35, 0.97, 1.04 },   // Tranquillitatis
    {  3.0,  24.0,  7.0, 0.36, 0.97, 1.04 },
    { 13.0,  39.0,  6.5, 0.36, 0.97, 1.04 },
    { 17.0,  59.1,  8.0, 0.37, 0.98, 1.02 },   // Crisium
    { -7.8,  51.3,  8.5, 0.42, 1.00, 1.00 },   // Fecunditatis
    { -2.0,  56.0,  6.0, 0.42, 1.00, 1.00 },
    {-15.2,  35.5,  5.0, 0.42, 1.00, 1.00 },   // Nectaris
    {-21.3, -16.6, 10.5, 0.44, 1.01, 0.99 },   // Nubium
    {-24.4, -38.6,  6.0, 0.40, 1.00, 1.00 },   // Humorum
    { 20.0, -57.0, 16.0, 0.40, 1.02, 0.98 },   // Oceanus Procellarum
    { 40.0, -60.0,  9.0, 0.41, 1.02, 0.98 },
    {  5.0, -55.0, 12.5, 0.40, 1.02, 0.98 },
    { 35.0, -50.0,  9.0, 0.41, 1.02, 0.98 },
    { -6.0, -45.0,  8.5, 0.41, 1.02, 0.98 },
    { 11.0, -40.0,  8.5, 0.41, 1.02, 0.98 },
    { 29.0, -66.0,  8.0, 0.41, 1.02, 0.98 },
    {  7.5, -30.9,  7.5, 0.43, 1.01, 0.99 },   // Insularum
    {-10.0, -23.0,  5.0, 0.44, 1.01, 0.99 },   // Cognitum
    { 13.3,   3.6,  4.0, 0.44, 1.00, 1.00 },   // Vaporum
    {  2.0,   1.0,  3.0, 0.45, 1.00, 1.00 },   // Sinus Medii
    { 26.5,   0.4,  3.5, 0.44, 1.00, 1.00 },   // Palus Putredinis
    { 38.0,  29.0,  4.5, 0.48, 1.00, 1.00 },   // Lacus Somniorum
    { 56.0, -40.0,  4.0, 0.47, 1.00, 1.00 },   // Frigoris, a chain of blobs
    { 57.0, -28.0,  4.5, 0.47, 1.00, 1.00 },
    { 56.5, -15.0,  4.5, 0.47, 1.00, 1.00 },
    { 57.0,   0.0,  4.5, 0.47, 1.00, 1.00 },
    { 57.5,  13.0,  4.5, 0.47, 1.00, 1.00 },
    { 58.0,  26.0,  4.0, 0.47, 1.00, 1.00 },
    { 13.3,  86.7,  4.0, 0.42, 1.00, 1.00 },   // Marginis
    { -1.3,  87.5,  5.0, 0.42, 1.00, 1.00 },   // Smythii
};

// Named craters: position, radius in degrees of arc, and what makes them stand out.
struct NamedCrater {
    double lat, lon, radiusDeg;
    double floorAlbedo;  // replaces the albedo of the floor when > 0 (dark lava floors)
    double brightness;   // added to rim and ejecta
    int rays;            // number of bright rays
    double rayLengthDeg;
    double rayStrength;
};
constexpr NamedCrater kNamedCraters[] = {
    {-43.3, -11.4, 1.40, 0.00, 0.22, 16, 55.0, 0.22},   // Tycho
    {  9.6, -20.1, 1.55, 0.00, 0.16, 20, 16.0, 0.14},   // Copernicus
    {  8.1, -38.0, 0.55, 0.00, 0.14, 14,  8.0, 0.10},   // Kepler
    { 23.7, -47.4, 0.70, 0.00, 0.40,  8,  5.0, 0.08},   // Aristarchus
    { 16.1,  46.8, 0.45, 0.00, 0.16, 10,  9.0, 0.08},   // Proclus
    { 51.6,  -9.4, 1.65, 0.38, 0.04,  0,  0.0, 0.00},   // Plato
    { -5.2, -68.6, 2.85, 0.36, 0.02,  0,  0.0, 0.00},   // Grimaldi
    {-58.4, -14.4, 3.70, 0.00, 0.03,  0,  0.0, 0.00},   // Clavius
    { -8.9,  61.0, 2.15, 0.00, 0.08,  6,  5.0, 0.05},   // Langrenus
    {-11.4,  26.4, 1.65, 0.00, 0.06,  0,  0.0, 0.00},   // Theophilus
    {-25.1,  60.4, 3.10, 0.00, 0.04,  0,  0.0, 0.00},   // Petavius
    { -9.3,  -1.9, 2.50, 0.00, 0.02,  0,  0.0, 0.00},   // Ptolemaeus
    {-13.4,  -2.8, 1.80, 0.00, 0.03,  0,  0.0, 0.00},   // Alphonsus
    {-18.2,  -1.9, 1.60, 0.00, 0.04,  0,  0.0, 0.00},   // Arzachel
    { 14.5, -11.3, 0.95, 0.00, 0.04,  0,  0.0, 0.00},   // Eratosthenes
    { 29.7,  -4.0, 1.35, 0.42, 0.03,  0,  0.0, 0.00},   // Archimedes
    { 50.2,  17.4, 1.45, 0.00, 0.05,  0,  0.0, 0.00},   // Aristoteles
    { 31.8,  29.9, 1.55, 0.00, 0.03,  0,  0.0, 0.00},   // Posidonius
    {-41.8,  14.0, 1.90, 0.00, 0.03,  0,  0.0, 0.00},   // Maurolycus
    {-41.1,   6.0, 2.05, 0.00, 0.03,  0,  0.0, 0.00},   // Stoefler
    {-44.3, -55.0, 3.40, 0.55, 0.02,  0,  0.0, 0.00},   // Schickard
    {-49.5, -21.9, 2.40, 0.00, 0.03,  0,  0.0, 0.00},   // Longomontanus
    {-29.9,  -4.1, 0.70, 0.00, 0.10,  0,  0.0, 0.00},   // Deslandres' neighbour
};
// clang-format on

struct Crater {
  V3 c;
  double rho;    // angular radius, radians
  double depth;  // slope scale
  bool complex;  // flat floor and central peak
  double peak;
  double floorAlbedo;  // > 0: dark floor
  double brightness;   // rim and ejecta brightening
  int rays = 0;
  double rayLength = 0, rayStrength = 0;
  V3 east, north;  // tangent basis at c
  std::vector<double> rayAngle, rayWidth, rayAmp;
};

double mareMaskAt(V3 p, double* albedo, double* tintR, double* tintB, bool roughEdges) {
  static const std::vector<V3> centres = [] {
    std::vector<V3> c;
    for (const Mare& m : kMaria) c.push_back(seleno(m.lat, m.lon));
    return c;
  }();
  // Irregular shores: the position is warped by low-frequency noise, and the
  // distance to each basin is roughened at a finer scale.
  V3 q = p;
  double edgeNoise = 0.0;
  if (roughEdges) {
    const V3 warp{fbm(p.x * 2.2 + 3.1, p.y * 2.2, p.z * 2.2, 4, kSeedMareEdge) - 0.5,
                  fbm(p.x * 2.2, p.y * 2.2 + 5.7, p.z * 2.2, 4, kSeedMareEdge + 1u) - 0.5,
                  fbm(p.x * 2.2, p.y * 2.2, p.z * 2.2 + 8.3, 4, kSeedMareEdge + 2u) - 0.5};
    const V3 warp2{fbm(p.x * 6.0 + 1.7, p.y * 6.0, p.z * 6.0, 3, kSeedMareEdge + 4u) - 0.5,
                   fbm(p.x * 6.0, p.y * 6.0 + 2.9, p.z * 6.0, 3, kSeedMareEdge + 5u) - 0.5,
                   fbm(p.x * 6.0, p.y * 6.0, p.z * 6.0 + 4.3, 3, kSeedMareEdge + 6u) - 0.5};
    q = normalized(p + 0.26 * warp + 0.07 * warp2);
    edgeNoise = (fbm(p.x * 9.0, p.y * 9.0, p.z * 9.0, 4, kSeedMareEdge + 3u) - 0.5) * 2.0;
  }
  // Soft union of the basins: 1 - product of (1 - each), so neighbouring
  // basins flow into each other without seams.
  double outside = 1.0, wSum = 0.0, aSum = 0.0, rSum = 0.0, bSum = 0.0;
  for (std::size_t i = 0; i < std::size(kMaria); ++i) {
    const Mare& m = kMaria[i];
    const double r = m.radiusDeg * kDeg;
    const double dot0 = dot(q, centres[i]);
    if (dot0 < std::cos(r + 0.25)) continue;
    const double d = angleBetween(q, centres[i]) + edgeNoise * (0.12 * r + 0.012);
    const double w = smoothstep(r + 0.07, r - 0.05, d);
    if (w <= 0.0) continue;
    outside *= 1.0 - w;
    wSum += w;
    aSum += w * m.albedo;
    rSum += w * m.tintR;
    bSum += w * m.tintB;
  }
  if (albedo) *albedo = wSum > 0 ? aSum / wSum : 0.42;
  // Tints fade in with the mare itself, so no coloured fringe surrounds a basin.
  const double m = 1.0 - outside;
  if (tintR) *tintR = wSum > 0 ? mix(1.0, rSum / wSum, m) : 1.0;
  if (tintB) *tintB = wSum > 0 ? mix(1.0, bSum / wSum, m) : 1.0;
  return m;
}

/// Albedo without the craters: highlands, maria and their texture.
/// detail 0: maria only (for the smallest icons); 1: plus coarse texture; 2: all.
double baseAlbedo(V3 p, int detail, double* mareOut, double* tintR, double* tintB) {
  double mareAlbedo = 0.42;
  const double m = mareMaskAt(p, &mareAlbedo, tintR, tintB, detail >= 1);
  if (mareOut) *mareOut = m;
  double high = 0.76, mare = mareAlbedo;
  if (detail >= 1) {
    high += 0.20 * (fbm(p.x * 2.0, p.y * 2.0, p.z * 2.0, 4, kSeedHighland) - 0.5);
    high += 0.14 * (fbm(p.x * 8.0, p.y * 8.0, p.z * 8.0, 3, kSeedHighland + 7u) - 0.5);
    mare += 0.20 * (fbm(p.x * 3.0, p.y * 3.0, p.z * 3.0, 4, kSeedMare) - 0.5);
    mare += 0.10 * (fbm(p.x * 12.0, p.y * 12.0, p.z * 12.0, 3, kSeedMare + 3u) - 0.5);
  }
  if (detail >= 2) {
    const double fine = fbm(p.x * 30.0, p.y * 30.0, p.z * 30.0, 3, kSeedHighlandFine) - 0.5;
    high += 0.10 * fine;
    mare += 0.05 * fine;
  }
  // The shore is a gradual, patchy change of tone, not a line: islands of
  // highland stand in the maria and dark lava reaches into the highlands.
  double cover = m;
  if (detail >= 1)
    cover += 0.9 * (fbm(p.x * 6.0 + 1.3, p.y * 6.0, p.z * 6.0, 4, kSeedMare + 5u) - 0.5) *
             (4.0 * m * (1.0 - m) + 0.1);
  return mix(high, mare, smoothstep(0.08, 0.92, cover));
}

V3 tangentBasisEast(V3 c) {
  V3 e = cross(V3{0, 1, 0}, c);
  if (length(e) < 1e-9) e = V3{1, 0, 0};
  return normalized(e);
}

Crater makeCrater(V3 c, double rho, double depth, double floorAlbedo, double brightness, Rng& rng) {
  Crater k;
  k.c = normalized(c);
  k.rho = rho;
  k.complex = rho > 0.012;
  // Large craters are relatively shallow; the biggest are old and worn down.
  k.depth = k.complex ? depth * std::sqrt(0.012 / rho) : depth;
  k.peak = k.complex ? rng.uniform(0.15, 0.45) : 0.0;
  k.floorAlbedo = floorAlbedo;
  k.brightness = brightness;
  k.east = tangentBasisEast(k.c);
  k.north = cross(k.c, k.east);
  return k;
}

void addRays(Crater& k, int count, double lengthDeg, double strength, Rng& rng) {
  k.rays = count;
  k.rayLength = lengthDeg * kDeg;
  k.rayStrength = strength;
  for (int i = 0; i < count; ++i) {
    k.rayAngle.push_back(rng.uniform(0.0, 2.0 * kPi));
    k.rayWidth.push_back(rng.uniform(0.02, 0.06));
    k.rayAmp.push_back(rng.uniform(0.35, 1.0));
  }
}

std::vector<Crater> buildCraters() {
  Rng rng(kSeedCraters);
  std::vector<Crater> craters;
  for (const NamedCrater& n : kNamedCraters) {
    Crater k = makeCrater(seleno(n.lat, n.lon), n.radiusDeg * kDeg, 0.30, n.floorAlbedo,
                          n.brightness, rng);
    if (n.rays > 0) addRays(k, n.rays, n.rayLengthDeg, n.rayStrength, rng);
    craters.push_back(std::move(k));
  }
  // Random craters: sizes from a power law (many small, few large), preferring
  // the highlands, as on the real moon where the maria are younger and smoother.
  const double rhoMin = 0.0035, rhoMax = 0.075, exponent = 1.55;
  int made = 0, guard = 0;
  while (made < 1500 && guard++ < 200000) {
    const double z = rng.uniform(-0.05, 1.0);
    const double phi = rng.uniform(0.0, 2.0 * kPi);
    const double s = std::sqrt(std::max(0.0, 1.0 - z * z));
    const V3 c{s * std::cos(phi), s * std::sin(phi), z};
    const double rho = rhoMin * std::pow(1.0 - rng.uniform(), -1.0 / exponent);
    const double keep = rng.uniform();
    const double fresh = rng.uniform();
    const double wear = rng.uniform(0.45, 1.0);
    if (rho > rhoMax) continue;
    const double m = mareMaskAt(c, nullptr, nullptr, nullptr, false);
    if (keep < 0.88 * m) continue;
    const double brightness = fresh < 0.12 ? 0.07 * std::min(1.0, 0.010 / rho + 0.2) : 0.0;
    craters.push_back(makeCrater(c, rho, 0.26 * wear, 0.0, brightness, rng));
    ++made;
  }
  return craters;
}

/// Crater height profile in units of its radius; s is distance / radius.
/// Returns the height and writes its derivative by s.
double craterProfile(const Crater& k, double s, double* dh) {
  double h = 0.0, d = 0.0;
  if (s < 1.0) {
    if (k.complex) {
      const double s3 = s * s * s;
      h = s3 * s - 1.0;
      d = 4.0 * s3;
      const double g = std::exp(-(s * s) / (0.18 * 0.18));
      h += k.peak * g;
      d += k.peak * g * (-2.0 * s / (0.18 * 0.18));
    } else {
      h = s * s - 1.0;
      d = 2.0 * s;
    }
  }
  const double w = s < 1.0 ? 0.15 : 0.32;
  const double x = (s - 1.0) / w;
  const double g = std::exp(-x * x);
  h += 0.30 * g;
  d += 0.30 * g * (-2.0 * x / w);
  *dh = d;
  return h;
}

void parallelRows(int rows, const std::function<void(int, int)>& work) {
  const unsigned hw = std::max(1u, std::min(16u, std::thread::hardware_concurrency()));
  const int n = static_cast<int>(hw);
  std::vector<std::thread> threads;
  for (int t = 0; t < n; ++t) {
    const int a = rows * t / n, b = rows * (t + 1) / n;
    threads.emplace_back([=, &work] { work(a, b); });
  }
  for (std::thread& th : threads) th.join();
}

double toneCurve(double x) {
  // Linear up to 0.75, then a soft shoulder, so that the bright limb of a
  // quarter moon does not burn out.
  if (x <= 0.75) return std::max(0.0, x);
  return 0.75 + 0.25 * (1.0 - std::exp(-(x - 0.75) / 0.25));
}

}  // namespace

MoonSurface buildMoonSurface(int size, double radius) {
  MoonSurface s;
  s.size = size;
  s.radius = radius;
  const std::size_t n = static_cast<std::size_t>(size) * size;
  s.albedo.assign(n, 0.0f);
  s.nx.assign(n, 0.0f);
  s.ny.assign(n, 0.0f);
  s.nz.assign(n, 1.0f);
  s.tintR.assign(n, 1.0f);
  s.tintB.assign(n, 1.0f);

  const std::vector<Crater> craters = buildCraters();
  const double c0 = size / 2.0;

  parallelRows(size, [&](int rowBegin, int rowEnd) {
    std::vector<V3> grad(static_cast<std::size_t>(size));
    std::vector<double> dAlb(static_cast<std::size_t>(size));
    std::vector<double> floorAlb(static_cast<std::size_t>(size));
    std::vector<double> floorW(static_cast<std::size_t>(size));
    for (int j = rowBegin; j < rowEnd; ++j) {
      std::fill(grad.begin(), grad.end(), V3{});
      std::fill(dAlb.begin(), dAlb.end(), 0.0);
      std::fill(floorAlb.begin(), floorAlb.end(), 0.0);
      std::fill(floorW.begin(), floorW.end(), 0.0);
      const double v = (j + 0.5 - c0) / radius;
      auto surfacePoint = [&](int i) {
        double u = (i + 0.5 - c0) / radius, vv = v;
        double r2 = u * u + vv * vv;
        if (r2 > 0.9995) {  // limb pixels: use the nearest point just inside
          const double k = std::sqrt(0.9995 / r2);
          u *= k;
          vv *= k;
          r2 = 0.9995;
        }
        return V3{u, -vv, std::sqrt(1.0 - r2)};
      };
      const double halfRow = std::sqrt(std::max(0.0, 1.0 - v * v)) * radius;
      if (std::abs(v) > 1.0 + 2.0 / radius) continue;
      const int iBegin = std::max(0, static_cast<int>(std::floor(c0 - halfRow - 2)));
      const int iEnd = std::min(size, static_cast<int>(std::ceil(c0 + halfRow + 2)));

      // Craters that reach this row.
      for (const Crater& k : craters) {
        const double reach = (k.rays > 0 ? std::max(2.3 * k.rho, k.rayLength) : 2.3 * k.rho);
        const double cy = c0 - k.c.y * radius;
        if (std::abs((j + 0.5) - cy) > reach * radius + 2) continue;
        const double cx = c0 + k.c.x * radius;
        const int a = std::max(iBegin, static_cast<int>(std::floor(cx - reach * radius - 2)));
        const int b = std::min(iEnd, static_cast<int>(std::ceil(cx + reach * radius + 2)));
        for (int i = a; i < b; ++i) {
          const V3 p = surfacePoint(i);
          const double cosd = dot(p, k.c);
          if (cosd < 0.5) continue;
          const V3 diff = p - k.c;
          const double d = length(diff);
          const double sNorm = d / k.rho;
          if (sNorm < 2.3) {
            double dh = 0.0;
            craterProfile(k, sNorm, &dh);
            // Direction on the surface away from the crater centre.
            V3 t = cosd * p - k.c;
            const double tl = length(t);
            if (tl > 1e-12) {
              t = (1.0 / tl) * t;
              grad[static_cast<std::size_t>(i)] =
                  grad[static_cast<std::size_t>(i)] + (k.depth * dh) * t;
            }
            // Albedo: bright rim and ejecta of fresh craters, dark lava floors.
            if (k.brightness > 0) {
              const double x = (sNorm - 1.0) / 0.6;
              dAlb[static_cast<std::size_t>(i)] +=
                  k.brightness * std::exp(-x * x) * (sNorm < 1.0 ? 0.6 : 1.0);
            }
            if (k.floorAlbedo > 0 && sNorm < 0.95) {
              floorAlb[static_cast<std::size_t>(i)] = k.floorAlbedo;
              floorW[static_cast<std::size_t>(i)] = smoothstep(0.95, 0.78, sNorm);
            }
          }
          if (k.rays > 0 && d < k.rayLength && sNorm > 1.2) {
            const double bearing = std::atan2(dot(p, k.north), dot(p, k.east));
            double ray = 0.0;
            for (int r = 0; r < k.rays; ++r) {
              double da =
                  std::remainder(bearing - k.rayAngle[static_cast<std::size_t>(r)], 2.0 * kPi);
              const double across =
                  da * d / (k.rayWidth[static_cast<std::size_t>(r)] * (0.4 + d / k.rayLength));
              ray += k.rayAmp[static_cast<std::size_t>(r)] * std::exp(-across * across);
            }
            const double along = d / k.rayLength;
            const double streak =
                smoothstep(0.3, 0.75, fbm(p.x * 14.0, p.y * 14.0, p.z * 14.0, 3, kSeedRays));
            dAlb[static_cast<std::size_t>(i)] +=
                k.rayStrength * std::min(1.0, ray) * streak * (1.0 - along);
          }
        }
      }

      for (int i = iBegin; i < iEnd; ++i) {
        const V3 p = surfacePoint(i);
        double m = 0.0, tr = 1.0, tb = 1.0;
        double a = baseAlbedo(p, 2, &m, &tr, &tb);
        a = mix(a, floorAlb[static_cast<std::size_t>(i)],
                0.85 * floorW[static_cast<std::size_t>(i)]);
        a += dAlb[static_cast<std::size_t>(i)] *
             (1.0 + 0.5 * m);  // rays stand out more on the dark maria
        // Fine roughness of the ground, weaker on the maria.
        const double f = 28.0, e = 0.004;
        auto rough = [&](V3 q) { return fbm(q.x * f, q.y * f, q.z * f, 3, kSeedRelief); };
        const double h0 = rough(p);
        const V3 gn{(rough(p + V3{e, 0, 0}) - h0) / e, (rough(p + V3{0, e, 0}) - h0) / e,
                    (rough(p + V3{0, 0, e}) - h0) / e};
        const V3 gnT = gn - dot(gn, p) * p;
        const V3 g = grad[static_cast<std::size_t>(i)] + (0.0045 * (1.0 - 0.65 * m)) * gnT;
        // Relief fades towards the limb, where slopes turned away from us
        // would be hidden rather than dark.
        V3 nrm = normalized(p - smoothstep(0.05, 0.6, p.z) * g);
        if (nrm.z < 0.5 * p.z)  // a wall turned away from us: show it end-on
          nrm = normalized(mix(0.0, 1.0, 0.5) * (nrm + p));
        const std::size_t idx = static_cast<std::size_t>(j) * size + i;
        s.albedo[idx] = static_cast<float>(std::clamp(a, 0.05, 1.2));
        s.nx[idx] = static_cast<float>(nrm.x);
        s.ny[idx] = static_cast<float>(nrm.y);
        s.nz[idx] = static_cast<float>(nrm.z);
        s.tintR[idx] = static_cast<float>(tr);
        s.tintB[idx] = static_cast<float>(tb);
      }
    }
  });
  return s;
}

QImage renderMoonPhase(const MoonSurface& surface, double elongationDeg, int shiftY,
                       bool newMoonGlow) {
  const int size = surface.size;
  const double R = surface.radius;
  const double c0 = size / 2.0;
  const double e = elongationDeg * kDeg;
  const V3 L{std::sin(e), 0.0, -std::cos(e)};
  // Earthshine: strongest around new moon, when the earth seen from the moon is nearly full.
  const double q = (1.0 + std::cos(e)) / 2.0;
  const double earth = newMoonGlow ? 0.105 : 0.014 + 0.05 * q * q;
  // A thin crescent is seen against a dark sky and looks bright; lift it a little.
  const double gain = 1.0 + 0.45 * q * q;

  QImage img(size, size, QImage::Format_RGB32);
  img.fill(Qt::black);
  parallelRows(size, [&](int rowBegin, int rowEnd) {
    for (int y = rowBegin; y < rowEnd; ++y) {
      auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
      const int sy = y - shiftY;  // row of the surface grid
      if (sy < 0 || sy >= size) continue;
      for (int x = 0; x < size; ++x) {
        const double dx = x + 0.5 - c0, dy = sy + 0.5 - c0;
        const double r = std::sqrt(dx * dx + dy * dy);
        const double cover = clamp01(R - r + 0.5);
        if (cover <= 0.0) continue;
        const std::size_t idx = static_cast<std::size_t>(sy) * size + x;
        const V3 n{surface.nx[idx], surface.ny[idx], surface.nz[idx]};
        const double A = surface.albedo[idx];
        const double mu0 = dot(n, L);
        const double mu = std::max(n.z, 0.05);
        // A smooth non-negative version of the incidence cosine keeps the
        // terminator free of stair steps.
        const double eps = 0.008;
        const double mu0s = 0.5 * (mu0 + std::sqrt(mu0 * mu0 + eps * eps));
        // Lunar-Lambert reflectance: mostly Lommel-Seeliger, which keeps the
        // full moon flat and bright and lets relief show only under low sun;
        // the power lifts the half-lit ground near the terminator as the eye sees it.
        const double shade = std::pow(0.8 * (2.0 * mu0s / (mu0s + mu)) + 0.2 * mu0s, 0.55);
        const double lit = toneCurve(A * shade * gain);
        const double es = earth * A * (0.45 + 0.55 * mu);
        double rr = lit * 1.000 * surface.tintR[idx] + es * 0.80;
        double gg = lit * 0.975 + es * 0.88;
        double bb = lit * 0.925 * surface.tintB[idx] + es * 1.00;
        if (newMoonGlow) {
          // A faint rim of light around the dark disc, so it can be found against black.
          const double rim = std::exp(-(R - r) / (0.025 * R)) * 0.06;
          rr += rim * 0.75;
          gg += rim * 0.85;
          bb += rim * 1.0;
        }
        line[x] = qRgb(toByte(rr * cover), toByte(gg * cover), toByte(bb * cover));
      }
    }
  });
  return img;
}

namespace {

// Samples the surface albedo and normal at disc coordinates (u right, v down,
// both in disc radii) by bilinear interpolation of the grid.
struct SurfaceSample {
  double albedo;
  V3 n;
};
SurfaceSample sampleSurface(const MoonSurface& s, double u, double v) {
  const double c0 = s.size / 2.0;
  const double fx = std::clamp(c0 + u * s.radius - 0.5, 0.0, s.size - 1.001);
  const double fy = std::clamp(c0 + v * s.radius - 0.5, 0.0, s.size - 1.001);
  const int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
  const double tx = fx - x0, ty = fy - y0;
  auto at = [&](const std::vector<float>& a, int x, int y) {
    return double(a[static_cast<std::size_t>(y) * s.size + x]);
  };
  auto bil = [&](const std::vector<float>& a) {
    return mix(mix(at(a, x0, y0), at(a, x0 + 1, y0), tx),
               mix(at(a, x0, y0 + 1), at(a, x0 + 1, y0 + 1), tx), ty);
  };
  return {bil(s.albedo), normalized(V3{bil(s.nx), bil(s.ny), bil(s.nz)})};
}

/// Renders a supersampled disc of radius `radius` centred at (cx, cy) into `img`
/// (ARGB32 premultiplied), calling `shade(u, v, p)` for samples inside the disc.
/// `shade` returns a straight (not premultiplied) colour with alpha.
void renderDisc(QImage& img, double cx, double cy, double radius, int samples,
                const std::function<QColor(double, double, V3, double)>& shade) {
  QPainter painter(&img);
  QImage layer(img.size(), QImage::Format_ARGB32_Premultiplied);
  layer.fill(Qt::transparent);
  for (int y = 0; y < img.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(layer.scanLine(y));
    for (int x = 0; x < img.width(); ++x) {
      double r = 0, g = 0, b = 0, a = 0;
      for (int sy = 0; sy < samples; ++sy) {
        for (int sx = 0; sx < samples; ++sx) {
          const double px = x + (sx + 0.5) / samples, py = y + (sy + 0.5) / samples;
          const double u = (px - cx) / radius, v = (py - cy) / radius;
          const double r2 = u * u + v * v;
          if (r2 >= 1.0) continue;
          const V3 p{u, -v, std::sqrt(1.0 - r2)};
          const QColor c = shade(u, v, p, std::sqrt(r2));
          const double ca = c.alphaF();
          r += c.redF() * ca;
          g += c.greenF() * ca;
          b += c.blueF() * ca;
          a += ca;
        }
      }
      const double k = 1.0 / (samples * samples);
      line[x] = qRgba(toByte(r * k), toByte(g * k), toByte(b * k), toByte(a * k));
    }
  }
  painter.drawImage(0, 0, layer);
}

V3 sunFromElongation(double elongationDeg) {
  const double e = elongationDeg * kDeg;
  return {std::sin(e), 0.0, -std::cos(e)};
}

}  // namespace

QImage renderTrayMoon(const MoonSurface& surface, double elongationDeg, int size) {
  QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  // Crescents are widened for the icons (the lit part of the thinnest one would
  // be a fraction of a pixel); gibbous phases keep their shape.
  double e = elongationDeg;
  if (e > 0.0 && e < 90.0)
    e = 90.0 * std::pow(e / 90.0, size <= 16 ? 0.45 : (size <= 32 ? 0.6 : 0.75));
  else if (e > 270.0 && e < 360.0)
    e = 360.0 - 90.0 * std::pow((360.0 - e) / 90.0, size <= 16 ? 0.45 : (size <= 32 ? 0.6 : 0.75));
  const V3 L = sunFromElongation(e);
  const double radius = size / 2.0 - 0.15;
  // Rim width and terminator softness in icon pixels, chosen per size so the
  // small icons stay crisp.
  const double rimPx = size <= 16 ? 1.25 : (size <= 32 ? 2.0 : 3.4);
  const double termSoft = size <= 16 ? 0.10 : (size <= 32 ? 0.07 : 0.05);
  const int detail = size <= 16 ? 0 : (size <= 32 ? 1 : 2);
  const int samples = size <= 16 ? 6 : (size <= 32 ? 4 : 3);
  renderDisc(img, size / 2.0, size / 2.0, radius, samples, [&](double u, double v, V3 p, double r) {
    double a;
    if (detail >= 2) {
      a = sampleSurface(surface, u, v).albedo;
    } else {
      a = baseAlbedo(p, detail, nullptr, nullptr, nullptr);
    }
    // Stronger contrast than the big picture: the maria must show at 16 px.
    double tone = clamp01(0.52 + 0.5 * (a - 0.40) / 0.40);
    // Near the limb the maria fade out: a crescent running through Mare
    // Crisium would otherwise be too dark to see at this size.
    tone = mix(tone, 0.95, smoothstep(0.55, 0.9, r));
    const double mu0 = dot(p, L);
    const double t = smoothstep(-termSoft, termSoft, mu0);
    const double litV = tone * (0.9 + 0.1 * std::sqrt(std::max(mu0, 0.0)));
    // The night side is a dark slate, lit faintly by the earth.
    const double nightR = 0.13 + 0.05 * a, nightG = 0.145 + 0.05 * a, nightB = 0.19 + 0.05 * a;
    double rr = mix(nightR, litV, t), gg = mix(nightG, litV * 0.975, t),
           bb = mix(nightB, litV * 0.93, t);
    // Rim: mid-grey round the night side, so the disc reads against white and
    // against black panels alike; round the lit side a slightly darker limb,
    // so a crescent keeps its full width and still has an edge on white.
    const double rimT = smoothstep(radius - rimPx - 0.5, radius - rimPx + 0.5, r * radius);
    const double rim = mix(0.45, 0.92 * litV, t);
    rr = mix(rr, rim, rimT);
    gg = mix(gg, rim * mix(0.99, 0.975, t), rimT);
    bb = mix(bb, rim * mix(1.02, 0.93, t) + 0.02 * (1.0 - t), rimT);
    return QColor::fromRgbF(clamp01(rr), clamp01(gg), clamp01(bb), 1.0);
  });
  return img;
}

namespace {

void drawSparkle(QPainter& p, QPointF c, double r, const QColor& colour) {
  QPainterPath star;
  const double w = r * 0.22;
  star.moveTo(c.x(), c.y() - r);
  star.quadTo(c.x() + w * 0.4, c.y() - w * 0.4, c.x() + r, c.y());
  star.quadTo(c.x() + w * 0.4, c.y() + w * 0.4, c.x(), c.y() + r);
  star.quadTo(c.x() - w * 0.4, c.y() + w * 0.4, c.x() - r, c.y());
  star.quadTo(c.x() - w * 0.4, c.y() - w * 0.4, c.x(), c.y() - r);
  p.setPen(Qt::NoPen);
  p.setBrush(colour);
  p.drawPath(star);
}

}  // namespace

QImage renderTraymoonBadge(const MoonSurface& surface, int size) {
  QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  const double s = size;
  {
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    QRadialGradient g(QPointF(s * 0.35, s * 0.3), s * 0.75);
    g.setColorAt(0.0, QColor(52, 78, 150));
    g.setColorAt(1.0, QColor(12, 20, 56));
    p.setBrush(g);
    p.setPen(QPen(QColor(120, 150, 210), std::max(1.0, s / 32.0)));
    const double m = std::max(0.5, s / 64.0);
    p.drawEllipse(QRectF(m, m, s - 2 * m, s - 2 * m));
    drawSparkle(p, QPointF(s * 0.25, s * 0.27), s * 0.11, QColor(255, 246, 214));
    if (size >= 32)
      drawSparkle(p, QPointF(s * 0.33, s * 0.70), s * 0.05, QColor(220, 228, 255, 200));
  }
  const V3 L = sunFromElongation(62.0);
  const int detail = size <= 32 ? 1 : 2;
  renderDisc(img, s * 0.56, s * 0.52, s * 0.33, size <= 32 ? 5 : 3,
             [&](double u, double v, V3 p, double) {
               const double a = detail >= 2 ? sampleSurface(surface, u, v).albedo
                                            : baseAlbedo(p, detail, nullptr, nullptr, nullptr);
               const double mu0 = dot(p, L);
               const double t = smoothstep(-0.06, 0.06, mu0);
               const double tone = 0.62 + 0.45 * (a - 0.4) / 0.4;
               // Cream-gold crescent; the dark part only hints at the disc.
               return QColor::fromRgbF(clamp01(mix(0.30, 1.00 * tone, t)),
                                       clamp01(mix(0.36, 0.90 * tone, t)),
                                       clamp01(mix(0.55, 0.62 * tone, t)), mix(0.22, 1.0, t));
             });
  return img;
}

QImage renderApplicationIcon(const MoonSurface& surface, int size) {
  QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  const double s = size;
  const double margin = size <= 24 ? 0.5 : s * 0.06;
  const QRectF tile(margin, margin, s - 2 * margin, s - 2 * margin);
  {
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    QLinearGradient g(tile.topLeft(), tile.bottomLeft());
    g.setColorAt(0.0, QColor(38, 58, 122));
    g.setColorAt(1.0, QColor(9, 15, 42));
    p.setBrush(g);
    p.setPen(size >= 32 ? QPen(QColor(255, 255, 255, 40), s / 128.0 + 0.5) : Qt::NoPen);
    p.drawRoundedRect(tile, tile.width() * 0.2, tile.height() * 0.2);
    if (size >= 32) {
      // A few stars in the corners the moon leaves free: (x, y, sparkle?) in tile fractions.
      struct Star {
        double x, y;
        bool sparkle;
      };
      const Star stars[] = {{0.20, 0.20, true},  {0.84, 0.17, false}, {0.15, 0.62, false},
                            {0.24, 0.86, false}, {0.87, 0.86, true},  {0.50, 0.11, false}};
      for (const Star& st : stars) {
        if (!st.sparkle && size < 48) continue;
        if (st.sparkle)
          drawSparkle(p, QPointF(st.x * s, st.y * s), s * 0.06, QColor(255, 248, 225));
        else {
          p.setPen(Qt::NoPen);
          p.setBrush(QColor(230, 236, 255, 210));
          p.drawEllipse(QPointF(st.x * s, st.y * s), s * 0.012 + 0.3, s * 0.012 + 0.3);
        }
      }
    }
    // A soft glow around the moon.
    QRadialGradient glow(QPointF(s * 0.53, s * 0.52), s * 0.46);
    glow.setColorAt(0.6, QColor(170, 190, 255, 60));
    glow.setColorAt(1.0, QColor(170, 190, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.setClipPath([&] {
      QPainterPath c;
      c.addRoundedRect(tile, tile.width() * 0.2, tile.height() * 0.2);
      return c;
    }());
    p.drawEllipse(QPointF(s * 0.53, s * 0.52), s * 0.46, s * 0.46);
  }
  const V3 L = sunFromElongation(125.0);
  const int detail = size <= 24 ? 0 : (size <= 48 ? 1 : 2);
  const double R = s * (size <= 24 ? 0.36 : 0.32);
  renderDisc(img, s * 0.53, s * 0.52, R, size <= 48 ? 4 : 2, [&](double u, double v, V3 p, double) {
    double a;
    V3 n = p;
    if (detail >= 2) {
      const SurfaceSample ss = sampleSurface(surface, u, v);
      a = ss.albedo;
      n = ss.n;
    } else {
      a = baseAlbedo(p, detail, nullptr, nullptr, nullptr);
    }
    const double mu0 = dot(n, L);
    const double mu = std::max(n.z, 0.03);
    const double mu0s = 0.5 * (mu0 + std::sqrt(mu0 * mu0 + 0.03 * 0.03));
    const double shade = 0.8 * (2.0 * mu0s / (mu0s + mu)) + 0.2 * mu0s;
    const double tone = size <= 24 ? clamp01(0.55 + 0.5 * (a - 0.4) / 0.4) : a;
    const double lit = toneCurve(tone * shade * 1.1);
    const double es = 0.10 * a + 0.06;
    return QColor::fromRgbF(clamp01(lit + es * 0.8), clamp01(lit * 0.975 + es * 0.9),
                            clamp01(lit * 0.925 + es * 1.1), 1.0);
  });
  return img;
}

const std::vector<MoonPictureSpec>& moonPictureSpecs() {
  // Elongations in degrees follow the order of the phase ranges that select each
  // picture, evenly spaced between new, quarter and full; the crescents are
  // somewhat wider than their ranges (the thinnest range is around 8 degrees),
  // since a crescent that thin would be a hairline at this size. Quarter and
  // full are exact.
  // clang-format off
    static const std::vector<MoonPictureSpec> specs = {
        { 1,  28.0,  0}, { 2,  37.0, 0}, { 3,  47.0, 0}, { 4,  57.0, 0}, { 5,  67.0, 0},
        { 6,  78.0,  0}, { 7,  90.0, 0}, { 8, 104.0, 0}, { 9, 118.0, 0}, {10, 132.0, 0},
        {11, 145.0,  0}, {12, 158.0, 0}, {13, 180.0, 0}, {14, 202.0, 0}, {15, 214.0, 0},
        {16, 226.0,  0}, {17, 238.0, 0}, {18, 250.0, 0}, {19, 261.0, 0}, {20, 282.0, 0},
        {21, 293.0,  0}, {22, 305.0, 0}, {23, 317.0, 0},
        {24,   0.0,  0},               // new moon: the dark disc
        {25,  20.0, -3},               // thinnest waxing crescent; the picture stands 3 px lower
        {26, 328.0,  0},               // thin waning crescent
        {27, 270.0,  0},               // last quarter
        {28, 340.0, +3},               // thinnest waning crescent; the picture stands 3 px higher
    };
  // clang-format on
  return specs;
}

}  // namespace Art
