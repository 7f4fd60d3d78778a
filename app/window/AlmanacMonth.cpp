/*
 * Draws one month of the moon as a grid of seven columns by six rows and turns clicks and keys
 * into chosen days. SetMonth stores the finished cells, painting and hit testing both take their
 * geometry from CellRectIn, and keys and mouse both end in select, which moves the mark and emits
 * DaySelected. A date outside the month shown is only announced: the grid changes when SetMonth is
 * called again. The same Paint serves the screen and a printer, so it measures the font on the
 * device it draws on.
 */
#include "AlmanacMonth.h"

#include <QDate>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace Orvana {
namespace {
constexpr int kColumns = 7;
// Six rows hold any month: with day 1 in the last column, day 31 has index 6 + 31 - 1 = 36, which
// is row 5.
constexpr int kRows = 6;
}  // namespace

TAlmanacMonth::TAlmanacMonth(QWidget* Parent) : QWidget(Parent) {
  setObjectName(QStringLiteral("AlmanacMonth"));
  setAccessibleName(tr("Moon calendar"));
  setFocusPolicy(Qt::StrongFocus);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

QSize TAlmanacMonth::sizeHint() const {
  const int em = fontMetrics().height();
  return {em * 7 * 7, em * 5 * 7};
}

void TAlmanacMonth::SetMonth(int Year, int Month, std::vector<TMonthCell> Cells, bool Southern,
                             int Selected) {
  // Compared before the members are overwritten, because Cells is moved from below. An unchanged
  // month then needs no full repaint.
  const bool sameMonth =
      Year == m_year && Month == m_month && Southern == m_southern && Cells == m_cells;
  const int before = m_selected;
  m_year = Year;
  m_month = Month;
  m_cells = std::move(Cells);
  m_southern = Southern;
  // The selection stays between 1 and the number of cells: 31 with 30 cells becomes 30, and an
  // empty month gives 1.
  m_selected = std::clamp(Selected, 1, std::max(1, int(m_cells.size())));
  setAccessibleDescription(QLocale().toString(QDate(Year, Month, m_selected), QLocale::LongFormat));
  if (!sameMonth) {
    update();
  } else if (before != m_selected) {
    // Only the selection moved: the two cells repainted.
    update(CellRect(before).toAlignedRect());
    update(CellRect(m_selected).toAlignedRect());
  }
}

int TAlmanacMonth::firstColumn() const {
  // Weeks start on the locale's first day.
  const int first = QDate(m_year, m_month, 1).dayOfWeek();  // 1 Monday .. 7 Sunday
  // Qt counts Monday as 1 and Sunday as 7, and adding 7 keeps the difference from going negative.
  // A month starting on Saturday, in a locale whose week starts on Sunday, gives (6 - 7 + 7) % 7 =
  // 6, the last column.
  const int start = int(QLocale().firstDayOfWeek());
  return (first - start + 7) % 7;
}

QRectF TAlmanacMonth::CellRect(int Day) const {
  return CellRectIn(QRectF(rect()), QFontMetricsF(font()).height(), Day);
}

// Em must be the height of the font the month is painted with: the weekday names take 1.5 Em and
// the rest is split into six equal rows. With day 1 in column 6, day 2 has index 7 and falls in
// row 1, column 0.
QRectF TAlmanacMonth::CellRectIn(const QRectF& Bounds, double Em, int Day) const {
  const double header = Em * 1.5;
  const double w = Bounds.width() / double(kColumns);
  const double h = (Bounds.height() - header) / double(kRows);
  const int index = firstColumn() + Day - 1;
  const int row = index / kColumns;
  const int column = index % kColumns;
  return {Bounds.left() + column * w, Bounds.top() + header + row * h, w, h};
}

void TAlmanacMonth::PaintGlyph(QPainter& P, const QRectF& Box, double Fraction, bool Waxing,
                               bool Southern, const QColor& Lit, const QColor& Dark) {
  const double r = std::min(Box.width(), Box.height()) / 2;
  const QPointF c = Box.center();
  const QRectF disc(c.x() - r, c.y() - r, 2 * r, 2 * r);
  P.save();
  P.setRenderHint(QPainter::Antialiasing, true);
  P.setPen(Qt::NoPen);
  P.setBrush(Dark);
  P.drawEllipse(disc);
  // The lit part, drawn lit on the right (the waxing moon seen from the north): the
  // limb's half circle, back along the terminator's half ellipse.
  const double f = std::clamp(Fraction, 0.0, 1.0);
  // The terminator's half width is zero at half moon and r at new and full. For 0.25 it is r / 2
  // and the arc returns through the right side, which leaves a crescent; for 0.75 the width is the
  // same but the arc returns through the left, so more than half the disc is filled.
  const double rx = r * std::fabs(1 - 2 * f);
  QPainterPath lit;
  lit.moveTo(c.x(), c.y() - r);
  lit.arcTo(disc, 90, -180);
  lit.arcTo(QRectF(c.x() - rx, c.y() - r, 2 * rx, 2 * r), 270, f < 0.5 ? 180 : -180);
  lit.closeSubpath();
  // Waning: lit on the left; from the south the view is turned half round.
  const bool mirrored = Waxing == Southern;
  // Equal flags mean mirrored: waning from the north (both false) or waxing from the south (both
  // true). The flip is about the disc's own vertical centre line, so the disc keeps its place.
  if (mirrored) {
    P.translate(c.x(), 0);
    P.scale(-1, 1);
    P.translate(-c.x(), 0);
  }
  P.setBrush(Lit);
  P.drawPath(lit);
  P.restore();
  P.save();
  P.setRenderHint(QPainter::Antialiasing, true);
  P.setPen(QPen(Lit.darker(150), 0));
  P.setBrush(Qt::NoBrush);
  P.drawEllipse(disc);
  P.restore();
}

void TAlmanacMonth::paintEvent(QPaintEvent* Event) {
  QPainter p(this);
  Paint(p, QRectF(rect()), palette(), QRectF(Event->rect()), true);
}

void TAlmanacMonth::Paint(QPainter& P, const QRectF& Bounds, const QPalette& Colours,
                          const QRectF& Dirty, bool Selection) const {
  QPainter& p = P;
  p.save();
  p.setRenderHint(QPainter::Antialiasing, true);
  const QPalette& pal = Colours;
  p.fillRect(Bounds, pal.color(QPalette::Base));
  // The font's metrics on the device painted on (a printer's are not the screen's).
  const QFontMetricsF fm(font(), p.device());
  const double em = fm.height();
  const double w = Bounds.width() / double(kColumns);
  // The weekday names.
  const int start = int(QLocale().firstDayOfWeek());
  p.setFont(font());
  p.setPen(pal.color(QPalette::Text));
  for (int col = 0; col < kColumns; ++col) {
    // The weekday number wraps after Sunday: with a start of 7 the columns run 7, 1, 2 and on to
    // 6.
    const int weekday = (start - 1 + col) % 7 + 1;
    p.drawText(QRectF(Bounds.left() + col * w, Bounds.top(), w, em * 1.5), Qt::AlignCenter,
               QLocale().dayName(weekday, QLocale::ShortFormat));
  }
  QFont small = font();
  // A font sized in pixels reports -1 points, and the lower limit then gives 6.
  small.setPointSizeF(std::max(6.0, font().pointSizeF() * 0.8));
  const QFontMetricsF sfm(small, p.device());
  // Room under every glyph for the texts of the fullest cell: the same glyph size all
  // month.
  const bool anyHoliday = std::any_of(m_cells.begin(), m_cells.end(),
                                      [](const TMonthCell& C) { return !C.Holiday.isEmpty(); });
  // Lines between the cells (on paper the cells' colours alone would not show them).
  const double gap = std::max(1.0, em / 14);
  for (int day = 1; day <= int(m_cells.size()); ++day) {
    const TMonthCell& c = m_cells[std::size_t(day - 1)];
    const QRectF outer = CellRectIn(Bounds, em, day);
    if (!Dirty.isEmpty() && !Dirty.intersects(outer)) continue;
    const QRectF cell = outer.adjusted(gap, gap, -gap, -gap);
    const bool selected = Selection && day == m_selected;
    QColor back = pal.color(selected ? QPalette::Highlight : QPalette::AlternateBase);
    if (!selected && c.FishDay) {
      // A light green over the cell's colour, composed here: an opaque fill is cheap.
      const QColor base = pal.color(QPalette::Base);
      const double a = 90 / 255.0;
      // On a white base this comes to about (207, 232, 207): 165 is left of the 255, and 120 or
      // 190 times 90 / 255 adds 42 or 67.
      back = QColor::fromRgbF(float(base.redF() * (1 - a) + 120 / 255.0 * a),
                              float(base.greenF() * (1 - a) + 190 / 255.0 * a),
                              float(base.blueF() * (1 - a) + 120 / 255.0 * a));
    }
    p.fillRect(cell.toRect(), back);
    if (selected && hasFocus()) {
      p.setPen(QPen(pal.color(QPalette::Text), 1, Qt::DotLine));
      p.drawRect(cell.adjusted(1, 1, -1, -1));
    }
    const QColor ink = pal.color(selected ? QPalette::HighlightedText : QPalette::Text);
    // A public holiday as the main calendar draws it: the day bold, in red (its
    // Holiday text colour) unless selected; its name under the figures.
    QFont dayFont = font();
    dayFont.setBold(!c.Holiday.isEmpty());
    p.setFont(dayFont);
    p.setPen(!c.Holiday.isEmpty() && !selected ? HolidayInk : ink);
    p.drawText(cell.adjusted(em * 0.2, 0, 0, 0), Qt::AlignLeft | Qt::AlignTop,
               QLocale().toString(day));
    p.setPen(ink);
    // The glyph in the upper part, the texts under it.
    const double lines = anyHoliday ? 4 : 3;
    // The glyph gets the height left after the day number and three or four small lines, but at
    // most 45 % of the width. The limit of 4 keeps the side positive in a very small cell.
    const double glyphSide =
        std::max(4.0, std::min(cell.width() * 0.45, cell.height() - em - lines * sfm.height()));
    const QRectF glyph(cell.center().x() - glyphSide / 2, cell.top() + em * 0.9, glyphSide,
                       glyphSide);
    PaintGlyph(p, glyph, c.LitFraction, c.Waxing, m_southern, QColor(250, 240, 200),
               QColor(60, 60, 70));
    p.setFont(small);
    double y = glyph.bottom() + 2;
    // Each call draws at y and moves y down one line, so a day without a phase mark leaves no gap
    // and its holiday moves up.
    const auto line = [&](const QString& Text) {
      p.drawText(QRectF(cell.left(), y, cell.width(), sfm.height()), Qt::AlignHCenter,
                 sfm.elidedText(Text, Qt::ElideRight, cell.width() - 2));
      y += sfm.height();
    };
    line(QStringLiteral("\u2191%1 \u2193%2").arg(c.Rise, c.Set));
    // The rating must lie in 0..3; 2 gives two filled stars and one hollow one.
    line(QString(c.Rating, QChar(0x2605)) + QString(3 - c.Rating, QChar(0x2606)));
    if (!c.PhaseMark.isEmpty()) {
      QFont bold = small;
      bold.setBold(true);
      p.setFont(bold);
      line(c.PhaseMark);
      p.setFont(small);
    }
    if (!c.Holiday.isEmpty()) {
      if (!selected) p.setPen(HolidayInk);
      line(c.Holiday);
      p.setPen(ink);
    }
  }
  p.restore();
}

// A date in the month shown moves the mark at once, repainting the old and the new cell. A date in
// another month leaves m_selected alone, since the cells still belong to the old month. The signal
// is sent in both cases, and also when the day was already selected.
void TAlmanacMonth::select(const QDate& Date) {
  if (!Date.isValid()) return;
  if (Date.year() == m_year && Date.month() == m_month) {
    update(CellRect(m_selected).toAlignedRect());
    m_selected = Date.day();
    update(CellRect(m_selected).toAlignedRect());
  }
  emit DaySelected(Date);
}

void TAlmanacMonth::keyPressEvent(QKeyEvent* Event) {
  const QDate now(m_year, m_month, m_selected);
  switch (Event->key()) {
    case Qt::Key_Left: select(now.addDays(-1)); break;
    case Qt::Key_Right: select(now.addDays(1)); break;
    case Qt::Key_Up: select(now.addDays(-7)); break;
    case Qt::Key_Down: select(now.addDays(7)); break;
    // addMonths pulls the day back to the end of a shorter month: 31 January goes to 28 or 29
    // February.
    case Qt::Key_PageUp: select(now.addMonths(-1)); break;
    case Qt::Key_PageDown: select(now.addMonths(1)); break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space: select(now); break;
    // Returning here skips the accept below, so the base class decides what becomes of a key not
    // used here.
    default: QWidget::keyPressEvent(Event); return;
  }
  Event->accept();
}

// The test uses the whole cell with the gap round its fill, so no spot between two days is dead. A
// press on the weekday names or a blank square selects nothing.
void TAlmanacMonth::mousePressEvent(QMouseEvent* Event) {
  for (int day = 1; day <= int(m_cells.size()); ++day)
    if (CellRect(day).contains(Event->position())) {
      setFocus(Qt::MouseFocusReason);
      select(QDate(m_year, m_month, day));
      return;
    }
}

}  // namespace Orvana
