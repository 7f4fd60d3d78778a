// Reading and writing ovpref.ini: the QSaveFile writer replaces the file only when
// every byte is written, so a save that cannot be completed leaves the old file
// whole; loading takes the lines of the file's bytes.
#include <QtTest>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QLoggingCategory>
#include <QTemporaryDir>

#include <unistd.h>

#include "SettingsFile.h"
#include "WindowTestSupport.h"

namespace ui = WindowTest::ui;

using namespace Orvana;

namespace {

QByteArray readAll(const QString& Path) {
  QFile f(Path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

bool writeAll(const QString& Path, const QByteArray& Bytes) {
  QFile f(Path);
  return f.open(QIODevice::WriteOnly) && f.write(Bytes) == Bytes.size();
}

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

}  // namespace

class TstSettingsFile : public QObject {
  Q_OBJECT

private slots:
  void initTestCase() {
    QLoggingCategory::setFilterRules(QStringLiteral("orvana.settings.warning=false"));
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
    QCOMPARE(readAll(path), WindowTest::settingsBytes(WindowTest::builtInLines()));
    Settings::TLineStore loaded(std::vector<std::string>{"x"});
    QVERIFY(LoadSettings(loaded, path));
    QCOMPARE(loaded, lines);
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
