#include "FormLibrary.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace Orvana {

// ---- TFormListBox ------------------------------------------------------------------

TFormListBox::TFormListBox(QWidget* Parent) : QListWidget(Parent) {
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setUniformItemSizes(true);
  // Long entries are cut at the right edge, as in the old list boxes: no
  // horizontal scroll bar and no ellipsis.
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setTextElideMode(Qt::ElideNone);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setDragEnabled(false);
}

void TFormListBox::SetItems(const QStringList& Items) {
  clear();
  addItems(Items);
}

int TFormListBox::ItemIndex() const {
  const QModelIndexList rows = selectionModel()->selectedRows();
  return rows.isEmpty() ? -1 : rows.first().row();
}

void TFormListBox::SetItemIndex(int Index) {
  if (Index < 0 || Index >= count()) {
    clearSelection();
    setCurrentRow(-1, QItemSelectionModel::Clear);
    return;
  }
  setCurrentRow(Index, QItemSelectionModel::ClearAndSelect);
  scrollToItem(item(Index), QAbstractItemView::EnsureVisible);
}

QString TFormListBox::SelectedText() const {
  const int i = ItemIndex();
  return i < 0 ? QString() : item(i)->text();
}

QItemSelectionModel::SelectionFlags TFormListBox::selectionCommand(const QModelIndex& Index,
                                                                   const QEvent*) const {
  // Every user action selects the entry it lands on and nothing else: no Ctrl+click
  // deselection, no toggling, and a press beside the entries keeps the selection.
  if (!Index.isValid()) return QItemSelectionModel::NoUpdate;
  return QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
}

void TFormListBox::mousePressEvent(QMouseEvent* Event) {
  if (Event->button() == Qt::LeftButton) {
    m_userPress = true;
    m_rowAtPress = ItemIndex();
  }
  QListWidget::mousePressEvent(Event);
}

void TFormListBox::mouseDoubleClickEvent(QMouseEvent* Event) {
  // The second press of a double click is a click of its own.
  if (Event->button() == Qt::LeftButton) {
    m_userPress = true;
    m_rowAtPress = ItemIndex();
  }
  QListWidget::mouseDoubleClickEvent(Event);
}

void TFormListBox::mouseReleaseEvent(QMouseEvent* Event) {
  QListWidget::mouseReleaseEvent(Event);
  if (Event->button() != Qt::LeftButton || !m_userPress) return;
  m_userPress = false;
  const int now = ItemIndex();
  if (now < 0) return;
  // A click on an entry, also the selected one, or a drag that moved the selection.
  const bool onEntry = indexAt(Event->position().toPoint()).isValid();
  if (onEntry || now != m_rowAtPress) emit Click();
}

void TFormListBox::keyPressEvent(QKeyEvent* Event) {
  const int before = ItemIndex();
  QListWidget::keyPressEvent(Event);
  const int after = ItemIndex();
  if (after >= 0 && after != before) emit Click();
}

// ---- TFormTimer --------------------------------------------------------------------

TFormTimer::TFormTimer(int IntervalMs, bool Enabled, QObject* Parent) : QObject(Parent) {
  m_timer.setInterval(IntervalMs);
  // Precise: a window timer ticks its interval, not within 5 % of it (Qt's coarse
  // timers move a 1000 ms tick by up to 50 ms to share wake-ups, which put the
  // start-up tick anywhere from 0.95 s to 1.05 s after creation).
  m_timer.setTimerType(Qt::PreciseTimer);
  connect(&m_timer, &QTimer::timeout, this, &TFormTimer::Timer);
  if (Enabled) m_timer.start();
}

void TFormTimer::Start() {
  if (!m_timer.isActive()) m_timer.start();
}

void TFormTimer::Stop() { m_timer.stop(); }

void TFormTimer::SetInterval(int Ms) {
  if (m_timer.interval() != Ms) m_timer.setInterval(Ms);
}

// ---- TFormImage --------------------------------------------------------------------

TFormImage::TFormImage(QWidget* Parent) : QLabel(Parent) {
  setMouseTracking(true);
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void TFormImage::mouseMoveEvent(QMouseEvent* Event) {
  const QPoint p = Event->position().toPoint();
  emit MouseMove(p.x(), p.y());
  QLabel::mouseMoveEvent(Event);
}

void TFormImage::mousePressEvent(QMouseEvent* Event) {
  if (Event->button() == Qt::LeftButton) m_leftPressed = true;
  QLabel::mousePressEvent(Event);
}

void TFormImage::mouseReleaseEvent(QMouseEvent* Event) {
  QLabel::mouseReleaseEvent(Event);
  if (Event->button() != Qt::LeftButton || !m_leftPressed) return;
  m_leftPressed = false;
  if (rect().contains(Event->position().toPoint())) emit Click();
}

}  // namespace Orvana
