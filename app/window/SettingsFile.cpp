#include "SettingsFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include <sys/stat.h>
#include <unistd.h>

namespace Orvana {

namespace {

Q_LOGGING_CATEGORY(lcSettingsFile, "orvana.settings")

QString systemReason(int Error) { return QString::fromLocal8Bit(std::strerror(Error)); }

QString kindOf(mode_t Mode) {
  if (S_ISDIR(Mode)) return QStringLiteral("a folder");
  if (S_ISFIFO(Mode)) return QStringLiteral("a named pipe");
  if (S_ISCHR(Mode) || S_ISBLK(Mode)) return QStringLiteral("a device");
  if (S_ISSOCK(Mode)) return QStringLiteral("a socket");
  return QStringLiteral("no regular file");
}

}  // namespace

TSaveTarget ResolveSaveTarget(const QString& Path) {
  const QByteArray native = QFile::encodeName(Path);
  struct stat link {};
  if (::lstat(native.constData(), &link) != 0) {
    if (errno == ENOENT) return {Path, {}};  // a new file
    return {{}, systemReason(errno)};
  }
  if (S_ISREG(link.st_mode)) return {Path, {}};
  if (!S_ISLNK(link.st_mode)) return {{}, QStringLiteral("it is %1").arg(kindOf(link.st_mode))};

  // A link: only one of the user's own, to a regular file of the user's own. For
  // root too, "own" means owned by root: root replacing another user's file through
  // a link that user planted is exactly what must not happen.
  const uid_t user = ::geteuid();
  if (link.st_uid != user) return {{}, QStringLiteral("it is a link of another user")};
  struct stat target {};
  if (::stat(native.constData(), &target) != 0) {
    if (errno == ENOENT) return {{}, QStringLiteral("it is a link to nothing")};
    return {{}, QStringLiteral("its link cannot be followed: %1").arg(systemReason(errno))};
  }
  if (!S_ISREG(target.st_mode)) return {{}, QStringLiteral("it is a link to %1").arg(kindOf(target.st_mode))};
  if (target.st_uid != user) return {{}, QStringLiteral("it is a link to a file of another user")};
  const QString resolved = QFileInfo(Path).canonicalFilePath();
  if (resolved.isEmpty()) return {{}, QStringLiteral("its link cannot be followed")};
  return {resolved, {}};
}

QString WriteSettingsFile(const QString& Path, const QByteArray& Bytes) {
  const TSaveTarget target = ResolveSaveTarget(Path);
  if (!target.Refusal.isEmpty()) return target.Refusal;
  QSaveFile file(target.Path);
  // Qt falls back to writing in place only where the temporary file cannot be
  // created for want of permission (the folder), and the file itself opens for writing.
  file.setDirectWriteFallback(true);
  if (!file.open(QIODevice::WriteOnly)) return file.errorString();
  // What was opened must still be a regular file (in place, the target itself): the
  // name was examined a moment before, and may have changed since.
  struct stat opened {};
  if (::fstat(file.handle(), &opened) != 0 || !S_ISREG(opened.st_mode)) {
    file.cancelWriting();
    file.commit();
    return QStringLiteral("it changed into %1 while being saved").arg(kindOf(opened.st_mode));
  }
  // write() only fills QSaveFile's buffer; a full disk or a size limit shows when it
  // is flushed. commit() renames even after a failed flush (Qt 6.4), which would put
  // a cut file in place of the old one: flush and check first.
  if (file.write(Bytes) != Bytes.size() || !file.flush()) {
    const QString reason = file.errorString();
    file.cancelWriting();
    file.commit();  // discards the temporary file; the old one stays (in place: cut)
    return reason.isEmpty() ? QStringLiteral("a short write") : reason;
  }
  if (!file.commit()) return file.errorString();
  return {};
}

bool TSaveFileWriter::WriteFile(const QString& Path, const QByteArray& Bytes) {
  const QString reason = WriteSettingsFile(Path, Bytes);
  if (reason.isEmpty()) return true;
  qCWarning(lcSettingsFile).noquote() << QStringLiteral("%1 not saved: %2").arg(Path, reason);
  return false;
}

QString SettingsFilePath(const QString& Directory) {
  return QDir(Directory).filePath(QString::fromUtf8(Settings::kSettingsFileName.data(),
                                                    qsizetype(Settings::kSettingsFileName.size())));
}

bool LoadSettings(Settings::TLineStore& Memospara, const QString& Path) {
  const QByteArray native = QFile::encodeName(Path);
  return Settings::LoadSettingsFile(Memospara,
                                    std::filesystem::path(native.toStdString()));
}

bool SaveSettings(const Settings::TLineStore& Memospara, const QString& Path,
                  ISettingsFileWriter& Writer) {
  const std::string bytes = Memospara.SaveToBytes();
  return Writer.WriteFile(Path, QByteArray(bytes.data(), qsizetype(bytes.size())));
}

}  // namespace Orvana
