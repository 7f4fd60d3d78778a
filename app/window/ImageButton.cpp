#include "ImageButton.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include "Pictures.h"

namespace Orvana {

// ---- TMouseImage -----------------------------------------------------------------------

TMouseImage::TMouseImage(QWidget* Parent) : QLabel(Parent) {
  setMouseTracking(true);
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void TMouseImage::mouseMoveEvent(QMouseEvent* Event) {
  const QPoint p = Event->position().toPoint();
  emit MouseMove(p.x(), p.y());
}

void TMouseImage::mousePressEvent(QMouseEvent* Event) {
  if (Event->button() == Qt::LeftButton) m_leftPressed = true;
  emit MouseDown(Event->button());
  Event->accept();
}

void TMouseImage::mouseDoubleClickEvent(QMouseEvent* Event) { mousePressEvent(Event); }

void TMouseImage::mouseReleaseEvent(QMouseEvent* Event) {
  emit MouseUp(Event->button());
  Event->accept();
  if (Event->button() != Qt::LeftButton || !m_leftPressed) return;
  m_leftPressed = false;
  // A click only where the left button came up over the control it went down on;
  // a press dragged away and released outside is no click.
  if (rect().contains(Event->position().toPoint())) emit Click();
}

// ---- Pictures ----------------------------------------------------------------------------


QPixmap ButtonPicture(const QString& Name, int Width, int Height, const QString& Text, bool Highlight) {
  QPixmap p = Pictures::ResourcePicture(QStringLiteral("buttons/") + Name);
  if (!p.isNull()) return p;
  p = QPixmap(Width, Height);
  p.fill(Qt::transparent);
  QPainter painter(&p);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath bar;
  bar.addRoundedRect(QRectF(0, 0, Width, Height), 3, 3);
  painter.fillPath(bar, Highlight ? QColor(150, 150, 150) : QColor(90, 90, 90));
  painter.setPen(Qt::white);
  QFont f = painter.font();
  f.setPixelSize(Height > 16 ? 8 : 10);
  f.setBold(true);
  painter.setFont(f);
  painter.drawText(QRect(0, 0, Width, Height), Qt::AlignCenter, Text);
  return p;
}

QPixmap ApproxPicture() {
  QPixmap p = Pictures::ResourcePicture(QStringLiteral("labels/approx"));
  if (!p.isNull()) return p;
  p = QPixmap(10, 7);
  p.fill(Qt::transparent);
  QPainter painter(&p);
  painter.setPen(Qt::white);
  for (int row : {1, 4}) {
    painter.drawLine(0, row + 1, 2, row);
    painter.drawLine(3, row, 6, row + 1);
    painter.drawLine(7, row + 1, 9, row);
  }
  return p;
}

}  // namespace Orvana
