#pragma once
// Whole-file reads and writes for the tests that look at what a save left on disk.
#include <QByteArray>
#include <QFile>
#include <QString>

namespace TestFiles {

/// The file's bytes, or "<unreadable>" when it cannot be opened.
inline QByteArray readAll(const QString& Path) {
  QFile f(Path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

/// Replaces the file's content with Bytes; false when that failed.
inline bool writeAll(const QString& Path, const QByteArray& Bytes) {
  QFile f(Path);
  return f.open(QIODevice::WriteOnly) && f.write(Bytes) == Bytes.size();
}

}  // namespace TestFiles
