// Replacing a file (SafeFile.h): no temporary file is left beside the target by a
// failed write or by SIGINT, SIGTERM or SIGHUP at any moment it has a name, with
// and without unnamed temporary files; what a kill -9 left is removed by the next
// replacement when it is the user's own, older than a minute and of the pattern; a
// file root replaces keeps its owner, group and mode.
#include <QtTest>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utime.h>
#include <csignal>

#include "SafeFile.h"
#include "TestFiles.h"

namespace {

using TestFiles::readAll;
using TestFiles::writeAll;

QStringList entries(const QString& Folder) {
  return QDir(Folder).entryList(
      QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

/// The signal a child raises at the hook (0: none).
int g_signal = 0;
void raiseAtHook() {
  if (g_signal != 0) ::raise(g_signal);
}

/// Runs Body in a child process; its wait status.
template <typename F>
int inChild(F Body) {
  const pid_t pid = ::fork();
  if (pid == 0) ::_exit(Body());
  int status = 0;
  if (pid < 0 || ::waitpid(pid, &status, 0) != pid) return -1;
  return status;
}

constexpr uid_t kOtherUser = 12345;
constexpr gid_t kOtherGroup = 23456;

}  // namespace

class TstSafeFile : public QObject {
  Q_OBJECT

private slots:
  void nothingLeftBehind_data() {
    QTest::addColumn<bool>("unnamed");  // O_TMPFILE allowed
    QTest::addColumn<int>("signal");
    QTest::addColumn<int>("limit");  // RLIMIT_FSIZE in bytes, -1 none
    for (const bool unnamed : {true, false}) {
      const char* how = unnamed ? "unnamed temporary" : "named temporary";
      QTest::addRow("%s, SIGTERM", how) << unnamed << SIGTERM << -1;
      QTest::addRow("%s, SIGINT", how) << unnamed << SIGINT << -1;
      QTest::addRow("%s, SIGHUP", how) << unnamed << SIGHUP << -1;
      QTest::addRow("%s, size limit 0", how) << unnamed << 0 << 0;
      QTest::addRow("%s, size limit 100", how) << unnamed << 0 << 100;
      QTest::addRow("%s, no fault", how) << unnamed << 0 << -1;
    }
  }
  void nothingLeftBehind() {
    QFETCH(bool, unnamed);
    QFETCH(int, signal);
    QFETCH(int, limit);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("f.csv"));
    const QByteArray old("the old content\n");
    QVERIFY(writeAll(path, old));
    const QByteArray bytes = QByteArray("a,b,c\n").repeated(1000);
    const int status = inChild([&] {
      Settings::Testing::NoUnnamedTemporary = !unnamed;
      g_signal = signal;
      Settings::Testing::AfterTemporaryName = raiseAtHook;
      if (limit >= 0) {
        Settings::IgnoreFileSizeSignal();
        const rlimit l{rlim_t(limit), rlim_t(limit)};
        if (::setrlimit(RLIMIT_FSIZE, &l) != 0) return 5;
      }
      const Settings::TReplaceResult r =
          Settings::ReplaceFile(QFile::encodeName(path).toStdString(), bytes.toStdString());
      return r.Ok() ? 0 : 1;
    });
    if (signal != 0) {
      QVERIFY2(WIFSIGNALED(status) && WTERMSIG(status) == signal,
               qPrintable(QString::number(status)));
    } else {
      QVERIFY(WIFEXITED(status));
      QCOMPARE(WEXITSTATUS(status), limit >= 0 ? 1 : 0);
    }
    QCOMPARE(readAll(path), signal != 0 || limit >= 0 ? old : bytes);
    QCOMPARE(entries(dir.path()), QStringList{QStringLiteral("f.csv")});
  }

  // Written piece by piece: the file holds every piece once Commit returns, and before
  // it (or when the replacement is dropped without it) the old content is whole and no
  // temporary file is left; a refused path is refused before anything is made.
  void piecewise_data() {
    QTest::addColumn<bool>("unnamed");
    QTest::addColumn<bool>("commit");
    for (const bool unnamed : {true, false})
      for (const bool commit : {true, false})
        QTest::addRow("%s temporary, %s", unnamed ? "unnamed" : "named",
                      commit ? "committed" : "dropped")
            << unnamed << commit;
  }
  void piecewise() {
    QFETCH(bool, unnamed);
    QFETCH(bool, commit);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("f.csv"));
    const QByteArray old("the old content\n");
    QVERIFY(writeAll(path, old));
    Settings::Testing::NoUnnamedTemporary = !unnamed;
    QByteArray all;
    {
      Settings::TFileReplacement r(QFile::encodeName(path).toStdString());
      QVERIFY(r.Status().Ok());
      for (int i = 0; i < 300; ++i) {
        const QByteArray piece = QByteArray::number(i).repeated(i + 1) + "\n";
        all += piece;
        QVERIFY(r.Write(piece.toStdString()));
      }
      QCOMPARE(readAll(path), old);
      if (commit) QVERIFY(r.Commit().Ok());
    }
    Settings::Testing::NoUnnamedTemporary = false;
    QCOMPARE(readAll(path), commit ? all : old);
    QCOMPARE(entries(dir.path()), QStringList{QStringLiteral("f.csv")});
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    Settings::TFileReplacement refused(QFile::encodeName(dir.filePath("folder")).toStdString());
    QVERIFY(refused.Status().Refused);
    QVERIFY(!refused.Write("x"));
    QVERIFY(refused.Commit().Refused);
    QCOMPARE(entries(dir.path()), (QStringList{QStringLiteral("f.csv"), QStringLiteral("folder")}));
  }

  // What a kill -9 left beside the target: the next replacement removes the user's
  // own regular files of the pattern older than a minute, and nothing else.
  void leftOversOfAKill_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("age");  // seconds
    QTest::addColumn<bool>("link");
    QTest::addColumn<bool>("removed");
    QTest::newRow("pattern, two minutes old") << ".f.csv.Ab12Cd" << 120 << false << true;
    QTest::newRow("pattern, a day old") << ".f.csv.zzzzzz" << 86400 << false << true;
    QTest::newRow("pattern, ten seconds old (at work)") << ".f.csv.Ab12Cd" << 10 << false << false;
    QTest::newRow("pattern of another file") << ".g.csv.Ab12Cd" << 120 << false << false;
    QTest::newRow("five letters") << ".f.csv.Ab12C" << 120 << false << false;
    QTest::newRow("seven letters") << ".f.csv.Ab12Cde" << 120 << false << false;
    QTest::newRow("no dot in front") << "f.csv.Ab12Cd" << 120 << false << false;
    QTest::newRow("a sign in the letters") << ".f.csv.Ab-2Cd" << 120 << false << false;
    QTest::newRow("a link of the pattern") << ".f.csv.Ab12Cd" << 120 << true << false;
  }
  void leftOversOfAKill() {
    QFETCH(QString, name);
    QFETCH(int, age);
    QFETCH(bool, link);
    QFETCH(bool, removed);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("f.csv"));
    const QString stray = dir.filePath(name);
    QVERIFY(writeAll(path, "old\n"));
    if (link) {
      QVERIFY(writeAll(dir.filePath(QStringLiteral("elsewhere")), "x"));
      QVERIFY(QFile::link(QStringLiteral("elsewhere"), stray));
    } else {
      QVERIFY(writeAll(stray, "left\n"));
    }
    const time_t then = ::time(nullptr) - age;
    const timespec times[2] = {{then, 0}, {then, 0}};
    QCOMPARE(
        ::utimensat(AT_FDCWD, QFile::encodeName(stray).constData(), times, AT_SYMLINK_NOFOLLOW), 0);
    QVERIFY(Settings::ReplaceFile(QFile::encodeName(path).toStdString(), "new\n").Ok());
    QCOMPARE(readAll(path), QByteArray("new\n"));
    QCOMPARE(QFileInfo::exists(stray) || QFileInfo(stray).isSymLink(), !removed);
  }

  // Root replacing another user's file: owner, group and mode stay the file's own.
  void rootKeepsOwnerGroupAndMode_data() {
    QTest::addColumn<bool>("unnamed");
    QTest::addColumn<int>("mode");
    QTest::newRow("unnamed temporary, 0640") << true << 0640;
    QTest::newRow("named temporary, 0640") << false << 0640;
    QTest::newRow("unnamed temporary, 0604") << true << 0604;
    QTest::newRow("named temporary, 0444") << false << 0444;
  }
  void rootKeepsOwnerGroupAndMode() {
    if (::geteuid() != 0) QSKIP("needs root: only root gives a file to another user");
    QFETCH(bool, unnamed);
    QFETCH(int, mode);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("export.ics"));
    const QByteArray native = QFile::encodeName(path);
    QVERIFY(writeAll(path, "old\n"));
    QCOMPARE(::chown(native.constData(), kOtherUser, kOtherGroup), 0);
    QCOMPARE(::chmod(native.constData(), mode_t(mode)), 0);
    Settings::Testing::NoUnnamedTemporary = !unnamed;
    const Settings::TReplaceResult r = Settings::ReplaceFile(native.toStdString(), "new\n");
    Settings::Testing::NoUnnamedTemporary = false;
    QVERIFY2(r.Ok(), r.Error.c_str());
    struct stat st {};
    QCOMPARE(::stat(native.constData(), &st), 0);
    QCOMPARE(readAll(path), QByteArray("new\n"));
    QCOMPARE(st.st_uid, kOtherUser);
    QCOMPARE(st.st_gid, kOtherGroup);
    QCOMPARE(int(st.st_mode & 07777), mode);
  }
};

QTEST_GUILESS_MAIN(TstSafeFile)
#include "tst_safefile.moc"
