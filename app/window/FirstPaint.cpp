#include "FirstPaint.h"

#include <QEvent>
#include <QTimer>
#include <QVariant>
#include <QWidget>

#include <utility>

namespace Orvana {
namespace {

// The window's property set at its first paint event.
constexpr char kPaintedProperty[] = "orvanaFirstPaintDone";
constexpr char kWatchedProperty[] = "orvanaFirstPaintWatched";

// Notes the window's first paint event and then removes itself.
class TPaintWatch final : public QObject {
public:
  explicit TPaintWatch(QWidget* Window) : QObject(Window) { Window->installEventFilter(this); }

protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override {
    if (Event->type() == QEvent::Paint) {
      Watched->setProperty(kPaintedProperty, true);
      Watched->removeEventFilter(this);
      deleteLater();
    }
    return false;
  }
};

// Runs its work after the first paint event of the window it watches.
class TAfterPaint final : public QObject {
public:
  TAfterPaint(QWidget* Window, QObject* Context, std::function<void()> Work)
      : QObject(Context), m_work(std::move(Work)) {
    Window->installEventFilter(this);
    m_soon.setSingleShot(true);
    connect(&m_soon, &QTimer::timeout, this, &TAfterPaint::run);
  }

  // After the paint event has been handled: the frame is flushed by then.
  void RunSoon() { m_soon.start(0); }

protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override {
    if (Event->type() == QEvent::Paint) {
      Watched->removeEventFilter(this);
      RunSoon();
    }
    return false;
  }

private:
  void run() {
    const std::function<void()> work = std::move(m_work);
    deleteLater();
    if (work) work();
  }

  std::function<void()> m_work;
  QTimer m_soon;
};

}  // namespace

void WatchFirstPaint(QWidget* Window) {
  if (!Window || Window->property(kWatchedProperty).toBool()) return;
  Window->setProperty(kWatchedProperty, true);
  new TPaintWatch(Window);
}

bool HasPainted(const QWidget* Window) {
  return Window && Window->property(kPaintedProperty).toBool();
}

void AfterFirstPaint(QWidget* Window, QObject* Context, std::function<void()> Work) {
  if (!Window || !Context) return;
  WatchFirstPaint(Window);
  auto* after = new TAfterPaint(Window, Context, std::move(Work));
  if (HasPainted(Window)) {
    Window->removeEventFilter(after);
    after->RunSoon();
  }
}

}  // namespace Orvana
