// One program per folder: the socket's name, the hand-over of a later start's
// request, a crashed program's socket taken over, no runtime folder, and the
// program itself started twice in one folder.
#include <QtTest>

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

#include "SingleInstance.h"

using Orvana::TSingleInstance;
using TClaim = Orvana::TSingleInstance::TClaim;

namespace {

// A socket file nobody listens on, as a killed program leaves it.
bool makeStaleSocket(const QString& Path) {
  // Binding gives the socket its file and nothing here calls listen, so once the descriptor is
  // closed the file stays behind and a connection to it is refused.
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  if (fd < 0) return false;
  sockaddr_un address{};
  // The address was zeroed above, and the length check below turns away a path that would fill
  // sun_path, so the copied bytes are followed by at least one zero that ends the path.
  address.sun_family = AF_UNIX;
  const QByteArray p = QFile::encodeName(Path);
  if (size_t(p.size()) >= sizeof(address.sun_path)) return false;
  std::memcpy(address.sun_path, p.constData(), size_t(p.size()));
  // bind is what creates the file. It fails if the path exists already or its folder is missing,
  // and the caller then gets false.
  const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
  ::close(fd);
  // Closing a Unix socket does not delete its file; the existence check confirms that the stale
  // file really is there for the test.
  return bound && QFileInfo::exists(Path);
}

}  // namespace

// Several TSingleInstance objects in one process play the successive starts of the program, and
// the last test runs the real program. Claim is expected to answer First for the start that
// listens, Forwarded for one that hands its request over, and Alone where there is no runtime
// folder. The tests use temporary folders, so sockets of a program running on the desktop are not
// involved.
class TstSingleInstance : public QObject {
  Q_OBJECT

private slots:
  // The columns first and second are names below a temporary home folder; same says whether both
  // must lead to one socket.
  void socketPath_data() {
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<bool>("same");
    QTest::newRow("one folder") << "a"
                                << "a" << true;
    QTest::newRow("the folder through a dot") << "a"
                                              << "a/." << true;
    QTest::newRow("two folders") << "a"
                                 << "b" << false;
  }
  void socketPath() {
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(bool, same);
    QTemporaryDir runtime, home;
    // Both folders exist before their socket names are asked for, so the rows compare real
    // folders.
    QDir(home.path()).mkpath(QStringLiteral("a"));
    QDir(home.path()).mkpath(QStringLiteral("b"));
    const QString p1 = TSingleInstance::SocketPath(home.filePath(first), runtime.path());
    const QString p2 = TSingleInstance::SocketPath(home.filePath(second), runtime.path());
    QVERIFY(p1.startsWith(runtime.path() + QStringLiteral("/orvana-")));
    QVERIFY(p1.endsWith(QStringLiteral(".socket")));
    QCOMPARE(p1 == p2, same);
    // Without a runtime folder the result is empty instead of a bare file name, which would land
    // in the current folder.
    QVERIFY(TSingleInstance::SocketPath(home.path(), QString()).isEmpty());
  }

  void laterStartHandsOver_data() {
    QTest::addColumn<QByteArray>("request");
    QTest::newRow("open") << QByteArray(Orvana::kOpenRequest);
    QTest::newRow("almanac") << QByteArray(Orvana::kAlmanacRequest);
  }
  void laterStartHandsOver() {
    QFETCH(QByteArray, request);
    QTemporaryDir runtime, folder;
    TSingleInstance first(folder.path(), runtime.path());
    QCOMPARE(first.Claim(Orvana::kOpenRequest), TClaim::First);
    // The spy has to be connected before the second start claims, or a request delivered early
    // would go uncounted.
    QSignalSpy spy(&first, &TSingleInstance::Requested);
    TSingleInstance second(folder.path(), runtime.path());
    QCOMPARE(second.Claim(request), TClaim::Forwarded);
    // wait reports only signals that arrive after it is called. If the request was emitted before
    // that, wait times out with false and the count decides.
    QVERIFY(spy.wait(5000) || spy.count() == 1);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toByteArray(), request);
  }

  // A later start while the first is still setting up (its start-up message box runs
  // the event loop before the window listens) is kept and answered once released.
  void requestsHeldUntilReleased() {
    QTemporaryDir runtime, folder;
    TSingleInstance first(folder.path(), runtime.path());
    QCOMPARE(first.Claim(Orvana::kOpenRequest), TClaim::First);
    // Hold comes after the claim: the socket already accepts later starts, which are told
    // Forwarded, while their requests wait in the first instance.
    first.Hold();
    QSignalSpy spy(&first, &TSingleInstance::Requested);
    TSingleInstance second(folder.path(), runtime.path());
    QCOMPARE(second.Claim(Orvana::kAlmanacRequest), TClaim::Forwarded);
    TSingleInstance third(folder.path(), runtime.path());
    QCOMPARE(third.Claim(Orvana::kOpenRequest), TClaim::Forwarded);
    QVERIFY(!spy.wait(500));  // the event loop ran: both read, neither emitted
    QCOMPARE(spy.count(), 0);
    first.Release();
    // No event loop runs between Release and this count, so Release itself must emit the kept
    // requests before it returns, in the order of their arrival: the almanac first, then open.
    QCOMPARE(spy.count(), 2);
    QCOMPARE(spy.at(0).at(0).toByteArray(), QByteArray(Orvana::kAlmanacRequest));
    QCOMPARE(spy.at(1).at(0).toByteArray(), QByteArray(Orvana::kOpenRequest));
    // Released: a later request comes straight through.
    TSingleInstance fourth(folder.path(), runtime.path());
    QCOMPARE(fourth.Claim(Orvana::kOpenRequest), TClaim::Forwarded);
    // The two kept requests are counted already, so the fourth start's brings the count to 3.
    QVERIFY(spy.wait(5000) || spy.count() == 3);
    QCOMPARE(spy.count(), 3);
  }

  void otherFolderRunsToo() {
    QTemporaryDir runtime, a, b;
    TSingleInstance first(a.path(), runtime.path());
    QCOMPARE(first.Claim(Orvana::kOpenRequest), TClaim::First);
    // Both starts share the runtime folder, so only the socket's name, derived from the program's
    // folder, keeps them apart.
    TSingleInstance second(b.path(), runtime.path());
    QCOMPARE(second.Claim(Orvana::kOpenRequest), TClaim::First);
  }

  void crashedProgramsSocketTakenOver() {
    QTemporaryDir runtime, folder;
    // The path is computed from the same two folders as the claim below uses, so the dead file
    // lies exactly where that start wants its own socket.
    const QString path = TSingleInstance::SocketPath(folder.path(), runtime.path());
    QVERIFY(makeStaleSocket(path));
    TSingleInstance start(folder.path(), runtime.path());
    QCOMPARE(start.Claim(Orvana::kOpenRequest), TClaim::First);
    // And it is a live socket now: the next start hands over.
    TSingleInstance next(folder.path(), runtime.path());
    QCOMPARE(next.Claim(Orvana::kOpenRequest), TClaim::Forwarded);
  }

  void noRuntimeFolder_data() {
    QTest::addColumn<bool>("unset");
    QTest::newRow("XDG_RUNTIME_DIR unset") << true;
    QTest::newRow("XDG_RUNTIME_DIR no folder") << false;
  }
  void noRuntimeFolder() {
    QFETCH(bool, unset);
    QTemporaryDir folder;
    // The variable belongs to the whole test process, so it is kept here and put back further
    // down.
    const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
    if (unset)
      qunsetenv("XDG_RUNTIME_DIR");
    else
      qputenv("XDG_RUNTIME_DIR", folder.filePath(QStringLiteral("missing")).toUtf8());
    // Without a second argument the runtime folder comes from the environment, which is why the
    // variable has to be changed before these two are built.
    TSingleInstance a(folder.path()), b(folder.path());
    const TClaim ca = a.Claim(Orvana::kOpenRequest), cb = b.Claim(Orvana::kOpenRequest);
    // Put back before the comparisons, because a failing QCOMPARE leaves the function at once and
    // later tests would run with the changed variable.
    qputenv("XDG_RUNTIME_DIR", saved);
    QCOMPARE(ca, TClaim::Alone);
    // Both share a folder, yet neither learns of the other: with no place for a socket each start
    // simply runs.
    QCOMPARE(cb, TClaim::Alone);
  }

  // The program: a second start in the folder ends at once with 0, the settings file
  // untouched, and the first runs on; a start in another folder runs beside it.
  void programStartedTwice() {
    QTemporaryDir runtime, folder, other;
    QFile settings(folder.filePath(QStringLiteral("ovpref.ini")));
    // Twelve lines with CR LF ends. The bytes are compared as a whole at the end, so even a
    // rewrite with other line ends would show.
    const QByteArray bytes = "59\r\n-18\r\n1\r\n12\r\n0\r\n0\r\n0\r\n00\r\n00\r\n0\r\n0\r\n0\r\n";
    QVERIFY(settings.open(QIODevice::WriteOnly));
    settings.write(bytes);
    settings.close();
    const QDateTime modified = QFileInfo(settings).lastModified();

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    // The working directory is what tells the program its folder; the environment gives it the
    // private runtime folder and a platform that needs no display.
    auto start = [&](QProcess& p, const QString& Dir, const QStringList& Args = {}) {
      p.setProcessEnvironment(env);
      p.setWorkingDirectory(Dir);
      p.start(QStringLiteral(ORVANA_PROGRAM), Args);
      return p.waitForStarted(5000);
    };
    QProcess first;
    QVERIFY(start(first, folder.path()));
    const QString socket = TSingleInstance::SocketPath(folder.path(), runtime.path());
    // The socket file is the sign that the first program has made its claim. A second one started
    // earlier could become the first itself.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(socket), 20000);

    for (const QStringList& args : {QStringList{}, QStringList{QStringLiteral("--almanac")}}) {
      QProcess second;
      QVERIFY(start(second, folder.path(), args));
      QVERIFY(second.waitForFinished(20000));
      QCOMPARE(second.exitStatus(), QProcess::NormalExit);
      QCOMPARE(second.exitCode(), 0);
      QCOMPARE(QString::fromUtf8(second.readAllStandardError()), QString());
    }
    QCOMPARE(first.state(), QProcess::Running);

    QProcess beside;
    QVERIFY(start(beside, other.path()));
    // A time-out is the wanted result here: after two seconds the program in the other folder is
    // still running.
    QVERIFY(!beside.waitForFinished(2000));
    beside.terminate();
    QVERIFY(beside.waitForFinished(10000));

    first.terminate();
    QVERIFY(first.waitForFinished(10000));
    // Read after the programs have ended, so that a write on the way out would be noticed as well.
    QVERIFY(settings.open(QIODevice::ReadOnly));
    QCOMPARE(settings.readAll(), bytes);
    // A new QFileInfo asks the file system again, where a kept one could answer from its cache.
    QCOMPARE(QFileInfo(settings).lastModified(), modified);
  }
};

// Sockets and spy.wait need an event loop but no window, so a QCoreApplication is enough and the
// test runs without a display.
QTEST_GUILESS_MAIN(TstSingleInstance)
#include "tst_singleinstance.moc"
