#include <QtTest>
class tst_VelCal : public QObject { Q_OBJECT
private slots:
  void placeholder() {}
};
QTEST_MAIN(tst_VelCal)
#include "tst_VelCal.moc"
