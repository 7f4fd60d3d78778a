#pragma once
// The window's pictures, from the program's resources (":/assets/...", made by the
// asset generator and compiled into every build).
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QPixmap>

#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

namespace Orvana::Pictures {

/// Reads the pictures of the window's first paint (the background, the map and its
/// marks, the coordinate words, the buttons; then the application icon, set after
/// that paint; later the moon pictures of the animation, as the window asks, see
/// ReadAhead) on a helper thread
/// while the application and the window set themselves up; the functions below
/// take each of them from there once, waiting for it if it is not ready yet, and
/// read anything else themselves. Create it after the QApplication (the screen's
/// pixel ratio chooses the files) and destroy it before: the destructor waits for
/// the helper. At most one at a time; without one every picture is read where it
/// is asked for.
class TPictureReadAhead {
public:
  TPictureReadAhead();
  ~TPictureReadAhead();
  TPictureReadAhead(const TPictureReadAhead&) = delete;
  TPictureReadAhead& operator=(const TPictureReadAhead&) = delete;

  /// The picture Name (as for ResourcePath) if it is one read ahead and not yet
  /// taken: true and Image set (null when the file is missing). Else false.
  bool Take(const QString& Name, QImage& Image);
  /// Reads these too, after those asked for before (a name already asked for and not
  /// taken is skipped).
  void Add(const QStringList& Names);

private:
  void run(qreal DevicePixelRatio);

  std::mutex m_mutex;
  std::condition_variable m_ready;     // a picture read
  std::condition_variable m_work;      // a name added, or the end
  QStringList m_pending;               // to be read, in order
  std::map<QString, QImage> m_done;    // read, not yet taken
  bool m_stop = false;
  std::thread m_worker;
};

/// Asks the helper, if one runs, to read these pictures (names as for ResourcePath)
/// before they are shown; without one nothing happens.
void ReadAhead(const QStringList& Names);

/// Resource path of a picture: ":/assets/" + Name + ".png".
QString ResourcePath(const QString& Name);
/// A picture of the resources by name (e.g. "buttons/exitimg"): the @2x file on a
/// high-density screen, shown at the same logical size; null where it is missing.
QPixmap ResourcePicture(const QString& Name);

QPixmap MoonPicture(int Number);  ///< Image1..Image28, 300 x 300 on black
/// The same picture as it is stored (8-bit with a palette for the resources' moon
/// pictures), not converted to the screen's format; the @2x file on a high-density
/// screen, marked with ratio 2.
QImage MoonImage(int Number);
/// The name of moon picture Number for ReadAhead.
QString MoonPictureName(int Number);

/// A moon picture control Image1..Image28: a picture label that reads its picture
/// the first time it is shown (or painted), not when it is created, and keeps it in
/// the stored 8-bit form, drawn as an image. The window shows at most one of the 28
/// at a time and walks to a new one every 100 ms, so reading all of them before the
/// first paint only delayed the window and held 10 MB of screen-format pixmaps.
/// Each control reads its picture once.
class TMoonPicture : public QLabel {
  Q_OBJECT
public:
  TMoonPicture(int Number, QWidget* Parent = nullptr);
  int Number() const { return m_number; }
  /// Whether the picture has been read.
  bool IsLoaded() const { return m_loaded; }
  /// The picture, read now if it was not yet.
  const QImage& Picture();
  /// Pictures read by all moon picture controls since the program started.
  static int LoadCount();
  /// Draws the picture turned by 180°, as the moon is seen from south of the
  /// equator. The turn is about the centre of the parent (the moon panel), where
  /// every picture's disc stands, also for the two pictures placed 3 px off.
  void SetSeenFromSouth(bool South);
  bool SeenFromSouth() const { return m_seenFromSouth; }

protected:
  void showEvent(QShowEvent* Event) override;
  void paintEvent(QPaintEvent* Event) override;

private:
  int m_number;
  bool m_loaded = false;
  bool m_seenFromSouth = false;
  QImage m_picture;
};

/// The moon picture control for Image<Number>: named "Image<Number>", at Geometry in
/// Parent, hidden, transparent for the mouse like the window's other pictures.
TMoonPicture* CreateMoonPicture(QWidget* Parent, int Number, const QRect& Geometry);
QPixmap Background();             ///< Image29, 800 x 480
QPixmap WorldMap();               ///< map, 360 x 180, one pixel per degree
QPixmap Marker();                 ///< prick, 4 x 4
QPixmap CrosshairRow();           ///< vansterhoger1/2, 360 x 1 white
QPixmap CrosshairColumn();        ///< uppner1/2, 1 x 180 white
QPixmap DotHorizontal();          ///< prickvanst, prickhoger, 5 x 2 white
QPixmap DotVertical();            ///< prickupp, prickner, 2 x 5 white
QPixmap LatitudeWord();           ///< Imagelat, 9 x 45
QPixmap LongitudeWord();          ///< Imagelong, 11 x 56
/// The program's icon in its sizes.
QIcon ApplicationIcon();
/// Icon with each of its sizes turned by 180° about its centre (the moon as seen
/// from south of the equator).
QIcon HalfTurn(const QIcon& Icon);

}  // namespace Orvana::Pictures
