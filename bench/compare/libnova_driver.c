/* The workloads W1-W6 through libnova, for the side-by-side comparison.
 *
 *   libnova_driver bench  INPUTS SECONDS [cut]   ->  "W<n> <ns per call> <calls>"
 *   libnova_driver values INPUTS COUNT   [cut]   ->  one JSON object per input line
 *
 * INPUTS holds "serial latitude longitude" lines: a date-time serial (days since
 * 1899-12-30 0h UT), degrees north, degrees WEST. "cut" replaces libnova's full
 * ELP-2000/82B lunar series by its own truncation (ln_get_lunar_equ_coords_prec,
 * ln_get_lunar_geo_posn with CUT_PRECISION), and the rise/transit/set search by
 * ln_get_body_rst_horizon over that truncated place; the stock variant calls the
 * documented entry points as they are.
 *
 * libnova's lunar and solar places are referred to the mean equator and equinox
 * of J2000 (no precession to the date), so they differ from places of date by the
 * precession since 2000 (about 1.4 degrees per century); values mode reports them
 * as they come. */
#include <libnova/libnova.h>

#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#define SERIAL_TO_JD 2415018.5
#define MAX_INPUTS 65536
/* libnova's truncation threshold: the smallest that keeps the place within about
 * 20 arcseconds of the full series over 1700-2500 (Meeus' truncated tables are
 * good to about 10"); coarser thresholds drift by arcminutes. */
#define CUT_PRECISION 0.00001

struct input {
  double serial, lat, lon_west;
};

static struct input inputs[MAX_INPUTS];
static int n_inputs;
static int cut;
static volatile double sink;

static double now(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec + t.tv_nsec * 1e-9;
}

static void lunar_equ(double jd, struct ln_equ_posn *p) {
  if (cut)
    ln_get_lunar_equ_coords_prec(jd, p, CUT_PRECISION);
  else
    ln_get_lunar_equ_coords(jd, p);
}

static double lunar_dist(double jd) {
  if (!cut) return ln_get_lunar_earth_dist(jd);
  struct ln_rect_posn r;
  ln_get_lunar_geo_posn(jd, &r, CUT_PRECISION);
  return sqrt(r.X * r.X + r.Y * r.Y + r.Z * r.Z);
}

static void lunar_rst(double jd0, struct ln_lnlat_posn *obs, struct ln_rst_time *rst) {
  int r;
  if (cut)
    r = ln_get_body_rst_horizon(jd0, obs, lunar_equ, LN_LUNAR_STANDART_HORIZON, rst);
  else
    r = ln_get_lunar_rst(jd0, obs, rst);
  if (r != 0) rst->rise = rst->set = rst->transit = NAN;
}

static void solar_rst(double jd0, struct ln_lnlat_posn *obs, struct ln_rst_time *rst) {
  if (ln_get_solar_rst(jd0, obs, rst) != 0) rst->rise = rst->set = rst->transit = NAN;
}

/* ---- the workloads ------------------------------------------------------------ */

static void w1(const struct input *x) {
  struct ln_equ_posn p;
  lunar_equ(x->serial + SERIAL_TO_JD, &p);
  sink = p.ra + p.dec;
}

static void w2(const struct input *x) {
  struct ln_equ_posn p;
  ln_get_solar_equ_coords(x->serial + SERIAL_TO_JD, &p);
  sink = p.ra + p.dec;
}

static void w3(const struct input *x) { sink = ln_get_lunar_disk(x->serial + SERIAL_TO_JD); }

static double day_start_jd(double serial) { return floor(serial) + SERIAL_TO_JD; }

static void w4(const struct input *x) {
  struct ln_lnlat_posn obs = {-x->lon_west, x->lat};
  struct ln_rst_time r;
  lunar_rst(day_start_jd(x->serial), &obs, &r);
  sink = r.rise + r.set + r.transit;
}

static void w5(const struct input *x) {
  struct ln_lnlat_posn obs = {-x->lon_west, x->lat};
  struct ln_rst_time r;
  solar_rst(day_start_jd(x->serial), &obs, &r);
  sink = r.rise + r.set + r.transit;
}

static double daily_lowest_fraction(double day_jd) {
  double m = ln_get_lunar_disk(day_jd);
  for (int i = 1; i < 24; i++) {
    double v = ln_get_lunar_disk(day_jd + i / 24.0);
    if (v < m) m = v;
  }
  return m;
}

/* The calendar's day: moon distance, 3 x 24 hourly fractions and the day's
 * fraction, both bodies' three events, sun distance, day of year, week, zodiac. */
static void w6(const struct input *x) {
  double jd = x->serial + SERIAL_TO_JD, jd0 = day_start_jd(x->serial);
  struct ln_lnlat_posn obs = {-x->lon_west, x->lat};
  struct ln_rst_time mr, sr;
  double dist = lunar_dist(jd);
  double a = daily_lowest_fraction(jd0 - 1), b = daily_lowest_fraction(jd0),
         c = daily_lowest_fraction(jd0 + 1);
  int kind = a > b ? (c > b ? 0 : 3) : (c >= b ? 1 : 2);
  lunar_rst(jd0, &obs, &mr);
  double fraction = ln_get_lunar_disk(jd0);
  double sun_km = ln_get_earth_solar_dist(jd) * 149597869.0;
  solar_rst(jd0, &obs, &sr);
  struct ln_date d;
  ln_get_date(jd, &d);
  int yday = (int)(jd0 - ln_get_julian_day(&(struct ln_date){d.years, 1, 1, 0, 0, 0.0})) + 1;
  int week = (yday + 6) / 7, zodiac = (yday * 12) / 367;
  sink = dist + fraction + kind + sun_km + mr.rise + mr.set + mr.transit + sr.rise + sr.set +
         sr.transit + week + zodiac;
}

typedef void (*workload)(const struct input *);
static const workload workloads[6] = {w1, w2, w3, w4, w5, w6};

static void bench(double seconds) {
  for (int w = 0; w < 6; w++) {
    int i = 0;
    long calls = 0;
    double warm = now() + seconds * 0.1;
    while (now() < warm) {
      workloads[w](&inputs[i]);
      i = (i + 1) % n_inputs;
    }
    double t0 = now(), t1;
    do {
      for (int k = 0; k < 8; k++) {
        workloads[w](&inputs[i]);
        i = (i + 1) % n_inputs;
      }
      calls += 8;
      t1 = now();
    } while (t1 - t0 < seconds);
    printf("W%d %.1f %ld\n", w + 1, (t1 - t0) * 1e9 / calls, calls);
  }
}

static void print_num(double v) {
  if (isnan(v))
    printf("null");
  else
    printf("%.12g", v);
}

static void print_times(const struct ln_rst_time *r) {
  printf("[");
  print_num(r->rise - SERIAL_TO_JD);
  printf(",");
  print_num(r->set - SERIAL_TO_JD);
  printf(",");
  print_num(r->transit - SERIAL_TO_JD);
  printf("]");
}

static void values(int count) {
  for (int i = 0; i < count && i < n_inputs; i++) {
    const struct input *x = &inputs[i];
    double jd = x->serial + SERIAL_TO_JD;
    struct ln_equ_posn m, s;
    struct ln_lnlat_posn obs = {-x->lon_west, x->lat};
    struct ln_rst_time mr, sr;
    lunar_equ(jd, &m);
    ln_get_solar_equ_coords(jd, &s);
    lunar_rst(day_start_jd(x->serial), &obs, &mr);
    solar_rst(day_start_jd(x->serial), &obs, &sr);
    printf("{\"i\":%d,\"w1\":[%.12g,%.12g],\"w2\":[%.12g,%.12g],\"w3\":%.12g,\"w4\":", i, m.ra,
           m.dec, s.ra, s.dec, ln_get_lunar_disk(jd));
    print_times(&mr);
    printf(",\"w5\":");
    print_times(&sr);
    printf("}\n");
  }
}

int main(int argc, char **argv) {
  if (argc < 4) {
    fprintf(stderr, "usage: %s bench|values INPUTS SECONDS|COUNT [cut]\n", argv[0]);
    return 2;
  }
  cut = argc > 4 && strcmp(argv[4], "cut") == 0;
  FILE *f = fopen(argv[2], "r");
  if (!f) {
    perror(argv[2]);
    return 2;
  }
  while (n_inputs < MAX_INPUTS && fscanf(f, "%lf %lf %lf", &inputs[n_inputs].serial,
                                         &inputs[n_inputs].lat, &inputs[n_inputs].lon_west) == 3)
    n_inputs++;
  fclose(f);
  if (n_inputs == 0) return 2;
  if (strcmp(argv[1], "bench") == 0)
    bench(atof(argv[3]));
  else
    values(atoi(argv[3]));
  return 0;
}
