// The window's visible texts for a table of settings, dates, places and zones,
// compared with the recorded table in data/windowlabels.txt. The window is driven
// only as a user drives it (clicks on list rows, calendar cells and check boxes,
// the timers' ticks) and observed only through its controls' object names, so the
// same replay holds whatever the window's code looks like inside.
//
// To record the table anew (after a deliberate change of what the window shows):
//   ORVANA_RECORD_LABELS=1 build/app/window/tests/tst_windowlabels
// which writes the file in the source tree; look at the difference before committing.
#include <QtTest>

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLocale>
#include <QLoggingCategory>
#include <QTemporaryDir>

#include "DateCore.h"
#include "FormLibrary.h"
#include "MessageBoxes.h"
#include "TrayInterface.h"
#include "VelCal.h"
#include "orvana4Unit.h"

namespace {

// One case: the settings lines, the clock's date, then the user's steps.
//   day:N     a click on day N of the calendar's shown month
//   LIST:R    a click on row R of list LIST (object name)
//   tick:BOX  a click on check box BOX
struct TCase {
  const char* name;
  const char* lines;  // twelve settings lines, separated by '|'
  int year, month, day;
  const char* steps;  // separated by ' '
};

const TCase kCases[] = {
    {"built-in", "59|-18|1|12|0|0|0|00|00|0|0|0", 2000, 1, 21, "day:6 day:14 day:28"},
    {"stockholm", "30|162|1|13|0|0|0|33|07|0|0|0", 2024, 3, 10, "day:1 day:25 tick:Checksommar"},
    {"new-york", "49|254|-5|7|0|1|0|71|00|1|0|1", 2023, 7, 4, "day:15 ListBox3:12 tick:Check05"},
    {"sydney", "123|30|10|22|1|0|0|87|79|0|0|0", 2025, 12, 31, "day:1 ListBox2:1 ListBox1:3"},
    {"tromso", "19|161|1|13|0|1|0|65|04|0|0|1", 2026, 6, 21, "day:10 ListLat1:0 ListLong1:180"},
    {"quito", "89|258|-5|7|0|0|0|22|50|0|0|0", 2021, 2, 28, "ListBox2:3 day:30 ListLat2:50"},
    {"half-hour", "67|103|5|17|0|0|1|00|00|0|0|0", 2022, 11, 8, "day:19 tick:Checkfiske ListLong2:99"},
    {"far-east", "54|0|12|24|0|1|0|00|00|1|0|0", 2019, 1, 1, "day:31 ListBox3:0"},
};

QByteArray settingsBytes(const char* Lines) {
  QByteArray out;
  for (const QByteArray& l : QByteArray(Lines).split('|')) out += l + "\r\n";
  return out;
}

template <class T>
T* child(QWidget& Form, const QString& Name) {
  T* w = Form.findChild<T*>(Name);
  if (!w) qFatal("no control %s", qPrintable(Name));
  return w;
}

void tick(QWidget& Form, const char* Timer) { emit child<Orvana::TFormTimer>(Form, QString::fromLatin1(Timer))->Timer(); }

void finishAnimation(QWidget& Form) {
  auto* timer1 = child<Orvana::TFormTimer>(Form, QStringLiteral("Timer1"));
  for (int i = 0; i < 40 && timer1->Enabled(); ++i) emit timer1->Timer();
}

void clickListRow(QWidget& Form, const QString& Name, int Row) {
  auto* list = child<Orvana::TFormListBox>(Form, Name);
  Row = std::min(Row, list->count() - 1);
  list->scrollToItem(list->item(Row), QAbstractItemView::EnsureVisible);
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(Row)).center());
}

bool clickDay(QWidget& Form, int Day) {
  auto* calendar = child<VelCal::TVelCalendar>(Form, QStringLiteral("VelCalendar"));
  const QString caption = QString::number(Day);
  for (int r = 1; r < calendar->RowCount(); ++r)
    for (int c = 0; c < calendar->ColCount(); ++c)
      if (calendar->CellCaption(c, r) == caption) {
        QTest::mouseClick(calendar, Qt::LeftButton, {}, calendar->CellRect(c, r).center());
        return true;
      }
  return false;
}

// Every visible label's text, by object name, sorted; the calendar's date too.
QStringList visibleTexts(QWidget& Form) {
  QStringList out;
  for (QLabel* l : Form.findChildren<QLabel*>())
    if (l->isVisibleTo(&Form) && !l->objectName().isEmpty() && !l->text().isEmpty())
      out << QStringLiteral("%1=%2").arg(l->objectName(), l->text().replace(QLatin1Char('\n'), QLatin1String("\\n")));
  out.sort();
  auto* calendar = child<VelCal::TVelCalendar>(Form, QStringLiteral("VelCalendar"));
  out << QStringLiteral("VelCalendar=%1-%2-%3").arg(calendar->Year()).arg(calendar->Month()).arg(calendar->Day());
  return out;
}

QString sourceTable() { return QStringLiteral(ORVANA_WINDOWLABELS_TABLE); }

}  // namespace

class TstWindowLabels : public QObject {
  Q_OBJECT

  // "[case] step" followed by the texts, for every case and step.
  QStringList replay() {
    QStringList out;
    for (const TCase& c : kCases) {
      QTemporaryDir dir;
      {
        QFile f(dir.filePath(QStringLiteral("ovpref.ini")));
        if (!f.open(QIODevice::WriteOnly)) qFatal("scratch folder");
        f.write(settingsBytes(c.lines));
      }
      DateCore::FixedClock clock(DateCore::EncodeDate(c.year, c.month, c.day) + 0.5);
      Orvana::TRecordingMessageBox messages;
      Orvana::TRecordingTray tray;
      Orvana::TForm1Services s;
      s.Clock = &clock;
      s.Messages = &messages;
      s.Tray = &tray;
      s.SettingsDirectory = dir.path();
      TForm1 form(s);
      form.show();
      if (!QTest::qWaitForWindowExposed(&form)) qFatal("window not exposed");
      tick(form, "Timer4");
      finishAnimation(form);
      out << QStringLiteral("[%1] start").arg(QString::fromLatin1(c.name)) << visibleTexts(form);
      for (const QString& step : QString::fromLatin1(c.steps).split(QLatin1Char(' '))) {
        const QString kind = step.section(QLatin1Char(':'), 0, 0);
        const QString arg = step.section(QLatin1Char(':'), 1);
        if (kind == QLatin1String("day")) {
          if (!clickDay(form, arg.toInt())) out << QStringLiteral("(no day %1)").arg(arg);
        } else if (kind == QLatin1String("tick")) {
          auto* box = child<QCheckBox>(form, arg);
          QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
        } else {
          clickListRow(form, kind, arg.toInt());
        }
        finishAnimation(form);
        out << QStringLiteral("[%1] %2").arg(QString::fromLatin1(c.name), step) << visibleTexts(form);
      }
      out << QStringLiteral("[%1] messages: %2").arg(QString::fromLatin1(c.name), messages.Texts.join(QLatin1Char('|')));
    }
    return out;
  }

private slots:
  void initTestCase() {
    qputenv("TZ", "UTC");
    Orvana::ApplyApplicationLook();
    QLocale::setDefault(QLocale::c());
    QLoggingCategory::setFilterRules(QStringLiteral("orvana.*.warning=false"));
  }

  void labelsMatchTheRecordedTable() {
    const QStringList now = replay();
    if (qEnvironmentVariableIsSet("ORVANA_RECORD_LABELS")) {
      QFile f(sourceTable());
      QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
      f.write(now.join(QLatin1Char('\n')).toUtf8() + '\n');
      QSKIP("table recorded");
    }
    QFile f(sourceTable());
    QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(sourceTable()));
    const QStringList recorded = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (int i = 0; i < std::min(now.size(), recorded.size()); ++i)
      QVERIFY2(now[i] == recorded[i], qPrintable(QStringLiteral("line %1: now \"%2\", recorded \"%3\"")
                                                     .arg(i + 1).arg(now[i], recorded[i])));
    QCOMPARE(now.size(), recorded.size());
  }
};

QTEST_MAIN(TstWindowLabels)
#include "tst_windowlabels.moc"
