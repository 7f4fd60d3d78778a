#include "SettingsFile.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <filesystem>

namespace Orvana {

bool TSaveFileWriter::WriteFile(const QString& Path, const QByteArray& Bytes) {
  QSaveFile file(Path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  // write() only fills QSaveFile's buffer; a full disk or a size limit shows when it
  // is flushed. commit() renames even after a failed flush (Qt 6.4), which would put
  // a cut file in place of the old one: flush and check first.
  if (file.write(Bytes) != Bytes.size() || !file.flush()) {
    file.cancelWriting();
    file.commit();  // discards the temporary file; the old one stays
    return false;
  }
  return file.commit();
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
