// Draws the window offscreen into a PNG, for looking at the layout with a given
// font: window_snapshot OUT.png FAMILY SETTINGS_DIR [YYYY-MM-DD]. Not a test.
#include <QApplication>
#include <QDate>
#include <QPixmap>

#include "DateCore.h"
#include "orvana4Unit.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  if (argc < 4) return 2;
  Orvana::ApplyApplicationLook(QString::fromLocal8Bit(argv[2]));
  const QDate day = argc > 4 ? QDate::fromString(QString::fromLatin1(argv[4]), Qt::ISODate)
                             : QDate(2026, 12, 20);
  DateCore::FixedClock clock(DateCore::EncodeDate(day.year(), day.month(), day.day()) + 0.5);
  Orvana::TRecordingMessageBox messages;
  Orvana::TRecordingTray tray;
  Orvana::TForm1Services services;
  services.Clock = &clock;
  services.Messages = &messages;
  services.Tray = &tray;
  services.SettingsDirectory = QString::fromLocal8Bit(argv[3]);
  TForm1 form(services);
  form.show();
  form.Timer4Timer();
  for (int i = 0; i < 40 && form.Timer1->Enabled(); ++i) form.Timer1Timer();
  form.mapMouseMove(198, 31);
  app.processEvents();
  return form.grab().save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
