#pragma once
// TVelCalendar as a screen reader sees it: a table of 7 x 7 cells, row 0 the
// weekday names (column headers), rows 1..6 the days. A day cell's name is its
// date in the default locale's long format ("Friday, 21 January 2000"); its
// description lists what the painting marks on it: "today", "good fish day" (a
// marked day), the holiday's name (with holiday calculation on). The grid's current
// cell is the selected and, while the calendar has the focus, the focused one.
#include <QAccessibleWidget>

#include <QHash>

namespace VelCal {

class TVelCalendar;

class TAccessibleCalendar : public QAccessibleWidget, public QAccessibleTableInterface {
public:
  explicit TAccessibleCalendar(TVelCalendar* Calendar);
  ~TAccessibleCalendar() override;

  TVelCalendar* calendar() const;

  // QAccessibleInterface
  void* interface_cast(QAccessible::InterfaceType Type) override;
  QString text(QAccessible::Text T) const override;
  int childCount() const override;
  QAccessibleInterface* child(int Index) const override;
  int indexOfChild(const QAccessibleInterface* Child) const override;
  QAccessibleInterface* childAt(int X, int Y) const override;
  QAccessibleInterface* focusChild() const override;

  // QAccessibleTableInterface
  QAccessibleInterface* caption() const override { return nullptr; }
  QAccessibleInterface* summary() const override { return nullptr; }
  QAccessibleInterface* cellAt(int Row, int Column) const override;
  int columnCount() const override;
  int rowCount() const override;
  QString columnDescription(int Column) const override;
  QString rowDescription(int) const override { return {}; }
  int selectedCellCount() const override { return 1; }
  QList<QAccessibleInterface*> selectedCells() const override;
  int selectedColumnCount() const override { return 0; }
  int selectedRowCount() const override { return 0; }
  QList<int> selectedColumns() const override { return {}; }
  QList<int> selectedRows() const override { return {}; }
  bool isColumnSelected(int) const override { return false; }
  bool isRowSelected(int) const override { return false; }
  bool selectRow(int) override { return false; }
  bool selectColumn(int) override { return false; }
  bool unselectRow(int) override { return false; }
  bool unselectColumn(int) override { return false; }
  void modelChange(QAccessibleTableModelChangeEvent*) override {}

private:
  // Cells are made when first asked for and kept (registered with QAccessible,
  // which owns them) until the table's interface goes.
  mutable QHash<int, QAccessible::Id> m_cells;
};

/// The index of cell (Col, Row) among the table's children.
int AccessibleCellIndex(int Col, int Row);

/// The factory that gives TVelCalendar its table (installed once by the control).
QAccessibleInterface* CalendarAccessibleFactory(const QString& ClassName, QObject* Object);

}  // namespace VelCal
