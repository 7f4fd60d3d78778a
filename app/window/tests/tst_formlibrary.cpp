#include <QtTest>
class TstFormLibrary : public QObject { Q_OBJECT private slots: void placeholder() {} };
QTEST_MAIN(TstFormLibrary)
#include "tst_formlibrary.moc"
