#pragma once
// Where the window's README link leads. The places are fixed when the program is
// built, never worked out from where the program file lies when it runs: a
// program in a folder that others can write to must not open what they put beside it.
#include <QString>
#include <QStringList>
#include <QUrl>

namespace Orvana {

/// The README's places, in the order they are tried: the installation's
/// documentation folder (from the install prefix of the build), then the source
/// tree's README (a run from the build tree).
QStringList BuiltInReadmePlaces();

/// The first of Places that is a regular file (a link to one counts) owned by root
/// or by the user running the program; empty when none is. A folder, a pipe or a
/// device there is passed over, and so is another user's file.
QString FirstUsableReadme(const QStringList& Places);

/// True when Path is such a file now.
bool IsUsableDocument(const QString& Path);

/// The home page: the first usable README of BuiltInReadmePlaces(); an empty URL
/// (the link opens nothing) when there is none.
QUrl HomePageUrl();

}  // namespace Orvana
