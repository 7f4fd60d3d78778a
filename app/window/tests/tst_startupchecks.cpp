// Before the window is created: no display means one line and exit 1, -h is help,
// and text that cannot be written to standard output is a failure.
#include <QtTest>

#include <QProcess>
#include <QProcessEnvironment>

#include "StartupChecks.h"

using Orvana::TDisplayChoice;

// The checks go from the inside out: first the decision itself, fed with plain strings, then the
// reading of -platform from an argument list, and last the built program, judged by its exit code
// and its two outputs. The first two leave the process environment unchanged.
class TstStartupChecks : public QObject {
  Q_OBJECT

private slots:
  void noDisplay_data() {
    QTest::addColumn<QString>("argument");  // -platform
    QTest::addColumn<QString>("qpa");       // QT_QPA_PLATFORM
    QTest::addColumn<QString>("display");   // DISPLAY
    QTest::addColumn<QString>("wayland");   // WAYLAND_DISPLAY
    QTest::addColumn<bool>("none");
    // Display 987 is one no test starts a server on.
    QTest::newRow("X11 by default, DISPLAY unset") << "" << "" << "" << "" << true;
    QTest::newRow("X11 by default, no server there") << "" << "" << ":987" << "" << true;
    QTest::newRow("X11 chosen, DISPLAY unset") << "" << "xcb" << "" << "" << true;
    QTest::newRow("X11 with options, DISPLAY unset") << "" << "xcb:nomitshm" << "" << "" << true;
    // The argument outranks QT_QPA_PLATFORM: xcb is what counts, and with DISPLAY empty there is
    // nothing to connect to.
    QTest::newRow("-platform xcb over offscreen") << "xcb" << "offscreen" << "" << "" << true;
    QTest::newRow("offscreen") << "" << "offscreen" << "" << "" << false;
    QTest::newRow("-platform offscreen") << "offscreen" << "" << "" << "" << false;
    QTest::newRow("wayland chosen") << "" << "wayland" << "" << "" << false;
    // One entry of the list that does not need X11 is enough for the answer false, although
    // DISPLAY is empty.
    QTest::newRow("a list with wayland") << "" << "wayland;xcb" << "" << "" << false;
    QTest::newRow("a Wayland session") << "" << "" << "" << "wayland-0" << false;
    // WAYLAND_DISPLAY helps only while the platform is left open; with xcb named, the empty
    // DISPLAY decides.
    QTest::newRow("X11 chosen in a Wayland session") << "" << "xcb" << "" << "wayland-0" << true;
  }
  void noDisplay() {
    QFETCH(QString, argument);
    QFETCH(QString, qpa);
    QFETCH(QString, display);
    QFETCH(QString, wayland);
    QFETCH(bool, none);
    // The values are filled in by position, so their order must follow the fields of
    // TDisplayChoice: argument, QT_QPA_PLATFORM, DISPLAY, WAYLAND_DISPLAY.
    const TDisplayChoice c{argument.toStdString(), qpa.toStdString(), display.toStdString(), wayland.toStdString()};
    QCOMPARE(Orvana::NoDisplayToConnectTo(c), none);
  }

  void platformArgument_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("platform");
    QTest::newRow("none") << QStringList{} << "";
    QTest::newRow("-platform NAME") << QStringList{"-platform", "offscreen"} << "offscreen";
    QTest::newRow("-platform=NAME") << QStringList{"-platform=vnc"} << "vnc";
    // No value follows the option, so the answer is empty and the reader must not look beyond the
    // last argument.
    QTest::newRow("-platform last") << QStringList{"-platform"} << "";
  }
  void platformArgument() {
    QFETCH(QStringList, args);
    QFETCH(QString, platform);
    // Element 0 stands for the program's name, as in a real argv.
    std::vector<QByteArray> storage{"orvana"};
    for (const QString& a : args) storage.push_back(a.toUtf8());
    std::vector<char*> argv;
    argv.reserve(storage.size());
    // The pointers lead into storage, which is complete by now and must not change while argv is
    // in use. No null pointer ends the list; the count is its limit.
    for (QByteArray& b : storage) argv.push_back(b.data());
    QCOMPARE(QString::fromStdString(Orvana::CurrentDisplayChoice(int(argv.size()), argv.data()).PlatformArgument),
             platform);
  }

  // The program itself, without any display.
  void programRuns_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("out");  // the start of standard output
    QTest::addColumn<QString>("err");
    QTest::newRow("no display") << QStringList{} << 1 << ""
                                << "no display: start orvana from a desktop session or set DISPLAY\n";
    QTest::newRow("-h") << QStringList{"-h"} << 0 << "Usage: orvana [-h | --help | --version]\n" << "";
    QTest::newRow("--help") << QStringList{"--help"} << 0 << "Usage: orvana [-h | --help | --version]\n" << "";
    QTest::newRow("--version") << QStringList{"--version"} << 0 << "orvana " << "";
  }
  void programRuns() {
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, out);
    QFETCH(QString, err);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // With these three gone the child has neither a display nor a chosen platform, whatever
    // desktop the tests are started from.
    for (const char* name : {"DISPLAY", "QT_QPA_PLATFORM", "WAYLAND_DISPLAY"}) env.remove(QLatin1String(name));
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(ORVANA_PROGRAM), args);
    QVERIFY(p.waitForFinished(20000));
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), exitCode);
    const QString got = QString::fromUtf8(p.readAllStandardOutput());
    // Only the start is compared, as more help text or a version number may follow. An empty
    // expectation therefore accepts any output.
    QVERIFY2(got.left(out.size()) == out, qPrintable(got));
    // Standard error is compared whole, so a stray warning fails the row too.
    QCOMPARE(QString::fromUtf8(p.readAllStandardError()), err);
  }
};

// No application object is created; the process is awaited with a blocking call that needs no
// event loop.
QTEST_APPLESS_MAIN(TstStartupChecks)
#include "tst_startupchecks.moc"
