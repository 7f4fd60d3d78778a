#include "Accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QWidget>

#include "ImageButton.h"

namespace Orvana {
namespace {

// ---- Names -----------------------------------------------------------------------------

struct TNamed { const char* object; const char* name; };

// Lists by their captions; the latitude and longitude lists stand beside pictures
// of the words, their parts named as the lists hold them.
const TNamed kNamedControls[] = {
    {"ListBox1", QT_TRANSLATE_NOOP("Orvana::Accessibility", "Year")},
    {"ListBox2", QT_TRANSLATE_NOOP("Orvana::Accessibility", "Month")},
    {"ListBox3", QT_TRANSLATE_NOOP("Orvana::Accessibility", "Time zone")},
    {"ListLat1", QT_TRANSLATE_NOOP("Orvana::Accessibility", "Latitude degrees")},
    {"ListLat2", QT_TRANSLATE_NOOP("Orvana::Accessibility", "Latitude hundredths of a degree")},
    {"Listlatdeg", QT_TRANSLATE_NOOP("Orvana::Accessibility", "Latitude minutes")},
    {"ListLong1", QT_TRANSLATE_NOOP("Orvana::Accessibility", "Longitude degrees")},
    {"ListLong2", QT_TRANSLATE_NOOP("Orvana::Accessibility", "Longitude hundredths of a degree")},
    {"Listlongdeg", QT_TRANSLATE_NOOP("Orvana::Accessibility", "Longitude minutes")},
    {"map", QT_TRANSLATE_NOOP("Orvana::Accessibility", "World map: click to choose the place")},
    {"VelCalendar", QT_TRANSLATE_NOOP("Orvana::Accessibility", "Calendar")},
};

// clang-format off
const TNamed kPictureButtons[] = {
    {"exitknapp", QT_TRANSLATE_NOOP("Orvana::Accessibility", "EXIT")},
    {"saveknapp", QT_TRANSLATE_NOOP("Orvana::Accessibility", "SAVE SETTINGS")},
    {"changeknapp", QT_TRANSLATE_NOOP("Orvana::Accessibility", "CHANGE START OF WEEK")},
    {"helpknapp", QT_TRANSLATE_NOOP("Orvana::Accessibility", "HELP")},
    {"findknapp", QT_TRANSLATE_NOOP("Orvana::Accessibility", "FIND PLACE")},
    {"almanacknapp", QT_TRANSLATE_NOOP("Orvana::Accessibility", "ALMANAC")},
};
// clang-format on

// Value labels and the labels that caption them.
struct TCaptioned { const char* value; const char* caption; };
const TCaptioned kCaptionedValues[] = {
    {"uppgang", "Label11"},      {"hogstupp", "Label14"},        {"nedgang", "Label13"},
    {"soluppgang", "Label16"},   {"solhogstupp", "Label21"},     {"solnedgang", "Label18"},
    {"ManFasVarde", "MoonPhaseCaption"}, {"mandistans", "MoonDistanceCaption"},
    {"mandistmiles", "MoonDistanceCaption"},
    {"newmoon", "NewMoonCaption"}, {"firstq", "FirstQuarterCaption"}, {"fullmoon", "FullMoonCaption"},
    {"lastq", "LastQuarterCaption"},
};

// The property that ties a value label to its caption label.
constexpr char kCaptionProperty[] = "orvanaCaptionLabel";

// A value label as a screen reader reads it: "caption: value" as its name, so the
// value is never read without what it is.
class TAccessibleCaptionedValue : public QAccessibleWidget {
public:
  TAccessibleCaptionedValue(QLabel* Value, QLabel* Caption)
      : QAccessibleWidget(Value, QAccessible::StaticText), m_caption(Caption) {}

  QString text(QAccessible::Text T) const override {
    QString value = static_cast<QLabel*>(widget())->text();
    if (T == QAccessible::Name) {
      QString caption = m_caption ? m_caption->text() : QString();
      if (caption.endsWith(QLatin1Char(':'))) caption.chop(1);
      return caption.isEmpty() ? value : caption + QLatin1String(": ") + value;
    }
    if (T == QAccessible::Value) return value;
    return QAccessibleWidget::text(T);
  }

private:
  QPointer<QLabel> m_caption;
};

// ---- What a screen reader reads -------------------------------------------------------

// Set on a caption label: its value reads it ("Moon Rise: 12:04:29"), so the caption
// itself is left out of the tree instead of being read twice.
constexpr char kIsCaptionProperty[] = "orvanaIsCaption";
// Set on the window and the moon panel: the role their children's container keeps.
constexpr char kContainerRoleProperty[] = "orvanaAccessibleContainerRole";

// Whether a child control is in the accessibility tree: not while hidden (the help
// panel's lines while the panel is off, the never-shown boxes), not a caption read
// with its value, not a label that carries no text nor a name (background and
// button pictures, the moon pictures not shown).
bool readByScreenReader(const QWidget& W) {
  if (W.isWindow() || W.isHidden() || qobject_cast<const QMenu*>(&W)) return false;
  if (W.property(kIsCaptionProperty).toBool()) return false;
  if (const auto* label = qobject_cast<const QLabel*>(&W))
    return !label->text().isEmpty() || !label->accessibleName().isEmpty();
  return true;
}

// The window and the moon panel with only the children readByScreenReader keeps.
class TAccessibleContainer : public QAccessibleWidget {
public:
  TAccessibleContainer(QWidget* W, QAccessible::Role Role) : QAccessibleWidget(W, Role) {}
  int childCount() const override { return int(readChildren().size()); }
  QAccessibleInterface* child(int Index) const override {
    const QList<QWidget*> c = readChildren();
    return Index >= 0 && Index < c.size() ? QAccessible::queryAccessibleInterface(c[Index])
                                          : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* Child) const override {
    if (!Child || !Child->object() || !Child->object()->isWidgetType()) return -1;
    return int(readChildren().indexOf(static_cast<QWidget*>(Child->object())));
  }

private:
  QList<QWidget*> readChildren() const {
    QList<QWidget*> out;
    for (QObject* o : widget()->children())
      if (auto* w = qobject_cast<QWidget*>(o); w && readByScreenReader(*w)) out.append(w);
    return out;
  }
};

QAccessibleInterface* captionedValueInterface(const QString& ClassName, QObject* Object) {
  const QVariant containerRole = Object->property(kContainerRoleProperty);
  if (containerRole.isValid() && Object->isWidgetType())
    return new TAccessibleContainer(static_cast<QWidget*>(Object),
                                    QAccessible::Role(containerRole.toInt()));
  if (ClassName != QLatin1String("QLabel")) return nullptr;
  auto* caption = qobject_cast<QLabel*>(Object->property(kCaptionProperty).value<QObject*>());
  return caption ? new TAccessibleCaptionedValue(static_cast<QLabel*>(Object), caption) : nullptr;
}

// ---- Tab order -------------------------------------------------------------------------

// Each column top to bottom, the columns left to right; a radio group is one stop.
// clang-format off
const char* const kTabOrder[] = {
    "ListLat1", "ListLat2", "Listlatdeg", "ListLong1", "ListLong2", "Listlongdeg",
    "RadioGroup1Item0", "RadioGroup1Item1",
    "Check05", "Checksommar", "almanacknapp", "ListBox3", "Checkfiske", "ListBox1", "ListBox2", "findknapp", "VelCalendar",
    "exitknapp", "CheckPrecise", "CheckSystemZone", "saveknapp", "changeknapp", "helpknapp",
};
// clang-format on

// ---- Focus ring ------------------------------------------------------------------------

// Drawn around the focused control on top of the window; never takes the mouse.
class TFocusRing : public QWidget {
public:
  static constexpr int kMargin = 3;

  explicit TFocusRing(QWidget* Window) : QWidget(Window), m_window(Window) {
    setObjectName(QStringLiteral("FocusRing"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    hide();
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* Now) { follow(Now); });
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    const QRect r = rect();
    p.setPen(QPen(Qt::black, 1));
    p.drawRect(r.adjusted(0, 0, -1, -1));
    p.setPen(QPen(Qt::white, 2));
    p.drawRect(QRectF(r).adjusted(2, 2, -2, -2));
  }

private:
  void follow(QWidget* Focused) {
    const bool byKeyboard = m_lastReasonKeyboard;
    if (!Focused || Focused->window() != m_window || !byKeyboard) {
      hide();
      return;
    }
    const QRect target(Focused->mapTo(m_window, QPoint(0, 0)), Focused->size());
    setGeometry(target.adjusted(-kMargin, -kMargin, kMargin, kMargin));
    raise();
    show();
  }

  friend class TFocusReasonWatch;
  QWidget* m_window;
  bool m_lastReasonKeyboard = false;
};

// Watches the focus events of the window's controls for their reason (Tab and
// Backtab, or a click, the window's activation, the program).
class TFocusReasonWatch : public QObject {
public:
  TFocusReasonWatch(QWidget* Window, TFocusRing* Ring) : QObject(Window), m_ring(Ring) {
    qApp->installEventFilter(this);
  }

protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override {
    if (Event->type() == QEvent::FocusIn && Watched->isWidgetType()) {
      const Qt::FocusReason r = static_cast<QFocusEvent*>(Event)->reason();
      m_ring->m_lastReasonKeyboard = r == Qt::TabFocusReason || r == Qt::BacktabFocusReason;
    } else if (Event->type() == QEvent::MouseButtonPress && m_ring->isVisible()) {
      // A click elsewhere (also on a control that takes no focus) ends the keyboard's turn.
      m_ring->m_lastReasonKeyboard = false;
      m_ring->hide();
    }
    return QObject::eventFilter(Watched, Event);
  }

private:
  TFocusRing* m_ring;
};

}  // namespace

void MakeWindowAccessible(QWidget* Window) {
  static const bool installed = [] {
    QAccessible::installFactory(captionedValueInterface);
    return true;
  }();
  Q_UNUSED(installed);

  auto child = [Window](const char* Name) { return Window->findChild<QWidget*>(QString::fromLatin1(Name)); };
  for (const TNamed& n : kNamedControls)
    if (QWidget* w = child(n.object))
      w->setAccessibleName(QCoreApplication::translate("Orvana::Accessibility", n.name));
  for (const TNamed& b : kPictureButtons)
    if (auto* w = qobject_cast<TMouseImage*>(child(b.object)))
      w->SetKeyboardButton(QCoreApplication::translate("Orvana::Accessibility", b.name));
  for (const TCaptioned& c : kCaptionedValues) {
    QWidget* value = child(c.value);
    QWidget* caption = child(c.caption);
    if (!value || !caption) continue;
    value->setProperty(kCaptionProperty, QVariant::fromValue<QObject*>(caption));
    caption->setProperty(kIsCaptionProperty, true);
    // The label's text was set while the window was built, which made Qt create and
    // keep its plain interface when an assistive technology listens: replace it.
    QAccessibleInterface* existing = QAccessible::queryAccessibleInterface(value);
    if (existing && !dynamic_cast<TAccessibleCaptionedValue*>(existing))
      QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(existing));
  }

  // The window and the moon panel (with the help panel) list only what is read.
  for (QWidget* container : {Window, child("Panel1")}) {
    if (!container) continue;
    QAccessibleInterface* existing = QAccessible::queryAccessibleInterface(container);
    const QAccessible::Role role = existing ? existing->role() : QAccessible::Client;
    container->setProperty(kContainerRoleProperty, int(role));
    if (existing && !dynamic_cast<TAccessibleContainer*>(existing))
      QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(existing));
  }

  QWidget* previous = nullptr;
  for (const char* name : kTabOrder) {
    QWidget* w = child(name);
    if (!w) continue;
    if (previous) QWidget::setTabOrder(previous, w);
    previous = w;
  }

  auto* ring = new TFocusRing(Window);
  new TFocusReasonWatch(Window, ring);
}

}  // namespace Orvana
