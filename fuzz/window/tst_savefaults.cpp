// Saving the settings when the file system refuses: after every failed save
// ovpref.ini holds exactly its old bytes and the user saw "An error occurred during
// saving settings"; after a save killed at any moment it holds the old or the new
// bytes, never a mix, never nothing.
#include <QtTest>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <csignal>

#include "SettingsFile.h"
#include "TestFiles.h"
#include "WindowTestSupport.h"

namespace ui = WindowTest::ui;

namespace {

const QString kSaveError = QStringLiteral("An error occurred during saving settings");
const QString kSaved = QStringLiteral("Settings saved");

using TestFiles::readAll;
using TestFiles::writeAll;

bool run(const QString& Program, const QStringList& Args) {
  QProcess p;
  p.start(Program, Args);
  if (!p.waitForFinished(10000)) {
    p.kill();
    p.waitForFinished(1000);
    return false;
  }
  return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

/// A mount over a folder for as long as the object lives: a read-only bind mount of
/// the folder itself (for root a permission bit does not stop a write, a read-only
/// mount does), or a small tmpfs. Needs root and a system that lets it mount.
class TMount {
public:
  TMount(const QString& Path, const QStringList& MountArgs) : m_path(Path) {
    m_mounted = ::geteuid() == 0 && run(QStringLiteral("mount"), MountArgs + QStringList{m_path});
  }
  ~TMount() {
    if (m_mounted) run(QStringLiteral("umount"), {m_path});
  }
  bool Mounted() const { return m_mounted; }

private:
  QString m_path;
  bool m_mounted = false;
};

/// Fills the file system of Folder to the last byte.
void fillUp(const QString& Folder) {
  QFile filler(QDir(Folder).filePath(QStringLiteral("filler")));
  if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return;
  const QByteArray block(4096, 'x');
  while (filler.write(block) == block.size()) {
  }
  while (filler.write("x", 1) == 1) {
  }
}

/// Every write beyond Bytes bytes fails (EFBIG) for as long as the object lives: an
/// injected failure in the middle of writing the real file.
class TFileSizeLimit {
public:
  explicit TFileSizeLimit(rlim_t Bytes) {
    ::getrlimit(RLIMIT_FSIZE, &m_old);
    m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);  // the write fails instead of the process
    rlimit l = m_old;
    l.rlim_cur = Bytes;
    m_set = ::setrlimit(RLIMIT_FSIZE, &l) == 0;
  }
  ~TFileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &m_old);
    std::signal(SIGXFSZ, m_oldHandler);
  }
  bool Set() const { return m_set; }

private:
  rlimit m_old{};
  void (*m_oldHandler)(int) = nullptr;
  bool m_set = false;
};

/// The window of WindowTest::openWindow with its settings file in Folder.
std::unique_ptr<WindowTest::TWindow> openWindowIn(const QString& Folder, const std::optional<QByteArray>& Bytes) {
  WindowTest::TWindowOptions o;
  o.Folder = Folder;
  return WindowTest::openWindow(Bytes, o);
}

/// The lines of the two saves the killed process alternates between: different
/// lengths, so a mix or a cut shows, and long enough that a save takes a while.
Settings::TLineStore savedStore(int Which) {
  std::vector<std::string> lines{"30", "199", "1", "13", "0", "1", "0", "33", "7", "1", "0", "0"};
  if (Which == 1) lines = {"100", "250", "-5", "7", "1", "0", "0.5", "2", "98", "0", "1", "1"};
  for (int i = 0; i < (Which == 0 ? 4000 : 2500); ++i)
    lines.push_back((Which == 0 ? "extra line a " : "extra line bb ") + std::to_string(i));
  return Settings::TLineStore(lines);
}

QByteArray savedBytes(int Which) { return QByteArray::fromStdString(savedStore(Which).SaveToBytes()); }

/// The child process: saves the two contents in turn with the real writer until it
/// is killed. Announces itself with one line on stdout once it runs.
int saveLoop(const QString& Folder) {
  const Settings::TLineStore stores[2] = {savedStore(0), savedStore(1)};
  Orvana::TSaveFileWriter writer;
  const QString path = Orvana::SettingsFilePath(Folder);
  std::fputs("saving\n", stdout);
  std::fflush(stdout);
  for (unsigned n = 0;; ++n)
    if (!Orvana::SaveSettings(stores[n % 2], path, writer)) return 3;
}

/// A uid and gid that no account of this machine uses.
constexpr uid_t kOtherUser = 12345;

/// The child process of sizeLimitedSave: the window as the program creates it,
/// started from Folder's ovpref.ini; then the file size limit (SIGXFSZ as the window
/// leaves it), for root the switch to the file's owner, one change and SAVE SETTINGS.
/// Prints the message boxes' texts, one a line.
int saveUnderLimit(const QString& Folder, rlim_t Limit) {
  WindowTest::TWindowOptions o;
  o.Folder = Folder;
  auto w = WindowTest::openWindow(std::nullopt, o);
  TForm1& f = *w->form;
  w->messages.Texts.clear();
  ui::Checkfiske(f)->click();
  const rlimit l{Limit, Limit};
  if (::setrlimit(RLIMIT_FSIZE, &l) != 0) return 5;
  if (::geteuid() == 0 && (::setgid(kOtherUser) != 0 || ::setuid(kOtherUser) != 0)) return 4;
  ui::buttonClick(ui::saveknapp(f));
  for (const QString& t : w->messages.Texts) std::printf("%s\n", qPrintable(t));
  std::fflush(stdout);
  return 0;
}

}  // namespace

class TstSaveFaults : public QObject {
  Q_OBJECT

private slots:
  void aFailedSaveKeepsTheOldFile_data();
  void aFailedSaveKeepsTheOldFile();
  void aKilledSaveLeavesOldOrNew();
  void sizeLimitedSave_data();
  void sizeLimitedSave();
};

// SAVE SETTINGS under a file size limit in a child process: the window is not killed
// by SIGXFSZ, shows the error box, and ovpref.ini keeps its old bytes, written in
// place (a folder that allows no new file) or through a temporary file, with nothing
// left beside it.
void TstSaveFaults::sizeLimitedSave_data() {
  QTest::addColumn<bool>("closedFolder");
  QTest::addColumn<int>("limit");
  QTest::newRow("folder refuses new files, ulimit -f 0") << true << 0;
  QTest::newRow("folder refuses new files, limit of 8 bytes") << true << 8;
  QTest::newRow("writable folder, ulimit -f 0") << false << 0;
  QTest::newRow("writable folder, limit of 8 bytes") << false << 8;
}

void TstSaveFaults::sizeLimitedSave() {
  QFETCH(bool, closedFolder);
  QFETCH(int, limit);
  QTemporaryDir dir;
  const QString path = Orvana::SettingsFilePath(dir.path());
  const QByteArray old(
      "30\r\n199\r\n1\r\n13\r\n0\r\n0\r\n10\r\n33\r\n7\r\n1\r\n0\r\n0\r\n1\r\n2\r\n");
  QCOMPARE(old.size(), 48);
  QVERIFY(writeAll(path, old));
  const QByteArray folder = QFile::encodeName(dir.path());
  const QByteArray file = QFile::encodeName(path);
  // Root is no user a folder's mode stops: the child saves as the file's owner,
  // a user who may write the file, and the folder only when it is theirs.
  if (::geteuid() == 0) {
    QCOMPARE(::chown(file.constData(), kOtherUser, kOtherUser), 0);
    QCOMPARE(::chmod(folder.constData(), 0755), 0);
    if (!closedFolder) QCOMPARE(::chown(folder.constData(), kOtherUser, kOtherUser), 0);
  } else if (closedFolder) {
    QCOMPARE(::chmod(folder.constData(), 0555), 0);
  }
  QProcess child;
  child.start(QCoreApplication::applicationFilePath(),
              {QStringLiteral("--save-limited"), dir.path(), QString::number(limit)});
  QVERIFY(child.waitForFinished(30000));
  ::chmod(folder.constData(), 0700);
  QCOMPARE(child.exitStatus(), QProcess::NormalExit);  // not killed by SIGXFSZ
  QCOMPARE(child.exitCode(), 0);
  QCOMPARE(QString::fromLocal8Bit(child.readAllStandardOutput()).trimmed(), kSaveError);
  QCOMPARE(readAll(path), old);
  QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
           QStringList{QStringLiteral("ovpref.ini")});
}

void TstSaveFaults::aFailedSaveKeepsTheOldFile_data() {
  QTest::addColumn<QString>("fault");
  QTest::newRow("read-only folder (bind mount)") << "read-only";
  QTest::newRow("full file system (tmpfs)") << "full";
  QTest::newRow("write fails after 8 bytes (file size limit)") << "size-limit";
  QTest::newRow("ovpref.ini is a folder") << "folder";
  QTest::newRow("folder removed") << "removed";
}

void TstSaveFaults::aFailedSaveKeepsTheOldFile() {
  QFETCH(QString, fault);
  const QByteArray old = WindowTest::settingsBytes(WindowTest::builtInLines());
  QTemporaryDir mountPoint;  // the tmpfs goes over a folder of its own
  std::unique_ptr<WindowTest::TWindow> w;
  std::unique_ptr<TMount> mount;
  if (fault == "full") {
    mount = std::make_unique<TMount>(mountPoint.path(), QStringList{"-t", "tmpfs", "-o", "size=64k", "tmpfs"});
    if (!mount->Mounted()) QSKIP("no tmpfs can be mounted here (needs root)");
  }
  const std::optional<QByteArray> file = fault == "folder" ? std::nullopt : std::optional<QByteArray>(old);
  w = fault == "full" ? openWindowIn(mountPoint.path(), file) : WindowTest::openWindow(file);
  TForm1& f = *w->form;
  const QString path = ui::SettingsPath(f);
  QCOMPARE(readAll(path), file ? old : QByteArray("<unreadable>"));
  if (fault == "folder") {
    QVERIFY(QDir(w->dir.path()).mkdir(QStringLiteral("ovpref.ini")));
  }
  w->messages.Texts.clear();
  ui::Checkfiske(f)->click();  // something to save
  ui::moveOnMap(f, 200, 40);
  ui::clickOnMap(f);
  const QByteArray wanted = QByteArray::fromStdString(ui::Memospara(f).SaveToBytes());

  const auto save = [&] { ui::buttonClick(ui::saveknapp(f)); };
  {
    std::unique_ptr<TMount> readOnly;
    // The fault comes after start-up: the file was read, now it cannot be written.
    std::unique_ptr<TFileSizeLimit> limit;
    if (fault == "read-only") {
      readOnly = std::make_unique<TMount>(w->dir.path(), QStringList{"--bind", "-o", "ro", w->dir.path()});
      if (!readOnly->Mounted()) QSKIP("mount --bind -o ro is not permitted here (needs root)");
    }
    if (fault == "full") fillUp(mountPoint.path());
    if (fault == "size-limit") {
      limit = std::make_unique<TFileSizeLimit>(8);
      QVERIFY(limit->Set());
    }
    QString moved;
    if (fault == "removed") {
      moved = w->dir.path() + QStringLiteral("-away");
      QVERIFY(QDir().rename(w->dir.path(), moved));
    }
    save();
    limit.reset();
    QCOMPARE(w->messages.Texts, QStringList{kSaveError});
    if (fault == "folder") {
      QVERIFY(QFileInfo(path).isDir());
    } else if (fault == "removed") {
      QVERIFY(!QFileInfo::exists(path));
      QVERIFY(QDir().rename(moved, w->dir.path()));
      QCOMPARE(readAll(path), old);
    } else {
      QCOMPARE(readAll(path), old);
    }
    // Nothing else is left behind beside the file.
    QStringList left = QDir(QFileInfo(path).path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    left.removeAll(QStringLiteral("filler"));
    QCOMPARE(left, QStringList{QStringLiteral("ovpref.ini")});
    if (fault == "full") QFile::remove(QDir(mountPoint.path()).filePath(QStringLiteral("filler")));
  }
  // The fault gone, the same lines are saved (the line store was not touched).
  if (fault == "folder") QVERIFY(QDir(w->dir.path()).rmdir(QStringLiteral("ovpref.ini")));
  QCOMPARE(QByteArray::fromStdString(ui::Memospara(f).SaveToBytes()), wanted);
  save();
  QCOMPARE(w->messages.Texts.last(), kSaved);
  QCOMPARE(readAll(path), wanted);
}

void TstSaveFaults::aKilledSaveLeavesOldOrNew() {
  QTemporaryDir dir;
  const QString path = Orvana::SettingsFilePath(dir.path());
  const QByteArray a = savedBytes(0), b = savedBytes(1);
  QVERIFY(writeAll(path, a));
  int onA = 0, onB = 0;
  QSet<QString> strays;
  auto* rng = QRandomGenerator::global();
  for (int round = 0; round < 60; ++round) {
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--save-loop"), dir.path()});
    QVERIFY(child.waitForStarted(10000));
    QVERIFY(child.waitForReadyRead(10000));
    // Kill -9 at a random moment within the next few saves.
    QThread::usleep(rng->bounded(200, 20000));
    child.kill();
    QVERIFY(child.waitForFinished(10000));
    QCOMPARE(child.exitStatus(), QProcess::CrashExit);  // killed, not failed
    const QByteArray now = readAll(path);
    QVERIFY2(now == a || now == b, qPrintable(QStringLiteral("round %1: %2 bytes").arg(round).arg(now.size())));
    ++(now == a ? onA : onB);
    for (const QString& e : QDir(dir.path()).entryList(QDir::Files))
      if (e != QStringLiteral("ovpref.ini")) strays.insert(e);
  }
  // A kill between the temporary file's creation and its rename leaves that file
  // behind (a name beside ovpref.ini, never ovpref.ini itself).
  qInfo("60 kills: %d left the first content, %d the second; %d temporary files left behind",
        onA, onB, int(strays.size()));
  QVERIFY(onA > 0 && onB > 0);  // the kills did fall between saves of both kinds
}

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "--save-limited") == 0) {
    QApplication app(argc, argv);
    return saveUnderLimit(QString::fromLocal8Bit(argv[2]),
                          rlim_t(std::strtoul(argv[3], nullptr, 10)));
  }
  if (argc == 3 && std::strcmp(argv[1], "--save-loop") == 0) {
    QCoreApplication app(argc, argv);
    return saveLoop(QString::fromLocal8Bit(argv[2]));
  }
  QApplication app(argc, argv);
  TstSaveFaults t;
  QTEST_SET_MAIN_SOURCE_PATH
  return QTest::qExec(&t, argc, argv);
}

#include "tst_savefaults.moc"
