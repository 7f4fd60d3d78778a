#pragma once
// The Almanac's moon calendar: one cell per day of the month with the moon drawn as a
// vector glyph (its lit fraction and side as seen from the place: from the southern
// hemisphere the view is turned), the day number, moonrise and moonset, the solunar
// rating, a mark on the true phase days with their times, the good fish days and the
// holidays. Arrow keys and the mouse move the selection, Page Up and Page Down change
// the month; Enter or a click chooses the day. The figures arrive made (TMonthCell).
#include <QColor>
#include <QDate>
#include <QString>
#include <QWidget>

#include <vector>

namespace Orvana {

struct TMonthCell {
  double LitFraction = 0;  ///< 0 (new) .. 1 (full)
  bool Waxing = false;
  QString Rise, Set;  ///< clock times, or "—"
  int Rating = 0;     ///< solunar 0..3
  QString PhaseMark;  ///< "Full moon 05:12", empty on other days
  bool FishDay = false;
  QString Holiday;  ///< a public holiday's name, empty on other days
  bool operator==(const TMonthCell&) const = default;
};

class TAlmanacMonth : public QWidget {
  Q_OBJECT

public:
  explicit TAlmanacMonth(QWidget* Parent = nullptr);

  /// The month shown: Cells[0] is day 1. Southern: the view from the southern
  /// hemisphere (the glyph turned).
  void SetMonth(int Year, int Month, std::vector<TMonthCell> Cells, bool Southern, int Selected);
  int Year() const { return m_year; }
  int Month() const { return m_month; }
  int SelectedDay() const { return m_selected; }
  const std::vector<TMonthCell>& Cells() const { return m_cells; }
  /// The cell of Day (1..) in the widget.
  QRectF CellRect(int Day) const;
  /// The cell of Day in a month drawn into Bounds with a font Em high.
  QRectF CellRectIn(const QRectF& Bounds, double Em, int Day) const;
  /// Draws the month into Bounds (the widget's paint and the printout): the cells
  /// meeting Dirty (all when it is empty), the selected day marked when Selection.
  void Paint(QPainter& P, const QRectF& Bounds, const QPalette& Colours, const QRectF& Dirty,
             bool Selection) const;
  /// The glyph of a moon lit Fraction, Waxing, in Box (Southern: turned), as vectors.
  static void PaintGlyph(QPainter& P, const QRectF& Box, double Fraction, bool Waxing,
                         bool Southern, const QColor& Lit, const QColor& Dark);

  /// The colour of a holiday's day number and name (the main calendar's clRed).
  static inline const QColor HolidayInk{255, 0, 0};

  QSize sizeHint() const override;

signals:
  /// A day chosen: by the mouse, or the keys (which may leave the month: arrows past
  /// its ends, Page Up/Down the same day of the month before or after).
  void DaySelected(const QDate& Date);

protected:
  void paintEvent(QPaintEvent* Event) override;
  void keyPressEvent(QKeyEvent* Event) override;
  void mousePressEvent(QMouseEvent* Event) override;

private:
  void select(const QDate& Date);
  int firstColumn() const;
  int m_year = 2000, m_month = 1, m_selected = 1;
  bool m_southern = false;
  std::vector<TMonthCell> m_cells;
};

}  // namespace Orvana
