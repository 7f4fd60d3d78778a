#include <QtTest>
class tst_CustomGrid : public QObject { Q_OBJECT
private slots:
  void placeholder() {}
};
QTEST_MAIN(tst_CustomGrid)
#include "tst_CustomGrid.moc"
