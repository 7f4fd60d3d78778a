#pragma once
// A user's clicks on the main window, delivered as mouse events to the controls
// (the way the window receives them), for the repaint test and the interaction
// benchmark. After a click, flushPaints() paints whatever the handlers left dirty.
#include <QApplication>
#include <QCoreApplication>
#include <QListWidgetItem>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>

#include <vector>

#include "WindowTestSupport.h"
#include "orvana4Unit.h"

namespace WindowInteractions {

namespace ui = WindowTest::ui;

/// Paints every control the handlers marked for repainting (the window's pending
/// update request), without running timers. The window's update request is sent by
/// name as well: QCoreApplication::sendPostedEvents() without a receiver was seen to
/// leave it in the queue after an earlier round of painting (Qt 6.4).
inline void flushPaints() {
  QCoreApplication::sendPostedEvents();
  for (QWidget* w : QApplication::topLevelWidgets()) QCoreApplication::sendPostedEvents(w, QEvent::UpdateRequest);
}

/// The calendar cell that shows day Day of the shown month; false when none does.
inline bool findDayCell(const VelCal::TVelCalendar& Calendar, int Day, int& Col, int& Row) {
  const QString caption = QString::number(Day);
  for (int r = 1; r < Calendar.RowCount(); ++r)
    for (int c = 0; c < Calendar.ColCount(); ++c)
      if (Calendar.CellCaption(c, r) == caption) {
        Col = c;
        Row = r;
        return true;
      }
  return false;
}

/// A left click on day Day of the calendar's shown month.
inline bool clickCalendarDay(TForm1& Form, int Day) {
  int col = 0, row = 0;
  if (!findDayCell(*ui::VelCalendar(Form), Day, col, row)) return false;
  QTest::mouseClick(ui::VelCalendar(Form), Qt::LeftButton, {}, ui::VelCalendar(Form)->CellRect(col, row).center());
  return true;
}

/// The pointer moved onto map pixel Pixel (the crosshair follows), then a left click there.
/// The move goes to the map as the event itself: QTest::mouseMove would move the cursor
/// and run the event loop (timers included) instead.
inline void clickMap(TForm1& Form, QPoint Pixel) {
  QMouseEvent move(QEvent::MouseMove, QPointF(Pixel), QPointF(ui::map(Form)->mapToGlobal(Pixel)), Qt::NoButton,
                   Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(ui::map(Form), &move);
  QTest::mouseClick(ui::map(Form), Qt::LeftButton, {}, Pixel);
}

/// Rows of the list whose whole entry is in sight.
inline std::vector<int> visibleRows(const Orvana::TFormListBox& List) {
  std::vector<int> rows;
  const QRect view = List.viewport()->rect();
  for (int i = 0; i < List.count(); ++i)
    if (view.contains(List.visualItemRect(List.item(i)))) rows.push_back(i);
  return rows;
}

/// Scrolls the list so that entry Row is in sight (as the user's scrolling would).
inline void bringIntoView(Orvana::TFormListBox& List, int Row) {
  List.scrollToItem(List.item(Row), QAbstractItemView::EnsureVisible);
}

/// A left click on entry Row of the list, which must be in sight.
inline void clickListRow(Orvana::TFormListBox& List, int Row) {
  QTest::mouseClick(List.viewport(), Qt::LeftButton, {}, List.visualItemRect(List.item(Row)).center());
}

}  // namespace WindowInteractions
