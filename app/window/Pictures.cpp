#include "Pictures.h"

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>

#include <algorithm>

#include "OrvanaAssets.h"

namespace Orvana::Pictures {
namespace {

TPictureReadAhead* g_readAhead = nullptr;

// A PNG file of the resources, read by the toolkit's own PNG reader. The format is
// named and not guessed: guessing loads every image plugin installed (SVG, GIF, ICO,
// JPEG and their libraries) to ask each whether it reads the file.
QImage readPng(const QString& Path) {
  QImageReader reader(Path, "png");
  reader.setAutoDetectImageFormat(false);
  return reader.read();
}

// The picture as it is stored, "" when missing; on a high-density screen the @2x
// file, marked with ratio 2 so that it shows at the picture's logical size.
QImage readImage(const QString& Name, qreal DevicePixelRatio) {
  const QString path = ResourcePath(Name);
  if (!QFile::exists(path)) return {};
  if (DevicePixelRatio > 1.0) {
    QString big = path;
    big.insert(big.size() - 4, QLatin1String("@2x"));
    QImage image = QFile::exists(big) ? readPng(big) : QImage();
    if (!image.isNull()) {
      image.setDevicePixelRatio(2.0);
      return image;
    }
  }
  return readPng(path);
}

qreal screenRatio() { return qApp ? qApp->devicePixelRatio() : 1.0; }

QImage loadImage(const QString& Name) {
  QImage image;
  if (g_readAhead && g_readAhead->Take(Name, image)) return image;
  return readImage(Name, screenRatio());
}

QPixmap load(const QString& Name) {
  // The @2x picture on a high-density screen, shown at the same logical size.
  QImage image = loadImage(Name);
  return image.isNull() ? QPixmap() : QPixmap::fromImage(std::move(image));
}

// The application icon's sizes (as OrvanaAssets::applicationIcon), each drawn for itself.
constexpr int kApplicationIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};
QString applicationIconName(int Size) { return QStringLiteral("icons/orvana-%1").arg(Size); }

int g_moonPictureLoads = 0;

// In the helper's list: not a picture, the toolkit's image plugins.
constexpr char kImagePlugins[] = "*image plugins*";

// A picture read with its format guessed (as the toolkit's Fusion style reads the
// group box frame at the first paint) loads every image plugin installed, on the
// thread that asks first: here, off the window's thread.
void loadImagePlugins() {
  QImageReader guess(ResourcePath(QStringLiteral("map/dot-h")));
  (void)guess.canRead();
}

// A translated word of the coordinate lists drawn at run time as the artwork draws
// it: white letters, rotated to read upwards, on the artwork's blue, as large as the
// width allows and narrowed along the height where the word is longer.
QPixmap drawnVerticalWord(const QString& Word, int W, int H) {
  const qreal ratio = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
  QPixmap p(qRound(W * ratio), qRound(H * ratio));
  p.setDevicePixelRatio(ratio);
  p.fill(QColor(28, 64, 170));
  QPainter painter(&p);
  painter.setRenderHint(QPainter::Antialiasing);
  // The artwork's face: DejaVu Sans Bold, unhinted.
  QFont f(QStringLiteral("DejaVu Sans"));
  f.setBold(true);
  f.setHintingPreference(QFont::PreferNoHinting);
  qreal size = W * 1.05;
  QPainterPath path;
  QRectF box;
  do {
    f.setPixelSize(std::max(1, int(size)));
    path = QPainterPath();
    path.addText(0, 0, f, Word);
    box = path.boundingRect();
    size -= 0.5;
  } while (size > 4.0 && box.height() > W - 1.2);
  const qreal along = box.width() > H - 3.0 ? (H - 3.0) / box.width() : 1.0;
  QTransform t;
  t.translate(W / 2.0, H / 2.0);
  t.rotate(-90.0);
  t.scale(along, 1.0);
  t.translate(-box.center().x(), -box.center().y());
  painter.setPen(Qt::NoPen);
  painter.setBrush(Qt::white);
  painter.drawPath(t.map(path));
  return p;
}

// The artwork's word unless the user's language has another one.
QPixmap coordinateWord(const QString& Resource, const char* English, int W, int H) {
  const QString word = QCoreApplication::translate("Orvana::Pictures", English);
  if (word != QLatin1String(English)) return drawnVerticalWord(word, W, H);
  return load(Resource);
}

}  // namespace

QString ResourcePath(const QString& Name) {
  return QStringLiteral(":/assets/") + Name + QStringLiteral(".png");
}

QPixmap ResourcePicture(const QString& Name) { return load(Name); }

QPixmap MoonPicture(int Number) { return load(QStringLiteral("moon/Image%1").arg(Number)); }

QString MoonPictureName(int Number) { return QStringLiteral("moon/Image%1").arg(Number); }

QImage MoonImage(int Number) { return loadImage(MoonPictureName(Number)); }

TMoonPicture::TMoonPicture(int Number, QWidget* Parent) : QLabel(Parent), m_number(Number) {}

const QImage& TMoonPicture::Picture() {
  if (!m_loaded) {
    m_picture = MoonImage(m_number);
    m_loaded = true;
    ++g_moonPictureLoads;
    // An opaque picture covers the panel below it: the panel need not paint there.
    setAttribute(Qt::WA_OpaquePaintEvent, !m_picture.hasAlphaChannel());
  }
  return m_picture;
}

int TMoonPicture::LoadCount() { return g_moonPictureLoads; }

void TMoonPicture::showEvent(QShowEvent* Event) {
  // Read while the animation step shows the control, before anything paints.
  Picture();
  QLabel::showEvent(Event);
}

void TMoonPicture::SetSeenFromSouth(bool South) {
  if (South == m_seenFromSouth) return;
  m_seenFromSouth = South;
  update();
}

void TMoonPicture::paintEvent(QPaintEvent* Event) {
  QPainter painter(this);
  painter.setClipRegion(Event->region());
  if (m_seenFromSouth) {
    // A half turn maps whole pixels onto whole pixels: no smoothing is needed.
    const QPointF centre =
        parentWidget() ? QRectF(parentWidget()->rect()).center() - QPointF(pos()) : QRectF(rect()).center();
    painter.translate(centre);
    painter.rotate(180.0);
    painter.translate(-centre);
  }
  // At the top left in logical pixels, as a label shows its pixmap.
  painter.drawImage(QPointF(0, 0), Picture());
}

TMoonPicture* CreateMoonPicture(QWidget* Parent, int Number, const QRect& Geometry) {
  auto* picture = new TMoonPicture(Number, Parent);
  picture->setObjectName(QStringLiteral("Image%1").arg(Number));
  picture->setGeometry(Geometry);
  picture->setAttribute(Qt::WA_TransparentForMouseEvents);
  picture->hide();
  return picture;
}

QPixmap Background() { return load(QStringLiteral("background/Image29")); }

QPixmap WorldMap() { return load(QStringLiteral("map/map")); }

QPixmap Marker() { return load(QStringLiteral("map/prick")); }

QPixmap CrosshairRow() { return load(QStringLiteral("map/crosshair-h")); }

QPixmap CrosshairColumn() { return load(QStringLiteral("map/crosshair-v")); }

QPixmap DotHorizontal() { return load(QStringLiteral("map/dot-h")); }

QPixmap DotVertical() { return load(QStringLiteral("map/dot-v")); }

QPixmap LatitudeWord() {
  return coordinateWord(QStringLiteral("labels/Imagelat"),
                        QT_TRANSLATE_NOOP("Orvana::Pictures", "Latitude"), 9, 45);
}

QPixmap LongitudeWord() {
  return coordinateWord(QStringLiteral("labels/Imagelong"),
                        QT_TRANSLATE_NOOP("Orvana::Pictures", "Longitude"), 11, 56);
}

QIcon ApplicationIcon() {
  QIcon icon;
  for (int size : kApplicationIconSizes) {
    // Icon files are not scaled: the 1x file of each size.
    QImage image;
    if (!(g_readAhead && g_readAhead->Take(applicationIconName(size), image)))
      image = readImage(applicationIconName(size), 1.0);
    if (!image.isNull()) icon.addPixmap(QPixmap::fromImage(std::move(image)));
  }
  return icon;
}

QIcon HalfTurn(const QIcon& Icon) {
  QIcon turned;
  const QTransform halfTurn = QTransform().rotate(180.0);
  for (const QSize& size : Icon.availableSizes()) turned.addPixmap(Icon.pixmap(size, 1.0).transformed(halfTurn));
  return turned;
}

// ---- Reading ahead ---------------------------------------------------------------------

TPictureReadAhead::TPictureReadAhead() {
  // In the order the window asks for them (the background, the largest, is given
  // to its control last); the program's icon is set after the first paint.
  m_pending << QStringLiteral("map/map") << QStringLiteral("map/prick")
            << QStringLiteral("map/crosshair-h") << QStringLiteral("map/crosshair-v")
            << QStringLiteral("map/dot-h") << QStringLiteral("map/dot-v")
            << QStringLiteral("labels/Imagelat") << QStringLiteral("labels/Imagelong");
  // The buttons, created after the coordinates: normal and highlight, bottom to top.
  for (const char* name : {"exitimg", "exitimg2", "saveimg", "saveimg2", "changeimg", "changeimg2",
                           "Helpimg", "helpimg2"})
    m_pending << QStringLiteral("buttons/") + QLatin1String(name);
  // The signs before the figures, then FIND PLACE and ALMANAC.
  m_pending << QStringLiteral("labels/approx") << QStringLiteral("buttons/findimg")
            << QStringLiteral("buttons/findimg2") << QStringLiteral("buttons/almanacimg")
            << QStringLiteral("buttons/almanacimg2") << QStringLiteral("background/Image29");
  // Then the toolkit's image plugins, which its style loads at the first paint.
  m_pending << QString::fromLatin1(kImagePlugins);
  for (int size : kApplicationIconSizes) m_pending << applicationIconName(size);
  const qreal ratio = screenRatio();
  g_readAhead = this;
  m_worker = std::thread([this, ratio] { run(ratio); });
}

TPictureReadAhead::~TPictureReadAhead() {
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_stop = true;
    m_pending.clear();
  }
  m_work.notify_all();
  m_worker.join();
  g_readAhead = nullptr;
}

void TPictureReadAhead::Add(const QStringList& Names) {
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_stop) return;
    for (const QString& name : Names)
      if (!m_pending.contains(name) && m_done.find(name) == m_done.end()) m_pending << name;
  }
  m_work.notify_all();
}

void ReadAhead(const QStringList& Names) {
  if (g_readAhead) g_readAhead->Add(Names);
}

void TPictureReadAhead::run(qreal DevicePixelRatio) {
  for (;;) {
    QString name;
    {
      // Waits for names asked for later (the moon pictures of a walk) until the end.
      std::unique_lock<std::mutex> lock(m_mutex);
      m_work.wait(lock, [this] { return m_stop || !m_pending.isEmpty(); });
      if (m_stop) return;
      name = m_pending.first();
    }
    const bool icon = name.startsWith(QLatin1String("icons/"));
    QImage image;
    if (name == QLatin1String(kImagePlugins))
      loadImagePlugins();
    else
      image = readImage(name, icon ? 1.0 : DevicePixelRatio);
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      if (m_stop) return;
      m_pending.removeFirst();
      m_done[name] = std::move(image);
    }
    m_ready.notify_all();
  }
}

bool TPictureReadAhead::Take(const QString& Name, QImage& Image) {
  std::unique_lock<std::mutex> lock(m_mutex);
  if (!m_pending.contains(Name) && m_done.find(Name) == m_done.end()) return false;
  m_ready.wait(lock, [&] { return m_done.find(Name) != m_done.end(); });
  auto it = m_done.find(Name);
  Image = std::move(it->second);
  m_done.erase(it);
  return true;
}

}  // namespace Orvana::Pictures
