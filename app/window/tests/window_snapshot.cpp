// Draws the window offscreen into a PNG, for looking at the layout with a given
// font: window_snapshot OUT.png FAMILY SETTINGS_DIR [YYYY-MM-DD]. Not a test.
#include <QApplication>
#include <QDate>
#include <QPixmap>

#include "DateCore.h"
#include "FormLibrary.h"
#include "MessageBoxes.h"
#include "TrayInterface.h"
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
  // The start-up tick, the animation to its end and the pointer over the map, as
  // the timers and the map send them.
  auto* timer1 = form.findChild<Orvana::TFormTimer*>(QStringLiteral("Timer1"));
  emit form.findChild<Orvana::TFormTimer*>(QStringLiteral("Timer4"))->Timer();
  for (int i = 0; i < 40 && timer1->Enabled(); ++i) emit timer1->Timer();
  emit form.findChild<Orvana::TFormImage*>(QStringLiteral("map"))->MouseMove(198, 31);
  app.processEvents();
  return form.grab().save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
