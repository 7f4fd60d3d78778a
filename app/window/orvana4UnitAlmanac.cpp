// The Almanac window's routes from the main window (the ALMANAC picture button,
// Ctrl+M, the tray's "Almanac…", ShowAlmanac for `orvana --almanac`), what it is given to follow
// the window, and the way back: a day chosen there selected here. Its size and tab go to settings
// line 16 when it closes; SAVE SETTINGS writes them with the other lines.
#include <QAction>
#include <QKeySequence>
#include <QShortcut>
#include <QTimer>

#include "AlmanacLine.h"
#include "AlmanacWindow.h"
#include "DateLists.h"
#include "ZoneRule.h"
#include "orvana4UnitPrivate.h"

namespace Orvana {

void TForm1::createAlmanacRoutes() {
  // The picture button, drawn and lit like the others: normal picture, highlight,
  // hit area (the keyboard's and a screen reader's button, Accessibility.cpp).
  const QString text = tr("ALMANAC");
  const QRect normal = Form1Geometry(QStringLiteral("almanacimg"));
  d->almanacimg =
      makePicture(this, "almanacimg",
                  ButtonPicture(QStringLiteral("almanacimg"), normal.width(), normal.height(), text,
                                false, QStringLiteral("ALMANAC")));
  d->almanacimg2 =
      makePicture(this, "almanacimg2",
                  ButtonPicture(QStringLiteral("almanacimg2"), normal.width(), normal.height(),
                                text, true, QStringLiteral("ALMANAC")));
  d->almanacimg2->hide();
  d->almanacknapp = new TMouseImage(this);
  d->almanacknapp->setObjectName(QStringLiteral("almanacknapp"));
  d->almanacknapp->setGeometry(Form1Geometry(d->almanacknapp->objectName()));
  d->almanacknapp->setToolTip(tr("The day, the month and the year at a glance (Ctrl+M)"));
  // A move lights it while the normal picture shows (Timer5 puts the light out); a
  // press takes the normal picture away until the release.
  connect(d->almanacknapp, &TMouseImage::MouseMove, this, [this] {
    if (!d->almanacimg->isHidden()) d->almanacimg2->show();
  });
  connect(d->almanacknapp, &TMouseImage::MouseDown, this, [this] { d->almanacimg->hide(); });
  connect(d->almanacknapp, &TMouseImage::MouseUp, this, [this] { d->almanacimg->show(); });
  connect(d->almanacknapp, &TMouseImage::Click, this, &TForm1::ShowAlmanac);

  auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_M), this);
  shortcut->setObjectName(QStringLiteral("AlmanacShortcut"));
  connect(shortcut, &QShortcut::activated, this, &TForm1::ShowAlmanac);
  // After "Hide" in the tray menu.
  d->Almanac1 = new QAction(tr("Almanac\u2026"), this);
  d->Almanac1->setObjectName(QStringLiteral("Almanac1"));
  d->PopupMenu1->insertAction(d->N2, d->Almanac1);
  connect(d->Almanac1, &QAction::triggered, this, &TForm1::ShowAlmanac);
  d->AlmanacUpdate = new QTimer(this);
  d->AlmanacUpdate->setObjectName(QStringLiteral("AlmanacUpdate"));
  d->AlmanacUpdate->setSingleShot(true);
  d->AlmanacUpdate->setInterval(0);
  connect(d->AlmanacUpdate, &QTimer::timeout, this, &TForm1::updateAlmanac);
}

void TForm1::ShowAlmanac() {
  if (d->Almanac == nullptr) {
    d->Almanac = new TAlmanac(this);
    d->Almanac->SetLook(Settings::AlmanacLookOfLine(d->Memospara));
    connect(d->Almanac, &TAlmanac::DateChosen, this, &TForm1::almanacDateChosen);
    connect(d->Almanac, &TAlmanac::Closed, this, [this](const Settings::TAlmanacLook& Look) {
      Settings::WriteAlmanacLine(d->Memospara, Look);
    });
  }
  d->AlmanacUpdate->stop();
  updateAlmanac();
  d->Almanac->show();
  d->Almanac->raise();
  d->Almanac->activateWindow();
}

void TForm1::followAlmanac() {
  // After the whole change (the times, the phase display and its marks): several
  // changes in one turn of the event loop make one update.
  if (d->Almanac != nullptr) d->AlmanacUpdate->start();
}

void TForm1::updateAlmanac() {
  if (d->Almanac == nullptr) return;
  const VelCal::TVelCalendarModel& cal = d->VelCalendar->Model();
  if (cal.Year() < DateLists::kFirstYear || cal.Year() > DateLists::kLastYear) return;
  TAlmanacInput in;
  in.Latitude = cal.Latitude();
  in.Longitude = cal.Longitude();
  in.OffsetHours = calendarOffset();
  if (d->CheckSystemZone->isChecked() && systemZone()) {
    in.Rule = VelCal::ZoneRule(systemZone());
    in.ZoneName = systemZone()->Name();
  } else {
    in.Rule = VelCal::FixedOffsetRule(in.OffsetHours);
  }
  in.Selected = cal.SelectedDate();
  in.NowLocal = d->m_clock->Now();
  in.FishDays = d->Checkfiske->isChecked();
  for (int day = 1; day <= 31; ++day) in.Marks[std::size_t(day)] = cal.IsMarked(day);
  in.Holidays = cal.CalendarOptions().Contains(VelCal::coCalcHolidays);
  in.State = cal.GermanState();
  d->Almanac->SetInput(in);
}

void TForm1::almanacDateChosen(const QDate& Date) {
  if (!Date.isValid() || Date.year() < DateLists::kFirstYear || Date.year() > DateLists::kLastYear)
    return;
  const TDateTime selected = d->VelCalendar->Model().SelectedDate();
  const double clock = double(selected) - std::floor(double(selected));
  d->ListBox1->SetItemIndex(DateLists::YearListSyncIndex(Date.year()));
  d->ListBox2->SetItemIndex(DateLists::MonthListSyncIndex(Date.month()));
  try {
    // OnChange runs CalendarChange: the times, the quarter dates, the picture, and
    // the Almanac's update.
    d->VelCalendar->SetSelectedDate(static_cast<TDateTime>(
        DateCore::EncodeDate(Date.year(), Date.month(), Date.day()) + clock));
  } catch (...) {
    d->m_messages->ShowMessage(QStringLiteral("Day error, please choose day manually"));
  }
  SetTrayIconForTargetSlot();
}

}  // namespace Orvana
