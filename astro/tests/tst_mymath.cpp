// Inverse trigonometry in radians: the quotient forms and their quadrant rules.
#include <QtTest>

#include <cmath>

#include "MyMath.h"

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
  void arcCosIsComplement();
};

void TestMyMath::tan_data() {
  QTest::addColumn<double>("x");
  QTest::newRow("zero") << 0.0;
  QTest::newRow("pi/4") << double(kPi / 4);
  QTest::newRow("-1.2") << -1.2;
  QTest::newRow("3") << 3.0;
}

void TestMyMath::tan() {
  QFETCH(double, x);
  const Real X = x;
  QVERIFY(std::fabs(MyMath::Tan(X) - std::sin(X) / std::cos(X)) == 0);
  QVERIFY(std::fabs(MyMath::Tan(X) - std::tan(X)) < 1e-17L * (1 + std::fabs(std::tan(X))));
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

void TestMyMath::arcCosIsComplement() {
  QCOMPARE(MyMath::ArcCos(1), Real(0));
  QVERIFY(std::fabs(MyMath::ArcCos(-1) - kPi) < kTol);
  for (Real x : {-0.9L, -0.3L, 0.0L, 0.2L, 0.7L, 0.99L}) {
    QCOMPARE(MyMath::ArcCos(x), kPi / 2 - MyMath::ArcSin(x));
    QVERIFY(std::fabs(MyMath::ArcCos(x) - std::acos(x)) < kTol);
  }
}

QTEST_APPLESS_MAIN(TestMyMath)
#include "tst_mymath.moc"
