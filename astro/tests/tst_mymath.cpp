// Inverse trigonometry in radians: the quotient forms and their quadrant rules.
#include <QtTest>

#include <cmath>

#include "MyMath.h"

Q_DECLARE_METATYPE(Real)

namespace {
constexpr Real kPi = 3.141592653589793238462643383279502884L;
// The quotient forms lose a few units of the last place against the C library's
// exact functions; 1e-17 rad is well above that and far below any figure shown.
constexpr Real kTol = 1e-17L;
}  // namespace

class TestMyMath : public QObject {
  Q_OBJECT

private slots:
  void tan_data();
  void tan();
  void arcTan2_data();
  void arcTan2();
  void arcSin_data();
  void arcSin();
  void arcCos_data();
  void arcCos();
};

void TestMyMath::tan_data() {
  QTest::addColumn<Real>("x");
  QTest::addColumn<Real>("expected");
  // Exact values of the tangent at the angles of the unit triangle, and a negative
  // angle beyond -pi/2 (the period is pi).
  QTest::newRow("zero") << Real(0) << Real(0);
  QTest::newRow("pi/4") << kPi / 4 << Real(1);
  QTest::newRow("pi/3") << kPi / 3 << std::sqrt(Real(3));
  QTest::newRow("-pi/6") << -kPi / 6 << -1 / std::sqrt(Real(3));
  QTest::newRow("-5pi/6 (period pi)") << -5 * kPi / 6 << 1 / std::sqrt(Real(3));
  QTest::newRow("3 rad (tanl)") << Real(3) << std::tan(Real(3));
}

void TestMyMath::tan() {
  QFETCH(Real, x);
  QFETCH(Real, expected);
  const Real t = MyMath::Tan(x);
  QVERIFY2(std::fabs(t - expected) < kTol * (1 + std::fabs(expected)),
           qPrintable(QString::number(double(t - expected))));
}

void TestMyMath::arcTan2_data() {
  QTest::addColumn<double>("y");
  QTest::addColumn<double>("x");
  QTest::addColumn<double>("expectedOverPi");
  // arctan(y/x), plus pi when x < 0: the range is (-pi/2, 3pi/2).
  QTest::newRow("first quadrant") << 1.0 << 1.0 << 0.25;
  QTest::newRow("second quadrant") << 1.0 << -1.0 << 0.75;
  QTest::newRow("third quadrant is 5pi/4, not -3pi/4") << -1.0 << -1.0 << 1.25;
  QTest::newRow("fourth quadrant stays negative") << -1.0 << 1.0 << -0.25;
  QTest::newRow("negative x axis") << 0.0 << -1.0 << 1.0;
  QTest::newRow("x = 0, y > 0: limit") << 1.0 << 0.0 << 0.5;
  QTest::newRow("x = 0, y < 0: limit") << -1.0 << 0.0 << -0.5;
  QTest::newRow("origin") << 0.0 << 0.0 << 0.0;
}

void TestMyMath::arcTan2() {
  QFETCH(double, y);
  QFETCH(double, x);
  QFETCH(double, expectedOverPi);
  const Real r = MyMath::ArcTan2(y, x);
  QVERIFY2(std::fabs(r - expectedOverPi * kPi) < kTol, qPrintable(QString::number(double(r))));
}

void TestMyMath::arcSin_data() {
  QTest::addColumn<double>("x");
  QTest::addColumn<double>("expected");
  QTest::newRow("zero") << 0.0 << 0.0;
  QTest::newRow("half") << 0.5 << double(kPi / 6);
  QTest::newRow("-half") << -0.5 << double(-kPi / 6);
  // The quotient divides by zero at +-1; the limits are returned instead.
  QTest::newRow("+1 limit") << 1.0 << double(kPi / 2);
  QTest::newRow("-1 limit") << -1.0 << double(-kPi / 2);
}

void TestMyMath::arcSin() {
  QFETCH(double, x);
  QFETCH(double, expected);
  QVERIFY(std::fabs(MyMath::ArcSin(x) - Real(expected)) < 1e-16L);  // expected is a double
  if (std::fabs(x) < 1)
    QVERIFY(std::fabs(MyMath::ArcSin(x) - std::asin(Real(x))) < kTol);
}

void TestMyMath::arcCos_data() {
  QTest::addColumn<Real>("x");
  QTest::addColumn<Real>("expected");
  // The exact values at the ends and the thirds, then the C library's acosl between.
  QTest::newRow("1") << Real(1) << Real(0);
  QTest::newRow("half") << Real(0.5) << kPi / 3;
  QTest::newRow("zero") << Real(0) << kPi / 2;
  QTest::newRow("-half") << Real(-0.5) << 2 * kPi / 3;
  QTest::newRow("-1") << Real(-1) << kPi;
  for (Real x : {-0.9L, -0.3L, 0.2L, 0.7L, 0.99L})
    QTest::addRow("%.2f (acosl)", double(x)) << x << std::acos(x);
}

void TestMyMath::arcCos() {
  QFETCH(Real, x);
  QFETCH(Real, expected);
  const Real r = MyMath::ArcCos(x);
  QVERIFY2(std::fabs(r - expected) < kTol, qPrintable(QString::number(double(r - expected))));
}

QTEST_APPLESS_MAIN(TestMyMath)
#include "tst_mymath.moc"
