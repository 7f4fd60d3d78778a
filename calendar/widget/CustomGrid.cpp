#include "CustomGrid.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <qdrawutil.h>

#include <algorithm>

namespace Grids {

int VirtualKeyOf(int QtKey) {
  switch (QtKey) {
    case Qt::Key_Left: return vkLeft;
    case Qt::Key_Up: return vkUp;
    case Qt::Key_Right: return vkRight;
    case Qt::Key_Down: return vkDown;
    default: return 0;
  }
}

unsigned ShiftStateOf(Qt::KeyboardModifiers Modifiers) {
  unsigned s = 0;
  if (Modifiers & Qt::ShiftModifier) s |= ssShift;
  if (Modifiers & Qt::AltModifier) s |= ssAlt;
  if (Modifiers & Qt::ControlModifier) s |= ssCtrl;
  return s;
}

TCustomGrid::TCustomGrid(QWidget* Parent) : QWidget(Parent) {
  setFocusPolicy(Qt::StrongFocus);  // a tab stop, and a click focuses it
  setAttribute(Qt::WA_OpaquePaintEvent);  // paintEvent covers every pixel
}

// ---- Properties ---------------------------------------------------------------------

void TCustomGrid::SetColCount(int Value) {
  Value = std::max(Value, 1);
  if (Value == m_colCount) return;
  m_colCount = Value;
  m_fixedCols = std::min(m_fixedCols, m_colCount - 1);
  clampCurrentCell();
  updateGeometry();
  update();
}

void TCustomGrid::SetRowCount(int Value) {
  Value = std::max(Value, 1);
  if (Value == m_rowCount) return;
  m_rowCount = Value;
  m_fixedRows = std::min(m_fixedRows, m_rowCount - 1);
  clampCurrentCell();
  updateGeometry();
  update();
}

void TCustomGrid::SetFixedCols(int Value) {
  Value = std::clamp(Value, 0, m_colCount - 1);
  if (Value == m_fixedCols) return;
  m_fixedCols = Value;
  clampCurrentCell();
  update();
}

void TCustomGrid::SetFixedRows(int Value) {
  Value = std::clamp(Value, 0, m_rowCount - 1);
  if (Value == m_fixedRows) return;
  m_fixedRows = Value;
  clampCurrentCell();
  update();
}

void TCustomGrid::SetDefaultColWidth(int Pixels) {
  Pixels = std::max(Pixels, 0);
  if (Pixels == m_defaultColWidth) return;
  m_defaultColWidth = Pixels;
  updateGeometry();
  update();
}

void TCustomGrid::SetDefaultRowHeight(int Pixels) {
  Pixels = std::max(Pixels, 0);
  if (Pixels == m_defaultRowHeight) return;
  m_defaultRowHeight = Pixels;
  updateGeometry();
  update();
}

void TCustomGrid::SetGridLineWidth(int Pixels) {
  Pixels = std::max(Pixels, 0);
  if (Pixels == m_gridLineWidth) return;
  m_gridLineWidth = Pixels;
  updateGeometry();
  update();
}

void TCustomGrid::SetOptions(TGridOptions Value) {
  if (Value == m_options) return;
  m_options = Value;
  update();
}

void TCustomGrid::SetDefaultDrawing(bool Value) {
  if (Value == m_defaultDrawing) return;
  m_defaultDrawing = Value;
  update();
}

void TCustomGrid::SetBorderStyle(TBorderStyle Value) {
  if (Value == m_borderStyle) return;
  m_borderStyle = Value;
  updateGeometry();
  SizeChanged(ClientWidth(), ClientHeight());
  update();
}

void TCustomGrid::FocusCell(int Col, int Row) {
  Col = std::clamp(Col, 0, m_colCount - 1);
  Row = std::clamp(Row, 0, m_rowCount - 1);
  if (Col == m_col && Row == m_row) return;
  m_col = Col;
  m_row = Row;
  update();
}

void TCustomGrid::clampCurrentCell() {
  m_col = std::clamp(m_col, m_fixedCols, m_colCount - 1);
  m_row = std::clamp(m_row, m_fixedRows, m_rowCount - 1);
}

// ---- Geometry -------------------------------------------------------------------------

int TCustomGrid::ClientWidth() const { return std::max(width() - 2 * borderWidth(), 0); }
int TCustomGrid::ClientHeight() const { return std::max(height() - 2 * borderWidth(), 0); }

int TCustomGrid::colLeft(int Col) const {
  return borderWidth() + Col * (m_defaultColWidth + m_gridLineWidth);
}

int TCustomGrid::rowTop(int Row) const {
  return borderWidth() + Row * (m_defaultRowHeight + m_gridLineWidth);
}

QRect TCustomGrid::CellRect(int Col, int Row) const {
  if (Col < 0 || Col >= m_colCount || Row < 0 || Row >= m_rowCount) return {};
  return QRect(colLeft(Col), rowTop(Row), m_defaultColWidth, m_defaultRowHeight);
}

bool TCustomGrid::MouseToCell(QPoint Pos, int& Col, int& Row) const {
  const int x = Pos.x() - borderWidth();
  const int y = Pos.y() - borderWidth();
  const int pitchX = m_defaultColWidth + m_gridLineWidth;
  const int pitchY = m_defaultRowHeight + m_gridLineWidth;
  if (x < 0 || y < 0 || pitchX <= 0 || pitchY <= 0) return false;
  if (x >= ClientWidth() || y >= ClientHeight()) return false;
  const int c = x / pitchX;
  const int r = y / pitchY;
  if (c >= m_colCount || r >= m_rowCount) return false;
  if (x % pitchX >= m_defaultColWidth || y % pitchY >= m_defaultRowHeight) return false;  // a line
  Col = c;
  Row = r;
  return true;
}

QSize TCustomGrid::sizeHint() const {
  const int w = m_colCount * m_defaultColWidth + (m_colCount - 1) * m_gridLineWidth;
  const int h = m_rowCount * m_defaultRowHeight + (m_rowCount - 1) * m_gridLineWidth;
  return {w + 2 * borderWidth(), h + 2 * borderWidth()};
}

// ---- Colours ----------------------------------------------------------------------------

bool TCustomGrid::HighlightsCurrentCell() const {
  return (m_options & goDrawFocusSelected) || !hasFocus();
}

QColor TCustomGrid::DefaultCellColor(int Col, int Row) const {
  if (isFixed(Col, Row)) return palette().color(QPalette::Button);
  if (Col == m_col && Row == m_row && HighlightsCurrentCell()) return palette().color(QPalette::Highlight);
  return palette().color(QPalette::Base);
}

QColor TCustomGrid::DefaultTextColor(int Col, int Row) const {
  if (isFixed(Col, Row)) return palette().color(QPalette::ButtonText);
  if (Col == m_col && Row == m_row && HighlightsCurrentCell())
    return palette().color(QPalette::HighlightedText);
  return palette().color(QPalette::Text);
}

QColor TCustomGrid::GridLineColor() const {
  // Between the window colour and the button shadow: visible on white cells and
  // beside raised button faces, but quieter than the text.
  return QColor(palette().color(QPalette::Midlight).darker(110).rgb());  // 8 bits a channel
}

// ---- Painting -----------------------------------------------------------------------------

void TCustomGrid::paintLines(QPainter& P) const {
  const int lw = m_gridLineWidth;
  if (lw <= 0) return;
  const QColor color = GridLineColor();
  // Vertical line between columns c and c+1, one segment per row (with the line gap
  // below it, so crossings are covered).
  for (int c = 0; c + 1 < m_colCount; ++c) {
    const int x = colLeft(c) + m_defaultColWidth;
    for (int r = 0; r < m_rowCount; ++r) {
      const bool fixed = r < m_fixedRows || c < m_fixedCols;
      if (!(m_options & (fixed ? goFixedVertLine : goVertLine))) continue;
      const int top = rowTop(r);
      const int bottom = r + 1 < m_rowCount ? rowTop(r + 1) : top + m_defaultRowHeight;
      P.fillRect(QRect(x, top, lw, bottom - top), color);
    }
  }
  // Horizontal line between rows r and r+1, one segment per column.
  for (int r = 0; r + 1 < m_rowCount; ++r) {
    const int y = rowTop(r) + m_defaultRowHeight;
    for (int c = 0; c < m_colCount; ++c) {
      const bool fixed = r < m_fixedRows || c < m_fixedCols;
      if (!(m_options & (fixed ? goFixedHorzLine : goHorzLine))) continue;
      const int left = colLeft(c);
      const int right = c + 1 < m_colCount ? colLeft(c + 1) : left + m_defaultColWidth;
      P.fillRect(QRect(left, y, right - left, lw), color);
    }
  }
}

void TCustomGrid::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const int bw = borderWidth();
  const QRect client(bw, bw, ClientWidth(), ClientHeight());
  p.fillRect(client, palette().color(QPalette::Base));
  p.save();
  p.setClipRect(client);
  paintLines(p);
  // Cells are not clipped to their own rectangles: a paint hook may draw over the
  // neighbouring line (a button face one pixel taller, for instance).
  for (int r = 0; r < m_rowCount; ++r) {
    for (int c = 0; c < m_colCount; ++c) {
      const QRect rect = CellRect(c, r);
      p.save();
      p.setFont(font());
      if (m_defaultDrawing) p.fillRect(rect, DefaultCellColor(c, r));
      p.setPen(DefaultTextColor(c, r));
      p.setBrush(Qt::NoBrush);
      PaintCell(p, c, r, rect);
      p.restore();
    }
  }
  if (m_defaultDrawing && hasFocus()) paintFocusRect(p, CellRect(m_col, m_row));
  p.restore();
  if (bw > 0) qDrawWinPanel(&p, rect(), palette(), /*sunken=*/true);
}

void TCustomGrid::paintFocusRect(QPainter& P, const QRect& R) const {
  // A dotted outline that inverts what lies under it, so it shows on any cell colour
  // and over whatever the paint hook drew.
  if (R.width() < 2 || R.height() < 2) return;
  P.save();
  P.setCompositionMode(QPainter::CompositionMode_Difference);  // white: 255 - colour
  const QColor invert(Qt::white);
  for (int x = R.left(); x <= R.right(); x += 2) {
    P.fillRect(x, R.top(), 1, 1, invert);
    P.fillRect(x, R.bottom(), 1, 1, invert);
  }
  for (int y = R.top() + 2; y < R.bottom(); y += 2) {
    P.fillRect(R.left(), y, 1, 1, invert);
    P.fillRect(R.right(), y, 1, 1, invert);
  }
  P.restore();
}

void TCustomGrid::PaintCell(QPainter&, int, int, const QRect&) {}

// ---- Selection and input ----------------------------------------------------------------

bool TCustomGrid::CanSelectCell(int Col, int Row) {
  return Col >= m_fixedCols && Col < m_colCount && Row >= m_fixedRows && Row < m_rowCount;
}

void TCustomGrid::Click() { emit OnClick(); }

bool TCustomGrid::MoveByKey(int Key) {
  int c = m_col, r = m_row;
  switch (Key) {
    case vkLeft: --c; break;
    case vkRight: ++c; break;
    case vkUp: --r; break;
    case vkDown: ++r; break;
    default: return false;
  }
  if (c < m_fixedCols || c >= m_colCount || r < m_fixedRows || r >= m_rowCount) return false;
  if (!CanSelectCell(c, r)) return false;
  FocusCell(c, r);
  return true;
}

void TCustomGrid::KeyDown(int& Key, unsigned) {
  if (Key != 0 && MoveByKey(Key)) Click();
}

void TCustomGrid::MouseDownCell(int Col, int Row) {
  m_clickPending = CanSelectCell(Col, Row);
  if (m_clickPending) FocusCell(Col, Row);
}

void TCustomGrid::MouseUpCell() {
  if (!m_clickPending) return;
  m_clickPending = false;
  Click();
}

void TCustomGrid::SizeChanged(int, int) {}

void TCustomGrid::resizeEvent(QResizeEvent* Event) {
  QWidget::resizeEvent(Event);
  SizeChanged(ClientWidth(), ClientHeight());
}

void TCustomGrid::keyPressEvent(QKeyEvent* Event) {
  int key = VirtualKeyOf(Event->key());
  if (key == 0) {
    QWidget::keyPressEvent(Event);  // not ours: to the parent (shortcuts, dialogs)
    return;
  }
  KeyDown(key, ShiftStateOf(Event->modifiers()));
  Event->accept();
}

void TCustomGrid::mousePressEvent(QMouseEvent* Event) {
  if (Event->button() != Qt::LeftButton) {
    QWidget::mousePressEvent(Event);
    return;
  }
  int c = -1, r = -1;
  if (!MouseToCell(Event->position().toPoint(), c, r)) c = r = -1;
  MouseDownCell(c, r);
  Event->accept();
}

void TCustomGrid::mouseReleaseEvent(QMouseEvent* Event) {
  if (Event->button() != Qt::LeftButton) {
    QWidget::mouseReleaseEvent(Event);
    return;
  }
  MouseUpCell();
  Event->accept();
}

}  // namespace Grids
