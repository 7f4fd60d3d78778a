// Tests of the phase model: DayNumber, the 40-bit rounding, PhaseValue and
// ScaledPhase.
#include <QtTest>

#include <cmath>
#include <cstdint>

#include "PhaseMath.h"

using Phase::TPhaseDate;

namespace {

// ---------------------------------------------------------------------------
// An exact reference for PhaseValue, in integer arithmetic only. It performs
// the model's operations one by one on exact binary fractions m x 2^e and
// rounds exactly where the model rounds:
//   sum J + 4.867 and product x (1/29.53058)  -> 64-bit significand, nearest even
//                                                (the 80-bit working precision;
//                                                both constants rounded once
//                                                from their exact decimal values)
//   X, Y, V                                   -> 40 bits, ties away from zero
//   V x 10000                                 -> integer, ties to even
// It shares no code and no floating point with the implementation.
__extension__ typedef unsigned __int128 U128;

struct Dyadic {
  U128 m = 0;  // value = m x 2^e, m >= 0
  int e = 0;
};

int bitLength(U128 v) {
  int n = 0;
  while (v) { ++n; v >>= 1; }
  return n;
}

enum class Ties { Even, Away };

Dyadic roundToBits(Dyadic x, int bits, Ties ties) {
  const int length = bitLength(x.m);
  if (length <= bits) return x;
  const int shift = length - bits;
  U128 q = x.m >> shift;
  const U128 r = x.m & ((U128(1) << shift) - 1);
  const U128 half = U128(1) << (shift - 1);
  const bool up = ties == Ties::Away ? r >= half : (r > half || (r == half && (q & 1)));
  q += up ? 1 : 0;
  return {q, x.e + shift};
}

// num/den (both positive) rounded to `bits` significant bits.
Dyadic roundRational(U128 num, U128 den, int bits, Ties ties) {
  int k = 0;
  while ((num << k) / den < (U128(1) << (bits - 1))) ++k;
  const U128 scaled = num << k;
  U128 q = scaled / den;
  const U128 r2 = 2 * (scaled % den);
  const bool up = ties == Ties::Away ? r2 >= den : (r2 > den || (r2 == den && (q & 1)));
  q += up ? 1 : 0;
  return {q, -k};
}

long double toLongDouble(Dyadic x) { return std::ldexp(static_cast<long double>(x.m), x.e); }

struct ReferencePhase {
  Dyadic X;  // after the 40-bit store
  Dyadic V;
  int scaled = 0;
};

// F, Y and V of a stored X, then the scaling.
ReferencePhase finishFromX(Dyadic X) {
  ReferencePhase out;
  out.X = X;
  Q_ASSERT(X.e < 0);  // X lies near 83000 with 40 bits: 23 fraction bits
  const int fracBits = -X.e;
  const U128 one = U128(1) << fracBits;
  const U128 frac = X.m & (one - 1);  // F = frac x 2^e
  // Y = 2F - 1 = (2 frac - one) x 2^e; only its magnitude matters from here on
  // (a tie rounds away from zero on either side).
  const U128 twiceFrac = 2 * frac;
  const Dyadic absY{twiceFrac >= one ? twiceFrac - one : one - twiceFrac, X.e};
  out.V = roundToBits(roundToBits(absY, 40, Ties::Away), 40, Ties::Away);
  // V x 10000 to the nearest integer, ties to even.
  const U128 product = out.V.m * 10000;
  if (out.V.e >= 0) {
    out.scaled = static_cast<int>(product << out.V.e);
  } else {
    const int shift = -out.V.e;
    U128 q = product >> shift;
    const U128 r = product & ((U128(1) << shift) - 1);
    const U128 half = U128(1) << (shift - 1);
    if (r > half || (r == half && (q & 1))) ++q;
    out.scaled = static_cast<int>(q);
  }
  return out;
}

// The model at 80-bit working precision, exactly.
ReferencePhase referenceWorking(std::int32_t J) {
  const Dyadic offset = roundRational(4867, 1000, 64, Ties::Even);         // 4.867
  const Dyadic inverse = roundRational(50000, 1476529, 64, Ties::Even);    // 1/29.53058
  const Dyadic sumExact{(U128(static_cast<std::uint32_t>(J)) << -offset.e) + offset.m, offset.e};
  const Dyadic sum = roundToBits(sumExact, 64, Ties::Even);
  const Dyadic product = roundToBits({sum.m * inverse.m, sum.e + inverse.e}, 64, Ties::Even);
  return finishFromX(roundToBits(product, 40, Ties::Away));
}

// The model with X taken from the exact real (J + 4.867) / 29.53058
// = (1000 J + 4867) x 50 / 1476529, rounded once to 40 bits.
ReferencePhase referenceIdeal(std::int32_t J) {
  const U128 num = (U128(1000) * static_cast<std::uint32_t>(J) + 4867) * 50;
  return finishFromX(roundRational(num, 1476529, 40, Ties::Away));
}

// Julian day number by Fliegel and Van Flandern's formula (Communications of
// the ACM, 1968), independent of the one under test.
std::int32_t julianDayNumber(int y, int m, int d) {
  const int a = (m - 14) / 12;
  return (1461 * (y + 4800 + a)) / 4 + (367 * (m - 2 - 12 * a)) / 12 -
         (3 * ((y + 4900 + a) / 100)) / 4 + d - 32075;
}

int daysInMonth(int y, int m) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = y % 4 == 0 && (y % 100 != 0 || y % 400 == 0);
  return m == 2 && leap ? 29 : kDays[m - 1];
}

TPhaseDate date(int y, int m, int d) {
  return {static_cast<std::uint16_t>(d), static_cast<std::uint16_t>(m),
          static_cast<std::uint16_t>(y)};
}

}  // namespace

class TestPhaseMath : public QObject {
  Q_OBJECT

private slots:
  void phaseDateLayout();
  void dayNumber_data();
  void dayNumber();
  void dayNumberMatchesJulianDayAllYears();
  void dayNumberCountsOnPastMonthEnd();
  void roundTo40SignificantBits_data();
  void roundTo40SignificantBits();
  void scaledPhase_data();
  void scaledPhase();
  void waxingAndWaning_data();
  void waxingAndWaning();
  void scalePhaseValueTiesToEven_data();
  void scalePhaseValueTiesToEven();
  void matchesExactReferenceAllYears();
};

void TestPhaseMath::phaseDateLayout() {
  // Three 16-bit unsigned fields: day, month, year, in this order.
  static_assert(sizeof(TPhaseDate) == 6);
  static_assert(offsetof(TPhaseDate, day) == 0);
  static_assert(offsetof(TPhaseDate, month) == 2);
  static_assert(offsetof(TPhaseDate, year) == 4);
}

void TestPhaseMath::dayNumber_data() {
  QTest::addColumn<int>("year");
  QTest::addColumn<int>("month");
  QTest::addColumn<int>("day");
  QTest::addColumn<int>("expected");
  // Julian day numbers of the Gregorian dates (Meeus, ch. 7: JD 2451544.5 is
  // 2000 January 1.0, so the day number of that date is 2451545).
  QTest::newRow("2000-01-01") << 2000 << 1 << 1 << 2451545;
  QTest::newRow("1700-01-01 first list year") << 1700 << 1 << 1 << 2341973;
  QTest::newRow("2500-12-31 last list year") << 2500 << 12 << 31 << 2634531;
  QTest::newRow("2000-01-06") << 2000 << 1 << 6 << 2451550;
  QTest::newRow("2024-03-10") << 2024 << 3 << 10 << 2460380;
  QTest::newRow("2000-02-29 leap day") << 2000 << 2 << 29 << 2451604;
  QTest::newRow("2000-03-01 after leap day") << 2000 << 3 << 1 << 2451605;
  QTest::newRow("January day 32 is 1 February") << 2000 << 1 << 32 << 2451576;
  QTest::newRow("1582-10-15 first Gregorian day") << 1582 << 10 << 15 << 2299161;
  // Before year 1 the product 1461 x YA is negative and the logical shift makes
  // it huge; this pins the 32-bit wrap (no undefined behaviour), not a meaning:
  // (1461 x -1) as 32 bits shr 2 = 1073741458, + 306 + 1 + 1721119.
  QTest::newRow("year 0 January wraps") << 0 << 1 << 1 << 1075462884;
}

void TestPhaseMath::dayNumber() {
  QFETCH(int, year);
  QFETCH(int, month);
  QFETCH(int, day);
  QFETCH(int, expected);
  QCOMPARE(Phase::DayNumber(year, month, day), expected);
}

void TestPhaseMath::dayNumberMatchesJulianDayAllYears() {
  for (int y = 1583; y <= 3000; ++y)
    for (int m = 1; m <= 12; ++m)
      for (int d = 1; d <= daysInMonth(y, m); ++d)
        if (Phase::DayNumber(y, m, d) != julianDayNumber(y, m, d))
          QFAIL(qPrintable(QString("%1-%2-%3").arg(y).arg(m).arg(d)));
}

void TestPhaseMath::dayNumberCountsOnPastMonthEnd() {
  // The day after the last of a month, asked as day "last + 1", is the first of
  // the next month: how the month scan reaches the next day.
  for (int y = 1700; y <= 2500; ++y)
    for (int m = 1; m <= 12; ++m) {
      const int next = Phase::DayNumber(m == 12 ? y + 1 : y, m == 12 ? 1 : m + 1, 1);
      QCOMPARE(Phase::DayNumber(y, m, daysInMonth(y, m) + 1), next);
    }
}

void TestPhaseMath::roundTo40SignificantBits_data() {
  QTest::addColumn<long double>("value");
  QTest::addColumn<long double>("expected");
  const long double u40 = std::ldexp(1.0L, -40);  // half a 40-bit step at 1
  const long double u39 = std::ldexp(1.0L, -39);  // one 40-bit step at 1
  const long double u63 = std::ldexp(1.0L, -63);  // one 80-bit step at 1
  QTest::newRow("zero") << 0.0L << 0.0L;
  QTest::newRow("40 bits stay") << 1.0L + u39 << 1.0L + u39;
  QTest::newRow("just below the tie goes down") << 1.0L + u40 - u63 << 1.0L;
  QTest::newRow("just above the tie goes up") << 1.0L + u40 + u63 << 1.0L + u39;
  // Ties to even would give 1 here; the 40-bit rounding goes away from zero.
  QTest::newRow("tie goes away from zero") << 1.0L + u40 << 1.0L + u39;
  QTest::newRow("negative tie goes away from zero") << -(1.0L + u40) << -(1.0L + u39);
  QTest::newRow("tie to the even neighbour") << 1.0L + 3 * u40 << 1.0L + 2 * u39;
  QTest::newRow("carry into the next binade") << 2.0L - std::ldexp(1.0L, -41) << 2.0L;
  // 83000 has 17 integer bits: 23 fraction bits are kept.
  QTest::newRow("scaled like X") << 83000.0L + std::ldexp(1.0L, -24) << 83000.0L + std::ldexp(1.0L, -23);
}

void TestPhaseMath::roundTo40SignificantBits() {
  QFETCH(long double, value);
  QFETCH(long double, expected);
  const long double got = Phase::RoundTo40SignificantBits(value);
  QVERIFY2(got == expected, qPrintable(QString("got %1").arg(static_cast<double>(got), 0, 'g', 17)));
}

void TestPhaseMath::scaledPhase_data() {
  QTest::addColumn<int>("year");
  QTest::addColumn<int>("month");
  QTest::addColumn<int>("day");
  QTest::addColumn<int>("expected");
  // Values of the model itself, exact integers. Moon phases of January 2000 for
  // orientation (Meeus' tables): new moon 6 Jan, full moon 21 Jan.
  QTest::newRow("2000-01-06 new moon") << 2000 << 1 << 6 << 39;
  QTest::newRow("2000-01-14 first quarter") << 2000 << 1 << 14 << 5379;
  QTest::newRow("2000-01-21 full moon") << 2000 << 1 << 21 << 9880;
  QTest::newRow("2000-01-28 last quarter") << 2000 << 1 << 28 << 5140;
  QTest::newRow("2024-03-10") << 2024 << 3 << 10 << 202;
  QTest::newRow("2000-01-01") << 2000 << 1 << 1 << 3426;
  QTest::newRow("1700-01-01") << 1700 << 1 << 1 << 7399;
  QTest::newRow("2500-12-31") << 2500 << 12 << 31 << 6412;
  QTest::newRow("January day 32") << 2000 << 1 << 32 << 2431;
  QTest::newRow("2000-02-01") << 2000 << 2 << 1 << 2431;
  QTest::newRow("2000-02-29") << 2000 << 2 << 29 << 3467;
  QTest::newRow("2000-03-01") << 2000 << 3 << 1 << 2790;
  QTest::newRow("2016-05-21 top of the wave") << 2016 << 5 << 21 << 10000;
}

void TestPhaseMath::scaledPhase() {
  QFETCH(int, year);
  QFETCH(int, month);
  QFETCH(int, day);
  QFETCH(int, expected);
  QCOMPARE(Phase::ScaledPhase(date(year, month, day)), expected);
  const long double v = Phase::PhaseValue(date(year, month, day));
  QVERIFY(v >= 0 && v <= 1);
}

void TestPhaseMath::waxingAndWaning_data() {
  QTest::addColumn<int>("day");
  QTest::addColumn<bool>("waxing");
  // January 2000: first quarter on the 14th (waxing), last quarter on the 28th.
  QTest::newRow("14 January waxing") << 14 << true;
  QTest::newRow("28 January waning") << 28 << false;
}

void TestPhaseMath::waxingAndWaning() {
  QFETCH(int, day);
  QFETCH(bool, waxing);
  const int today = Phase::ScaledPhase(date(2000, 1, day));
  const int tomorrow = Phase::ScaledPhase(date(2000, 1, day + 1));
  QCOMPARE(today < tomorrow, waxing);
}

void TestPhaseMath::scalePhaseValueTiesToEven_data() {
  QTest::addColumn<long double>("value");
  QTest::addColumn<int>("expected");
  // Binary fractions whose product with 10000 is exact, so each is an exact
  // tie or clearly not one.
  QTest::newRow("1/32 is 312.5: down to even") << 0.03125L << 312;
  QTest::newRow("3/32 is 937.5: up to even") << 0.09375L << 938;
  QTest::newRow("1/16 is 625") << 0.0625L << 625;
  QTest::newRow("1/2^17 is 0.076") << std::ldexp(1.0L, -17) << 0;
  QTest::newRow("one") << 1.0L << 10000;
  QTest::newRow("zero") << 0.0L << 0;
}

void TestPhaseMath::scalePhaseValueTiesToEven() {
  QFETCH(long double, value);
  QFETCH(int, expected);
  QCOMPARE(Phase::ScalePhaseValue(value), expected);
}

void TestPhaseMath::matchesExactReferenceAllYears() {
  // Every date of the year list, 1700..2500. The implementation must equal the
  // exact working-precision reference bit for bit (X and V), and its ScaledPhase
  // must equal that of the exact real value (J + 4.867) / 29.53058 too. The
  // counts printed are figures, not limits, except where verified.
  int dates = 0, idealXDiffers = 0, unroundedOff = 0;
  for (int y = 1700; y <= 2500; ++y)
    for (int m = 1; m <= 12; ++m)
      for (int d = 1; d <= daysInMonth(y, m); ++d) {
        ++dates;
        const TPhaseDate pd = date(y, m, d);
        const std::int32_t J = Phase::DayNumber(y, m, d);
        const ReferencePhase working = referenceWorking(J);
        const ReferencePhase ideal = referenceIdeal(J);
        const long double v = Phase::PhaseValue(pd);
        const int scaled = Phase::ScaledPhase(pd);
        const QString where = QString("%1-%2-%3").arg(y).arg(m).arg(d);
        if (v != toLongDouble(working.V) || scaled != working.scaled)
          QFAIL(qPrintable("differs from the working-precision reference on " + where));
        if (scaled != ideal.scaled)
          QFAIL(qPrintable("differs from the exact-real reference on " + where));
        if (working.X.m != ideal.X.m || working.X.e != ideal.X.e) ++idealXDiffers;

        // The same without the 40-bit store of X: shows that the store matters.
        const long double X = (static_cast<long double>(J) + 4.867L) * (50000.0L / 1476529.0L);
        const long double plain = std::fabs((X - std::trunc(X)) * 2 - 1);
        if (static_cast<int>(std::nearbyint(plain * 10000)) != scaled) ++unroundedOff;
      }
  qInfo("%d dates; X differs between 80-bit and exact-real products: %d; "
        "ScaledPhase off without the 40-bit store: %d (1 in %d)",
        dates, idealXDiffers, unroundedOff, unroundedOff ? dates / unroundedOff : 0);
  QCOMPARE(dates, 292559);  // 801 years: 801 x 365 + 194 leap days
  QVERIFY(unroundedOff > 0);
}

QTEST_APPLESS_MAIN(TestPhaseMath)
#include "tst_phasemath.moc"
