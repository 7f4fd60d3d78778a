// Reading and writing ovpref.ini: the QSaveFile writer replaces the file only when
// every byte is written, so a save that cannot be completed leaves the old file
// whole; loading takes the lines of the file's bytes.
#include <QtTest>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <csignal>
#include <cstdio>
#include <unistd.h>

#include "SettingsFile.h"
#include "SettingsRules.h"
#include "TestFiles.h"
#include "WindowTestSupport.h"

namespace ui = WindowTest::ui;

using namespace Orvana;

namespace {

using TestFiles::readAll;
using TestFiles::writeAll;

/// A folder made read-only by a read-only bind mount over itself, for as long as the
/// object lives. (For root a read-only permission bit does not stop a write; a
/// read-only mount does.)
class TReadOnlyFolder {
public:
  explicit TReadOnlyFolder(const QString& Path) : m_path(Path) {
    m_mounted = run({QStringLiteral("--bind"), QStringLiteral("-o"), QStringLiteral("ro"), m_path, m_path});
  }
  ~TReadOnlyFolder() {
    if (m_mounted) QProcess::execute(QStringLiteral("umount"), {m_path});
  }
  bool Mounted() const { return m_mounted; }

private:
  bool run(const QStringList& Args) {
    QProcess p;
    p.start(QStringLiteral("mount"), Args);
    if (!p.waitForFinished(10000)) {
      p.kill();
      p.waitForFinished(1000);
      return false;
    }
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
  }
  QString m_path;
  bool m_mounted = false;
};

/// A uid that no account of this machine uses: "another user" for the link rule.
constexpr uid_t kOtherUser = 12345;

struct TNode {
  bool Exists = false;
  mode_t Type = 0;  // S_IFREG, S_IFLNK, ...
  QByteArray Bytes; // a regular file's content
};

TNode nodeAt(const QString& Path) {
  struct stat st {};
  if (::lstat(QFile::encodeName(Path).constData(), &st) != 0) return {};
  TNode n{true, mode_t(st.st_mode & S_IFMT), {}};
  if (S_ISREG(st.st_mode)) n.Bytes = readAll(Path);
  return n;
}

ino_t inodeOf(const QString& Path) {
  struct stat st {};
  return ::stat(QFile::encodeName(Path).constData(), &st) == 0 ? st.st_ino : 0;
}

/// Runs Body in a child process and returns its exit status (or -1 when it did not
/// exit by itself): for the rules that depend on who is writing, and on process limits.
template <typename F>
int inChild(F Body) {
  const pid_t pid = ::fork();
  if (pid == 0) ::_exit(Body());
  int status = 0;
  if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

}  // namespace

class TstSettingsFile : public QObject {
  Q_OBJECT

private slots:
  void initTestCase() {
    QLoggingCategory::setFilterRules(QStringLiteral("orvana.settings.warning=false"));
  }

  void firstStartSaysTheFileIsMissing_data() {
    QTest::addColumn<bool>("file");
    QTest::newRow("no ovpref.ini") << false;
    QTest::newRow("a file with the built-in lines") << true;
  }
  void firstStartSaysTheFileIsMissing() {
    // Without a file, stderr names the missing file and the built-in place, not the
    // built-in line 1 as a fault of the file; a file with that line is named as one.
    QFETCH(bool, file);
    QLoggingCategory::setFilterRules(QStringLiteral("orvana.settings.warning=true"));
    if (file) {
      QTest::ignoreMessage(QtWarningMsg,
                           QRegularExpression(QStringLiteral("^line 2 of ovpref.ini")));
    } else {
      QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(
                                             "^No settings file .*/ovpref.ini yet: the built-in "
                                             "place 30\u00B0N 0\u00B0W is shown; choose yours")));
      QTest::failOnWarning(QRegularExpression(QStringLiteral("line 2|ListLong1")));
    }
    auto w = WindowTest::openWindow(
        file ? std::optional<QByteArray>(WindowTest::settingsBytes(WindowTest::builtInLines()))
             : std::nullopt);
    QLoggingCategory::setFilterRules(QStringLiteral("orvana.settings.warning=false"));
    QCOMPARE(w->messages.Texts.size(), file ? 0 : 1);  // the load error box stays as it was
  }

  void writesANewFile() {
    QTemporaryDir dir;
    const QString path = SettingsFilePath(dir.path());
    QCOMPARE(QFileInfo(path).fileName(), QStringLiteral("ovpref.ini"));
    TSaveFileWriter writer;
    QVERIFY(writer.WriteFile(path, "59\r\n"));
    QCOMPARE(readAll(path), QByteArray("59\r\n"));
    QVERIFY(writer.WriteFile(path, "30\r\n199\r\n"));  // replaces, also when shorter or longer
    QCOMPARE(readAll(path), QByteArray("30\r\n199\r\n"));
    QVERIFY(writer.WriteFile(path, ""));
    QCOMPARE(readAll(path), QByteArray());
    // No temporary file is left beside it.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("ovpref.ini")});
  }

  void saveAndLoadTheLines() {
    QTemporaryDir dir;
    const QString path = SettingsFilePath(dir.path());
    TSaveFileWriter writer;
    Settings::TLineStore lines;  // the built-in lines
    QVERIFY(SaveSettings(lines, path, writer));
    // Line 1 "-18" is no index of the longitude list: saved as the 00°W (180) it shows.
    QList<QByteArray> shown = WindowTest::builtInLines();
    shown[1] = "180";
    QCOMPARE(readAll(path), WindowTest::settingsBytes(shown));
    Settings::TLineStore loaded(std::vector<std::string>{"x"});
    QVERIFY(LoadSettings(loaded, path));
    QCOMPARE(loaded, Settings::SavedLines(lines));
  }

  void loadFailuresKeepTheLines_data() {
    QTest::addColumn<QString>("what");
    QTest::newRow("missing") << "missing";
    QTest::newRow("a folder") << "folder";
  }
  void loadFailuresKeepTheLines() {
    QFETCH(QString, what);
    QTemporaryDir dir;
    const QString path = SettingsFilePath(dir.path());
    if (what == QStringLiteral("folder")) QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("ovpref.ini")));
    Settings::TLineStore lines;
    QVERIFY(!LoadSettings(lines, path));
    QCOMPARE(lines, Settings::TLineStore());
  }

  void writeFailures_data() {
    QTest::addColumn<QString>("what");
    QTest::newRow("folder is gone") << "gone";
    QTest::newRow("ovpref.ini is a folder") << "folder";
  }
  void writeFailures() {
    QFETCH(QString, what);
    QTemporaryDir dir;
    QString path = SettingsFilePath(dir.path());
    if (what == QStringLiteral("gone")) path = SettingsFilePath(dir.filePath(QStringLiteral("nowhere")));
    if (what == QStringLiteral("folder")) QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("ovpref.ini")));
    TSaveFileWriter writer;
    QVERIFY(!writer.WriteFile(path, "59\r\n"));
    if (what == QStringLiteral("folder")) QVERIFY(QFileInfo(path).isDir());
  }

  void readOnlyFolderKeepsTheOldFile() {
    if (::geteuid() != 0) QSKIP("a read-only bind mount needs root");
    QTemporaryDir dir;
    const QString path = SettingsFilePath(dir.path());
    const QByteArray old = WindowTest::settingsBytes(WindowTest::builtInLines());
    QVERIFY(writeAll(path, old));
    TReadOnlyFolder readOnly(dir.path());
    if (!readOnly.Mounted()) QSKIP("mount --bind -o ro is not permitted here");
    TSaveFileWriter writer;
    QVERIFY(!writer.WriteFile(path, "30\r\n199\r\n"));
    QCOMPARE(readAll(path), old);
  }

  // ovpref.ini as a link, or as something else than a regular file. Only a link of
  // the user's own to a regular file of the user's own is followed.
  void linksAndSpecialFiles_data() {
    QTest::addColumn<QString>("what");
    QTest::addColumn<bool>("saved");
    QTest::newRow("link to the user's own file") << "own" << true;
    QTest::newRow("link to a link to the user's own file") << "own twice" << true;
    QTest::newRow("link to another user's file") << "other's file" << false;
    QTest::newRow("another user's link to the user's file") << "other's link" << false;
    QTest::newRow("link to a named pipe") << "fifo" << false;
    QTest::newRow("link to a character device") << "device" << false;
    QTest::newRow("link to a folder") << "folder" << false;
    QTest::newRow("dangling link") << "dangling" << false;
    QTest::newRow("ovpref.ini a named pipe") << "fifo itself" << false;
    QTest::newRow("ovpref.ini a character device") << "device itself" << false;
  }
  void linksAndSpecialFiles() {
    QFETCH(QString, what);
    QFETCH(bool, saved);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = SettingsFilePath(dir.path());
    const QString target = dir.filePath(QStringLiteral("elsewhere"));
    const QByteArray targetNative = QFile::encodeName(target);
    const QByteArray old("59\r\n");
    const bool onLink = !what.endsWith(QStringLiteral("itself"));
    const QString node = onLink ? target : path;
    const QByteArray nodeNative = QFile::encodeName(node);
    if (what.startsWith(QStringLiteral("own")) || what.startsWith(QStringLiteral("other's")))
      QVERIFY(writeAll(target, old));
    if (what == QStringLiteral("other's file") && ::chown(targetNative.constData(), kOtherUser, kOtherUser) != 0)
      QSKIP("giving a file to another user needs root");
    if (what.startsWith(QStringLiteral("fifo"))) QCOMPARE(::mkfifo(nodeNative.constData(), 0600), 0);
    if (what.startsWith(QStringLiteral("device")) &&
        ::mknod(nodeNative.constData(), S_IFCHR | 0666, makedev(1, 3)) != 0)  // the null device's numbers
      QSKIP("making a device node needs root");
    if (what == QStringLiteral("folder")) QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("elsewhere")));
    if (onLink) {
      if (what == QStringLiteral("own twice")) {
        QVERIFY(QFile::link(target, dir.filePath(QStringLiteral("middle"))));
        QVERIFY(QFile::link(dir.filePath(QStringLiteral("middle")), path));
      } else {
        QVERIFY(QFile::link(target, path));
      }
    }
    if (what == QStringLiteral("other's link") &&
        ::lchown(QFile::encodeName(path).constData(), kOtherUser, kOtherUser) != 0)
      QSKIP("giving a link to another user needs root");
    const TNode before = nodeAt(node);
    const QStringList entries = QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);

    const QString reason = WriteSettingsFile(path, "30\r\n199\r\n");
    QCOMPARE(reason.isEmpty(), saved);
    // ovpref.ini stays a link where it was one; nothing else is created.
    if (onLink) QCOMPARE(nodeAt(path).Type, mode_t(S_IFLNK));
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System), entries);
    const TNode after = nodeAt(node);
    if (saved) {
      QCOMPARE(after.Type, mode_t(S_IFREG));
      QCOMPARE(after.Bytes, QByteArray("30\r\n199\r\n"));
    } else {
      QCOMPARE(after.Exists, before.Exists);
      QCOMPARE(after.Type, before.Type);
      QCOMPARE(after.Bytes, before.Bytes);
    }
  }

  void windowRefusesALinkToADevice() {
    const QByteArray old = WindowTest::settingsBytes(WindowTest::builtInLines());
    auto w = WindowTest::openWindow(old);
    const QString path = SettingsFilePath(w->dir.path());
    const QString device = w->dir.filePath(QStringLiteral("device"));
    if (::mknod(QFile::encodeName(device).constData(), S_IFCHR | 0666, makedev(1, 3)) != 0)
      QSKIP("making a device node needs root");
    QVERIFY(QFile::remove(path));
    QVERIFY(QFile::link(device, path));
    TSaveFileWriter writer;
    // The reason is on standard error.
    QLoggingCategory::setFilterRules(QStringLiteral("orvana.settings.warning=true"));
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("ovpref.ini not saved: it is a link to a device$")));
    const bool written = SaveSettings(Orvana::TForm1TestAccess::Memospara(*w->form), path, writer);
    QLoggingCategory::setFilterRules(QStringLiteral("orvana.settings.warning=false"));
    QVERIFY(!written);
    QCOMPARE(nodeAt(device).Type, mode_t(S_IFCHR));
    // The window's own writer: the specified message.
    ui::buttonClick(ui::saveknapp(*w->form));
    QCOMPARE(w->messages.Texts, QStringList{QStringLiteral("An error occurred during saving settings")});
    QCOMPARE(nodeAt(device).Type, mode_t(S_IFCHR));
  }

  // A folder that allows no new file (so no temporary file beside ovpref.ini) around
  // a writable ovpref.ini: the file is written in place; a write cut by a size limit
  // fails and leaves the old bytes (it never cuts the file before the new content is
  // written whole). The writer runs in a child as a user who may write the file but
  // not the folder.
  void folderWithoutWriteAccess_data() {
    QTest::addColumn<QString>("what");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("limit");  // RLIMIT_FSIZE in bytes, -1 none
    QTest::addColumn<bool>("saved");
    QTest::addColumn<bool>("inPlace");  // the same file (inode) afterwards
    const QByteArray longer = QByteArray("30\r\n199\r\n").repeated(20);
    const QByteArray shorter("30\r\n199\r\n");
    QTest::newRow("writable folder: replaced whole") << "writable" << longer << -1 << true << false;
    QTest::newRow("writable folder, size limit 0") << "writable" << longer << 0 << false << true;
    QTest::newRow("closed folder: written in place") << "closed" << longer << -1 << true << true;
    QTest::newRow("closed folder: shorter content in place")
        << "closed" << shorter << -1 << true << true;
    QTest::newRow("closed folder, write cut by a size limit")
        << "closed" << longer << 64 << false << true;
    QTest::newRow("closed folder, size limit 0") << "closed" << longer << 0 << false << true;
    QTest::newRow("closed folder, size limit 0, shorter")
        << "closed" << shorter << 0 << false << true;
    QTest::newRow("closed folder, limit inside the old file")
        << "closed" << longer << 20 << false << true;
  }
  void folderWithoutWriteAccess() {
    QFETCH(QString, what);
    QFETCH(QByteArray, bytes);
    QFETCH(int, limit);
    QFETCH(bool, saved);
    QFETCH(bool, inPlace);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = SettingsFilePath(dir.path());
    const QByteArray old = WindowTest::settingsBytes(WindowTest::builtInLines());
    QVERIFY(writeAll(path, old));
    const bool root = ::geteuid() == 0;
    const QByteArray dirNative = QFile::encodeName(dir.path());
    const QByteArray fileNative = QFile::encodeName(path);
    if (root) {
      // The writer is another user: the file is that user's, the folder root's (and
      // open to pass through).
      QCOMPARE(::chmod(dirNative.constData(), 0755), 0);
      QCOMPARE(::chown(fileNative.constData(), kOtherUser, kOtherUser), 0);
      if (what == QStringLiteral("writable")) QCOMPARE(::chown(dirNative.constData(), kOtherUser, kOtherUser), 0);
    } else if (what != QStringLiteral("writable")) {
      QCOMPARE(::chmod(dirNative.constData(), 0555), 0);
    }
    const ino_t inodeBefore = inodeOf(path);
    const int status = inChild([&] {
      if (limit >= 0) {
        std::signal(SIGXFSZ, SIG_IGN);  // a write beyond the limit fails with EFBIG instead
        const rlimit l{rlim_t(limit), rlim_t(limit)};
        if (::setrlimit(RLIMIT_FSIZE, &l) != 0) return 3;
      }
      if (root && (::setgid(kOtherUser) != 0 || ::setuid(kOtherUser) != 0)) return 4;
      const QString reason = WriteSettingsFile(path, bytes);
      if (!reason.isEmpty() && saved) std::fprintf(stderr, "child: %s\n", qPrintable(reason));
      return reason.isEmpty() ? 0 : 1;
    });
    ::chmod(dirNative.constData(), 0700);
    QCOMPARE(status, saved ? 0 : 1);
    QCOMPARE(inodeOf(path) == inodeBefore, inPlace);
    QCOMPARE(readAll(path), saved ? bytes : old);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("ovpref.ini")});
  }

  void shortFileKeepsTheOptionSaved() {
    auto w = WindowTest::openWindow("30\r\n199\r\n1\r\n");
    ui::Checkfiske(*w->form)->setChecked(true);  // "Show Good Fish Days": line 5
    ui::buttonClick(ui::saveknapp(*w->form));
    QCOMPARE(w->messages.Texts.last(), QStringLiteral("Settings saved"));
    Settings::TLineStore saved;
    saved.LoadFromBytes(w->fileBytes().toStdString());
    QCOMPARE(saved.Line(Settings::kLineFishDays), std::string("1"));
    QCOMPARE(saved.Line(0), std::string("30"));
    // The next start shows the option ticked.
    auto again = WindowTest::openWindow(w->fileBytes());
    QVERIFY(ui::Checkfiske(*again->form)->isChecked());
  }

  void windowReportsAFailedSave() {
    if (::geteuid() != 0) QSKIP("a read-only bind mount needs root");
    const QByteArray old = WindowTest::settingsBytes(WindowTest::builtInLines());
    auto w = WindowTest::openWindow(old);
    ui::Checkfiske(*w->form)->setChecked(true);
    {
      TReadOnlyFolder readOnly(w->dir.path());
      if (!readOnly.Mounted()) QSKIP("mount --bind -o ro is not permitted here");
      ui::buttonClick(ui::saveknapp(*w->form));
      QCOMPARE(w->messages.Texts, QStringList{QStringLiteral("An error occurred during saving settings")});
      QCOMPARE(w->fileBytes(), old);
    }
    // Writable again: the same lines are saved.
    ui::buttonClick(ui::saveknapp(*w->form));
    QCOMPARE(w->messages.Texts.last(), QStringLiteral("Settings saved"));
    QCOMPARE(w->fileBytes(), QByteArray::fromStdString(ui::Memospara(*w->form).SaveToBytes()));
  }
};

QTEST_MAIN(TstSettingsFile)
#include "tst_settingsfile.moc"
