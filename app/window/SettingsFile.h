#pragma once
// Reading and writing ovpref.ini for the window. The bytes and the line rules are
// the settings library's (LineStore.h); this adds the file operations.
//
// Saving goes through QSaveFile: the new content is written to a temporary file
// beside ovpref.ini and renamed over it only when every byte is written, so a save
// that fails or is interrupted leaves the old file whole instead of truncated.
#include "LineStore.h"

#include <QByteArray>
#include <QString>

namespace Orvana {

class ISettingsFileWriter {
public:
  virtual ~ISettingsFileWriter() = default;
  /// Creates or replaces the file Path with Bytes; false when it cannot be done
  /// (the file is then as it was before).
  virtual bool WriteFile(const QString& Path, const QByteArray& Bytes) = 0;
};

/// The real writer (QSaveFile).
class TSaveFileWriter final : public ISettingsFileWriter {
public:
  bool WriteFile(const QString& Path, const QByteArray& Bytes) override;
};

/// The settings file in Directory.
QString SettingsFilePath(const QString& Directory);

/// Load: the store takes the file's lines; false (store unchanged) when it cannot be
/// read.
bool LoadSettings(Settings::TLineStore& Memospara, const QString& Path);
/// Save: every line followed by CR LF, through Writer.
bool SaveSettings(const Settings::TLineStore& Memospara, const QString& Path,
                  ISettingsFileWriter& Writer);

}  // namespace Orvana
