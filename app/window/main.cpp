// orvana: the main window. It takes no arguments of its own (Qt's platform options
// apart) but --almanac, which also shows the Almanac window; --version and --help (-h)
// answer on stdout without opening a window, so that they work without a display. The
// settings file ovpref.ini is kept in the current directory; one program runs per user
// and folder (SingleInstance.h): a second start there brings the running window to the
// front and ends.
#include <QApplication>
#include <QDir>

#include <cstdio>
#include <cstring>

#include <SafeFile.h>
#include <ZoneService.h>

#include "Pictures.h"
#include "SingleInstance.h"
#include "StartupChecks.h"
#include "Translations.h"
#include "orvana4Unit.h"

namespace {

const char kHelp[] =
    "Usage: orvana [-h | --help | --version]\n"
    "\n"
    "Orvana shows the moon's phase, illuminated percentage and distance, the month's\n"
    "quarter dates and good fish days, and the rise, transit and set times of the moon\n"
    "and the sun for a place chosen on the world map, in a chosen time zone.\n"
    "\n"
    "Settings: ovpref.ini in the current directory, read at start and written only by\n"
    "SAVE SETTINGS. Closing the window saves nothing.\n"
    "\n"
    "One program runs per folder: started again in the same folder, orvana brings the\n"
    "running window to the front (--almanac: its Almanac) and ends.\n"
    "\n"
    "  --almanac  also show the Almanac window (the day's chart and table, the moon\n"
    "             calendar and the year's sky events; Ctrl+M in the window)\n";

}  // namespace

int main(int argc, char* argv[]) {
  // Output beyond the file size limit fails with EFBIG and is reported.
  Settings::IgnoreFileSizeSignal();
  // Before the first local time: a TZ that names a pipe would block it for ever, a
  // rule beyond -14 .. +14 h would show tomorrow as today (the window says so).
  Zones::GuardMachineZone();
  if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
    std::fputs("orvana " ORVANA_VERSION "\n", stdout);
    return Orvana::FinishStandardOutput();
  }
  if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
    std::fputs(kHelp, stdout);
    return Orvana::FinishStandardOutput();
  }
  // Without a display the toolkit would abort; say what is missing instead.
  if (Orvana::NoDisplayToConnectTo(Orvana::CurrentDisplayChoice(argc, argv))) {
    std::fprintf(stderr, "%s\n", Orvana::kNoDisplayMessage);
    return 1;
  }
  QApplication app(argc, argv);
  // The window's texts in the user's language (English for C, POSIX and English).
  Orvana::InstallTranslations(Orvana::MessagesLocale());
  bool almanac = false;
  for (const QString& a : QCoreApplication::arguments().mid(1))
    if (a == QLatin1String("--almanac")) almanac = true;
  // Before the settings are read: a second start in the folder touches nothing.
  Orvana::TSingleInstance instance(QDir::currentPath());
  if (instance.Claim(almanac ? Orvana::kAlmanacRequest : Orvana::kOpenRequest) ==
      Orvana::TSingleInstance::TClaim::Forwarded)
    return 0;
  // A later start while this one sets up (its message boxes run the event loop) is
  // answered once the window is shown.
  instance.Hold();
  // The first paint's pictures are decoded on a helper thread meanwhile.
  const Orvana::Pictures::TPictureReadAhead readAhead;
  Orvana::ApplyApplicationLook();
  TForm1 Form1;
  QObject::connect(&instance, &Orvana::TSingleInstance::Requested, &Form1,
                   [&Form1](const QByteArray& Request) {
                     // Both bring the main window to the front; --almanac also its
                     // Almanac window.
                     if (Request == Orvana::kOpenRequest || Request == Orvana::kAlmanacRequest)
                       Form1.OpenFromAnotherStart();
                     if (Request == Orvana::kAlmanacRequest) Form1.ShowAlmanac();
                   });
  Form1.ShowCentred();
  if (almanac) Form1.ShowAlmanac();
  instance.Release();
  return app.exec();
}
