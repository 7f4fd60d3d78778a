// orvana: the main window. No command line of its own (Qt's platform options
// apart); the settings file ovpref.ini is kept in the current directory.
#include <QApplication>

#include "orvana4Unit.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  Orvana::ApplyApplicationLook();
  TForm1 Form1;
  Form1.ShowCentred();
  return app.exec();
}
