#include "MessageBoxes.h"

#include <QMessageBox>

namespace Orvana {

void TQtMessageBox::ShowMessage(const QString& Text) {
  QMessageBox box(QMessageBox::NoIcon, QString::fromUtf8(kApplicationTitle), Text,
                  QMessageBox::Ok, m_parent);
  box.setObjectName(QStringLiteral("MessageBox"));
  box.setWindowModality(Qt::ApplicationModal);
  box.setDefaultButton(QMessageBox::Ok);
  box.exec();
}

}  // namespace Orvana
