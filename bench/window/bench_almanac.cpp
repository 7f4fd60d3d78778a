// orvana_bench_almanac: the Almanac window's costs, on the real TForm1 and TAlmanac
// (offscreen, Liberation Sans 8 pt as the program runs), in Google Benchmark:
//   BM_AlmanacOpen/tab:N        the Almanac opened (ShowAlmanac, as Ctrl+M does) on a
//                               main window that has never shown it, to its first
//                               painted frame; N is the tab settings line 16 keeps
//                               (0 day, the default; 1 month; 2 year). A new main
//                               window is made for each opening, outside the time.
//   BM_DayChangeWithoutAlmanac  a day of the main calendar clicked, to the main window
//   BM_DayChangeWithAlmanac/tab:N  repainted; with the Almanac open on tab N, also its
//                               update (the main window's queued one) and its repaint.
//   BM_MonthChange/tab:N        a month chosen in the main window's month list,
//                               without the Almanac (N = -1) or with it on tab N.
//   BM_AlmanacChartPaint1080p   the day chart painted whole into a 1920 x 1080 image
//                               (the widget's paint function, antialiased).
// Each day click chooses a day other than the ones just before it (days 1..28 in a
// stride of 11), so the memos of the last days do not answer for it. Times are the
// wall clock of each iteration (manual time); the setup between them is not timed.
//
// Budgets: opening 120 ms; a day change at most 8 ms more with the Almanac than
// without; the chart 4 ms. Memory is measured from outside (bench/compare/
// almanac_memory.sh). A benchmark, not a test: built with the tree, never run by
// ctest. Run by hand, e.g.
//   orvana_bench_almanac --benchmark_repetitions=7 --benchmark_report_aggregates_only=true
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <memory>

#include "AlmanacChart.h"
#include "AlmanacWindow.h"
#include "DateCore.h"
#include "WindowInteractions.h"
#include "orvana4Unit.h"

namespace {

namespace ui = WindowTest::ui;

// 59.33 N 18.07 E (Stockholm), UTC+1, good fish days shown, not started minimised,
// decimal degrees (lines 0..11); Precise times and the system zone off, no city zone
// (12..15); the Almanac's size and tab (16, the tab filled in).
QByteArray settingsWithTab(int Tab) {
  static const char* const kTabs[] = {"day", "month", "year"};
  return QByteArray(
             "30\r\n199\r\n1\r\n13\r\n0\r\n1\r\n0\r\n33\r\n7\r\n1\r\n0\r\n0\r\n"
             "0\r\n0\r\n\r\n\r\n") +
         R"({"width":900,"height":640,"tab":")" + kTabs[Tab] + "\"}\r\n";
}

/// Counts the paint events a widget receives.
class TPaintCounter : public QObject {
public:
  int Paints = 0;
  bool eventFilter(QObject* Watched, QEvent* Event) override {
    if (Event->type() == QEvent::Paint) ++Paints;
    return QObject::eventFilter(Watched, Event);
  }
};

/// A main window as the program shows it after its start-up tick, on a fixed clock
/// (21 January 2000, noon local).
struct TMainWindow {
  QTemporaryDir Dir;
  DateCore::FixedClock Clock{DateCore::EncodeDate(2000, 1, 21) + 0.5};
  Orvana::TRecordingMessageBox Messages;
  Orvana::TRecordingTray Tray;
  std::unique_ptr<TForm1> Form;

  explicit TMainWindow(int Tab) {
    QFile f(Dir.filePath(QStringLiteral("ovpref.ini")));
    if (f.open(QIODevice::WriteOnly)) f.write(settingsWithTab(Tab));
    f.close();
    Orvana::TForm1Services s;
    s.Clock = &Clock;
    s.Messages = &Messages;
    s.Tray = &Tray;
    s.SettingsDirectory = Dir.path();
    Form = std::make_unique<TForm1>(s);
    Form->ShowCentred();
    (void)QTest::qWaitForWindowExposed(Form.get());
    ui::tick(*Form, "Timer4");  // the start-up tick: the six times shown
    WindowInteractions::flushPaints();
  }

  Orvana::TAlmanac* Almanac() const {
    return Form->findChild<Orvana::TAlmanac*>(QStringLiteral("Almanac"));
  }

  /// The main window's queued update of the Almanac, run now as the event loop would.
  void RunAlmanacUpdate() const {
    auto* update = Form->findChild<QTimer*>(QStringLiteral("AlmanacUpdate"));
    if (update != nullptr && update->isActive()) {
      update->stop();
      QMetaObject::invokeMethod(update, "timeout", Qt::DirectConnection);
    }
  }
};

double elapsedSeconds(const QElapsedTimer& T) { return double(T.nsecsElapsed()) * 1e-9; }

void BM_AlmanacOpen(benchmark::State& State) {
  const int tab = int(State.range(0));
  int paints = 0;
  // The process's very first opening (its one-time costs: the item views' and the
  // print support's first use, fonts) apart from the median of the later ones.
  static double firstOpenMs = -1;
  for (auto _ : State) {  // NOLINT(clang-analyzer-deadcode.DeadStores): idiom
    auto main = std::make_unique<TMainWindow>(tab);
    TPaintCounter counter;
    QElapsedTimer t;
    t.start();
    main->Form->ShowAlmanac();
    Orvana::TAlmanac* a = main->Almanac();
    a->installEventFilter(&counter);
    (void)QTest::qWaitForWindowExposed(a);
    WindowInteractions::flushPaints();
    State.SetIterationTime(elapsedSeconds(t));
    if (firstOpenMs < 0) firstOpenMs = elapsedSeconds(t) * 1e3;
    paints += counter.Paints;
    a->removeEventFilter(&counter);
  }
  State.counters["first_open_in_process_ms"] = firstOpenMs;
  // Every opening painted its frame.
  if (paints < int(State.iterations())) State.SkipWithError("the Almanac was not painted");
}
BENCHMARK(BM_AlmanacOpen)
    ->ArgName("tab")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(8);

/// Clicks days of the shown month, each click timed to the windows repainted.
void dayChanges(benchmark::State& State, TMainWindow& Main, Orvana::TAlmanac* Almanac) {
  int i = 0;
  TPaintCounter counter;
  if (Almanac != nullptr) Almanac->installEventFilter(&counter);
  QString title;
  int titleChanges = 0;
  // The parts of each change: the main window's handlers, the Almanac's update (its
  // figures and texts set), and the painting of both windows.
  double handlers = 0, update = 0, paint = 0;
  for (auto _ : State) {  // NOLINT(clang-analyzer-deadcode.DeadStores): idiom
    WindowInteractions::flushPaints();
    QElapsedTimer t;
    t.start();
    if (!WindowInteractions::clickCalendarDay(*Main.Form, 1 + (i * 11) % 28)) {
      State.SkipWithError("no such day in the calendar");
      break;
    }
    const double clicked = elapsedSeconds(t);
    Main.RunAlmanacUpdate();
    const double updated = elapsedSeconds(t);
    WindowInteractions::flushPaints();
    const double painted = elapsedSeconds(t);
    State.SetIterationTime(painted);
    handlers += clicked;
    update += updated - clicked;
    paint += painted - updated;
    ++i;
    if (Almanac != nullptr) {
      const QString now = Almanac->TabText().section(QLatin1Char('\n'), 1, 1);
      titleChanges += now != title ? 1 : 0;
      title = now;
    }
  }
  if (i > 0) {
    State.counters["handlers_ms"] = handlers * 1e3 / i;
    State.counters["almanac_update_ms"] = update * 1e3 / i;
    State.counters["paint_ms"] = paint * 1e3 / i;
  }
  if (Almanac != nullptr) {
    Almanac->removeEventFilter(&counter);
    // The Almanac followed every click and painted each time.
    if (titleChanges < i || counter.Paints < i) State.SkipWithError("the Almanac did not follow");
  }
}

void BM_DayChangeWithoutAlmanac(benchmark::State& State) {
  TMainWindow main(0);
  dayChanges(State, main, nullptr);
}
BENCHMARK(BM_DayChangeWithoutAlmanac)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_DayChangeWithAlmanac(benchmark::State& State) {
  TMainWindow main(int(State.range(0)));
  main.Form->ShowAlmanac();
  (void)QTest::qWaitForWindowExposed(main.Almanac());
  WindowInteractions::flushPaints();
  dayChanges(State, main, main.Almanac());
}
BENCHMARK(BM_DayChangeWithAlmanac)
    ->ArgName("tab")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_MonthChange(benchmark::State& State) {
  // A month chosen in the main window's month list (every month in turn in a stride
  // of 5, the list scrolled to it first, untimed), without the Almanac (tab -1) or
  // with it open on tab N: on the Month tab it makes the new month's cells.
  const int tab = int(State.range(0));
  TMainWindow main(std::max(0, tab));
  Orvana::TAlmanac* almanac = nullptr;
  if (tab >= 0) {
    main.Form->ShowAlmanac();
    almanac = main.Almanac();
    (void)QTest::qWaitForWindowExposed(almanac);
  }
  WindowInteractions::flushPaints();
  auto& months = *ui::ListBox2(*main.Form);
  int i = 0;
  for (auto _ : State) {  // NOLINT(clang-analyzer-deadcode.DeadStores): idiom
    const int row = (i * 5 + 1) % 12;
    WindowInteractions::bringIntoView(months, row);
    WindowInteractions::flushPaints();
    QElapsedTimer t;
    t.start();
    WindowInteractions::clickListRow(months, row);
    main.RunAlmanacUpdate();
    WindowInteractions::flushPaints();
    State.SetIterationTime(elapsedSeconds(t));
    ++i;
  }
}
BENCHMARK(BM_MonthChange)
    ->ArgName("tab")
    ->Arg(-1)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_AlmanacChartPaint1080p(benchmark::State& State) {
  TMainWindow main(0);
  main.Form->ShowAlmanac();
  const auto* shown =
      main.Almanac()->findChild<Orvana::TAlmanacChart*>(QStringLiteral("AlmanacChart"));
  Orvana::TAlmanacChart chart;
  chart.SetData(shown->Data());
  chart.resize(1920, 1080);
  QImage image(1920, 1080, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : State) {  // NOLINT(clang-analyzer-deadcode.DeadStores): idiom
    QElapsedTimer t;
    t.start();
    {
      QPainter p(&image);
      chart.Paint(p, QRectF(image.rect()), shown->palette());
    }
    State.SetIterationTime(elapsedSeconds(t));
    benchmark::DoNotOptimize(image.constBits());
  }
}
BENCHMARK(BM_AlmanacChartPaint1080p)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char* argv[]) {
  // Offscreen unless told otherwise, in UTC and the C locale as the tests run.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  if (qEnvironmentVariableIsEmpty("TZ")) qputenv("TZ", "UTC");
  QApplication app(argc, argv);
  Orvana::ApplyApplicationLook();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
