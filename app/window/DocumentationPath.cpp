#include "DocumentationPath.h"

#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

namespace Orvana {

QStringList BuiltInReadmePlaces() {
  QStringList places;
#ifdef ORVANA_INSTALLED_README
  places << QStringLiteral(ORVANA_INSTALLED_README);
#endif
#ifdef ORVANA_SOURCE_README
  places << QStringLiteral(ORVANA_SOURCE_README);
#endif
  return places;
}

bool IsUsableDocument(const QString& Path) {
  struct stat st {};
  if (Path.isEmpty() || ::stat(QFile::encodeName(Path).constData(), &st) != 0) return false;
  return S_ISREG(st.st_mode) && (st.st_uid == 0 || st.st_uid == ::geteuid());
}

QString FirstUsableReadme(const QStringList& Places) {
  for (const QString& p : Places)
    if (IsUsableDocument(p)) return QFileInfo(p).absoluteFilePath();
  return {};
}

QUrl HomePageUrl() {
  const QString readme = FirstUsableReadme(BuiltInReadmePlaces());
  return readme.isEmpty() ? QUrl() : QUrl::fromLocalFile(readme);
}

}  // namespace Orvana
