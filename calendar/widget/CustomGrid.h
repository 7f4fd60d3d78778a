#pragma once
// A small grid control: equal columns and rows, fixed (header) rows and columns,
// grid lines, a current cell that the user moves with the mouse and the arrow keys,
// and a paint hook per cell. No scroll bars and no editing: every cell is always
// visible, so the grid is meant for small fixed tables such as a month calendar.
//
// Geometry, in pixels inside the border: column c starts at c * (DefaultColWidth +
// GridLineWidth); a line GridLineWidth wide lies between two neighbouring columns (and
// rows). Nothing is drawn after the last column or row; the room left over there shows
// the grid's window colour.
//
// Key codes passed to KeyDown are virtual-key numbers (vkLeft = 37 ...), so a subclass
// can keep key rules written for them; 0 means "consumed".
#include <QFlags>
#include <QWidget>

namespace Grids {

inline constexpr int vkLeft = 37;
inline constexpr int vkUp = 38;
inline constexpr int vkRight = 39;
inline constexpr int vkDown = 40;

/// The virtual-key number of a Qt key, 0 for the keys the grid does not handle.
int VirtualKeyOf(int QtKey);

/// Shift-state bits as KeyDown receives them.
inline constexpr unsigned ssShift = 0x1;
inline constexpr unsigned ssAlt = 0x2;
inline constexpr unsigned ssCtrl = 0x4;
unsigned ShiftStateOf(Qt::KeyboardModifiers Modifiers);

enum TGridOption {
  goFixedVertLine = 0x01,      ///< vertical lines between and beside fixed cells
  goFixedHorzLine = 0x02,      ///< horizontal lines between and below fixed cells
  goVertLine = 0x04,           ///< inner vertical lines (between non-fixed cells)
  goHorzLine = 0x08,           ///< inner horizontal lines
  goDrawFocusSelected = 0x10,  ///< the current cell is highlighted also while focused
};
Q_DECLARE_FLAGS(TGridOptions, TGridOption)

enum TBorderStyle { bsNone, bsSingle };

class TCustomGrid : public QWidget {
  Q_OBJECT

public:
  explicit TCustomGrid(QWidget* Parent = nullptr);

  int ColCount() const { return m_colCount; }
  void SetColCount(int Value);
  int RowCount() const { return m_rowCount; }
  void SetRowCount(int Value);
  int FixedCols() const { return m_fixedCols; }
  void SetFixedCols(int Value);
  int FixedRows() const { return m_fixedRows; }
  void SetFixedRows(int Value);

  int DefaultColWidth() const { return m_defaultColWidth; }
  void SetDefaultColWidth(int Pixels);
  int DefaultRowHeight() const { return m_defaultRowHeight; }
  void SetDefaultRowHeight(int Pixels);
  int GridLineWidth() const { return m_gridLineWidth; }
  void SetGridLineWidth(int Pixels);

  TGridOptions Options() const { return m_options; }
  void SetOptions(TGridOptions Value);

  /// Default cell painting: fill in the window colour, fixed cells in the button
  /// colour, the current cell highlighted; then PaintCell; while the grid has the
  /// focus, a dotted focus outline on the current cell. Off: only PaintCell.
  bool DefaultDrawing() const { return m_defaultDrawing; }
  void SetDefaultDrawing(bool Value);

  /// bsSingle: a sunken two-pixel edge around the cells (the default).
  TBorderStyle BorderStyle() const { return m_borderStyle; }
  void SetBorderStyle(TBorderStyle Value);

  /// The current cell. Initially the first non-fixed cell.
  int Col() const { return m_col; }
  int Row() const { return m_row; }
  /// Moves the current cell from the program: no CanSelectCell, no Click.
  void FocusCell(int Col, int Row);

  /// Size of the area inside the border.
  int ClientWidth() const;
  int ClientHeight() const;
  /// Rectangle of a cell in widget coordinates (lines excluded), empty off the grid.
  QRect CellRect(int Col, int Row) const;
  /// The cell under a point in widget coordinates; false on a line, the border or
  /// the room after the last cell.
  bool MouseToCell(QPoint Pos, int& Col, int& Row) const;

  /// Colours of the default cell painting and of the lines, from the palette.
  QColor DefaultCellColor(int Col, int Row) const;
  QColor DefaultTextColor(int Col, int Row) const;
  QColor GridLineColor() const;
  /// Whether the default painting highlights the current cell now.
  bool HighlightsCurrentCell() const;

  void Invalidate() { update(); }
  void Repaint() { repaint(); }

  QSize sizeHint() const override;

signals:
  /// The user moved the current cell (the grid's click notification).
  void OnClick();

protected:
  /// Paints one cell after the default painting (when on). Canvas has the widget's
  /// font, no clipping to the cell, pen in the default text colour.
  virtual void PaintCell(QPainter& Canvas, int Col, int Row, const QRect& Rect);
  /// May the current cell move to (Col, Row)? Default: a non-fixed cell of the grid.
  virtual bool CanSelectCell(int Col, int Row);
  /// The click notification, sent after the user moved the current cell; emits OnClick.
  virtual void Click();
  /// Key handling: the arrow keys move the current cell one step inside the non-fixed
  /// cells (no wrap), subject to CanSelectCell, then Click. Key 0 does nothing.
  virtual void KeyDown(int& Key, unsigned Shift);
  /// Left button pressed on a cell, (-1, -1) when not on one: the current cell moves
  /// there when CanSelectCell allows; the click follows on the release.
  virtual void MouseDownCell(int Col, int Row);
  /// Left button released: Click when the press moved (or kept) the current cell.
  virtual void MouseUpCell();
  /// Runs on every change of the control's size with the new client size.
  virtual void SizeChanged(int ClientWidth, int ClientHeight);

  /// Moves the current cell to a neighbour by arrow key; returns whether it moved.
  bool MoveByKey(int Key);

  void paintEvent(QPaintEvent* Event) override;
  void resizeEvent(QResizeEvent* Event) override;
  void keyPressEvent(QKeyEvent* Event) override;
  void mousePressEvent(QMouseEvent* Event) override;
  void mouseReleaseEvent(QMouseEvent* Event) override;

private:
  int borderWidth() const { return m_borderStyle == bsSingle ? 2 : 0; }
  int colLeft(int Col) const;
  int rowTop(int Row) const;
  bool isFixed(int Col, int Row) const { return Col < m_fixedCols || Row < m_fixedRows; }
  void paintLines(QPainter& P) const;
  void paintFocusRect(QPainter& P, const QRect& R) const;
  void clampCurrentCell();

  int m_colCount = 5;
  int m_rowCount = 5;
  int m_fixedCols = 1;
  int m_fixedRows = 1;
  int m_defaultColWidth = 64;
  int m_defaultRowHeight = 24;
  int m_gridLineWidth = 1;
  TGridOptions m_options = TGridOptions(goFixedVertLine) | goFixedHorzLine | goVertLine | goHorzLine;
  bool m_defaultDrawing = true;
  TBorderStyle m_borderStyle = bsSingle;
  int m_col = 1;
  int m_row = 1;
  bool m_clickPending = false;
};

}  // namespace Grids

Q_DECLARE_OPERATORS_FOR_FLAGS(Grids::TGridOptions)
