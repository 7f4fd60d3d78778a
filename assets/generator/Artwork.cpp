#include "Artwork.h"

#include "MapArt.h"
#include "MoonArt.h"
#include "UiArt.h"

#include <QFileInfo>
#include <QPainter>
#include <QStringList>

#include <atomic>
#include <map>
#include <thread>

namespace Art {

namespace {

// Moon pictures are drawn at twice their size and averaged down, so the two
// variants show exactly the same moon.
constexpr int kMoonSize2x = 600;
constexpr double kMoonRadius2x = 282.0;

QImage halve(const QImage& src) {
  const QImage s = src.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  QImage out(s.width() / 2, s.height() / 2, QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < out.height(); ++y) {
    const auto* a = reinterpret_cast<const QRgb*>(s.constScanLine(2 * y));
    const auto* b = reinterpret_cast<const QRgb*>(s.constScanLine(2 * y + 1));
    auto* o = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < out.width(); ++x) {
      // NOLINTNEXTLINE(bugprone-implicit-widening-of-multiplication-result): 2x < width
      const QRgb p[4] = {a[2 * x], a[2 * x + 1], b[2 * x], b[2 * x + 1]};
      auto avg = [&](int (*ch)(QRgb)) {
        return (ch(p[0]) + ch(p[1]) + ch(p[2]) + ch(p[3]) + 2) / 4;
      };
      o[x] = qRgba(avg(qRed), avg(qGreen), avg(qBlue), avg(qAlpha));
    }
  }
  return src.hasAlphaChannel() ? out : out.convertToFormat(QImage::Format_RGB32);
}

/// Runs work(i) for i in [0, n) on a few threads; each i writes only its own results.
template <typename F>
void parallelFor(int n, F work) {
  std::atomic<int> next{0};
  const unsigned hw = std::max(1u, std::min(16u, std::thread::hardware_concurrency()));
  std::vector<std::thread> threads;
  for (unsigned t = 0; t < hw; ++t)
    threads.emplace_back([&] {
      for (int i = next++; i < n; i = next++) work(i);
    });
  for (std::thread& th : threads) th.join();
}

void addPair(std::vector<Picture>& out, const QString& base,
             const std::function<QImage(int)>& render) {
  out.push_back({base + QStringLiteral(".png"), render(1), 1});
  out.push_back({base + QStringLiteral("@2x.png"), render(2), 2});
}

}  // namespace

bool renderAll(const ArtInputs& inputs, std::vector<Picture>& pictures, QString* error) {
  if (!QFileInfo::exists(inputs.fontFile)) {
    if (error) *error = QStringLiteral("font file not found: %1").arg(inputs.fontFile);
    return false;
  }
  const ArtFont font(inputs.fontFile);
  if (!font.isValid()) {
    if (error) *error = QStringLiteral("font file not usable: %1").arg(inputs.fontFile);
    return false;
  }
  std::vector<LandPolygon> land;
  if (!loadLandTopoJson(inputs.landFile, land, error)) return false;

  pictures.clear();
  const MoonSurface surface = buildMoonSurface(kMoonSize2x, kMoonRadius2x);

  // Moon pictures.
  const std::vector<MoonPictureSpec>& specs = moonPictureSpecs();
  const std::size_t firstMoon = pictures.size();
  for (const MoonPictureSpec& s : specs) {
    const QImage big = renderMoonPhase(surface, s.elongationDeg, 2 * s.shiftY, s.number == 24);
    const QString base = QStringLiteral("moon/Image%1").arg(s.number);
    pictures.push_back({base + QStringLiteral(".png"), halve(big), 1});
    pictures.push_back({base + QStringLiteral("@2x.png"), big, 2});
  }
  // Stored with a palette: the window keeps them in memory as 8 bits a pixel.
  parallelFor(static_cast<int>(pictures.size() - firstMoon), [&](int i) {
    QImage& image = pictures[firstMoon + static_cast<std::size_t>(i)].image;
    image = toPalette(image);
  });

  // Tray icons, each size drawn for itself.
  const int traySizes[] = {16, 32, 64};
  std::vector<Picture> tray(specs.size() * 3 + 3);
  parallelFor(static_cast<int>(tray.size()), [&](int i) {
    const int sizeIndex = i % 3;
    const int size = traySizes[sizeIndex];
    const std::size_t which = static_cast<std::size_t>(i / 3);
    if (which < specs.size()) {
      const MoonPictureSpec& s = specs[which];
      tray[static_cast<std::size_t>(i)] = {
          QStringLiteral("tray/%1/TrayIcon%2.png").arg(size).arg(s.number),
          renderTrayMoon(surface, s.elongationDeg, size), 1};
    } else {
      tray[static_cast<std::size_t>(i)] = {QStringLiteral("tray/%1/Traymoon.png").arg(size),
                                           renderTraymoonBadge(surface, size), 1};
    }
  });
  pictures.insert(pictures.end(), tray.begin(), tray.end());

  // The application icon in the usual theme sizes.
  for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
    pictures.push_back(
        {QStringLiteral("icons/orvana-%1.png").arg(size), renderApplicationIcon(surface, size), 1});

  // Map and pointer.
  addPair(pictures, QStringLiteral("map/map"),
          [&](int k) { return renderWorldMap(land, font, k); });
  addPair(pictures, QStringLiteral("map/prick"), [](int k) { return renderMarker(k); });
  addPair(pictures, QStringLiteral("map/crosshair-h"),
          [](int k) { return renderWhite(360, 1, k); });
  addPair(pictures, QStringLiteral("map/crosshair-v"),
          [](int k) { return renderWhite(1, 180, k); });
  addPair(pictures, QStringLiteral("map/dot-h"), [](int k) { return renderWhite(5, 2, k); });
  addPair(pictures, QStringLiteral("map/dot-v"), [](int k) { return renderWhite(2, 5, k); });

  // Background, buttons and labels.
  addPair(pictures, QStringLiteral("background/Image29"),
          [](int k) { return renderBackground(k); });
  struct ButtonSpec {
    const char *normal, *highlight;
    QStringList lines;
    int width, height;
  };
  const ButtonSpec buttons[] = {
      {"exitimg", "exitimg2", {QStringLiteral("EXIT")}, 99, 16},
      {"saveimg", "saveimg2", {QStringLiteral("SAVE SETTINGS")}, 99, 16},
      {"changeimg",
       "changeimg2",
       {QStringLiteral("CHANGE START"), QStringLiteral("OF WEEK")},
       98,
       18},
      {"Helpimg", "helpimg2", {QStringLiteral("HELP (on / off)")}, 99, 16},
      // Between the month list and the fish-day box, where the date row has room.
      {"findimg", "findimg2", {QStringLiteral("FIND PLACE")}, 95, 16},
      // At the end of the time zone's row, between the summer-time box and the
      // button panel.
      {"almanacimg", "almanacimg2", {QStringLiteral("ALMANAC")}, 62, 16},
  };
  for (const ButtonSpec& b : buttons) {
    addPair(pictures, QStringLiteral("buttons/%1").arg(QLatin1String(b.normal)),
            [&](int k) { return renderButton(font, b.lines, b.width, b.height, false, k); });
    addPair(pictures, QStringLiteral("buttons/%1").arg(QLatin1String(b.highlight)),
            [&](int k) { return renderButton(font, b.lines, b.width, b.height, true, k); });
  }
  addPair(pictures, QStringLiteral("labels/approx"), [](int k) { return renderApproxSign(k); });
  addPair(pictures, QStringLiteral("labels/Imagelat"),
          [&](int k) { return renderVerticalWord(font, QStringLiteral("Latitude"), 9, 45, k); });
  addPair(pictures, QStringLiteral("labels/Imagelong"),
          [&](int k) { return renderVerticalWord(font, QStringLiteral("Longitude"), 11, 56, k); });
  return true;
}

namespace {

const QImage& find(const std::vector<Picture>& pictures, const QString& path) {
  static const QImage none;
  for (const Picture& p : pictures)
    if (p.path == path) return p.image;
  return none;
}

void text(QPainter& p, const ArtFont& font, const QString& s, double size, double x,
          double baseline, const QColor& c) {
  QTransform t;
  t.translate(x, baseline);
  p.save();
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setPen(Qt::NoPen);
  p.setBrush(c);
  p.drawPath(t.map(font.path(s, size)));
  p.restore();
}

// The slot → picture binding of the window (slot 1 … 31).
const int kSlotPicture[31] = {24, 25, 1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 12, 13,
                              13, 14, 14, 15, 16, 17, 18, 19, 27, 20, 21, 22, 23, 26, 28};

void drawMockWindow(QPainter& p, const std::vector<Picture>& pics, const ArtFont& font,
                    QPointF at) {
  p.save();
  p.translate(at);
  p.drawImage(0, 0, find(pics, "background/Image29.png"));
  p.fillRect(QRect(0, 0, 310, 310), Qt::black);
  p.drawImage(5, 5, find(pics, "moon/Image9.png"));
  const QColor listBg(255, 255, 255);
  for (QRect r : {QRect(310, 24, 360, 61), QRect(311, 104, 50, 129), QRect(363, 104, 41, 129),
                  QRect(406, 104, 265, 129), QRect(179, 310, 73, 52), QRect(253, 310, 56, 52),
                  QRect(179, 362, 73, 52), QRect(253, 362, 56, 52), QRect(176, 415, 133, 59)})
    p.fillRect(r, listBg);
  p.drawImage(311, 235, find(pics, "map/map.png"));
  p.drawImage(311 + 196, 235 + 29, find(pics, "map/prick.png"));
  p.drawImage(311 + 186, 235 + 30, find(pics, "map/dot-h.png"));
  p.drawImage(311 + 197, 235 + 18, find(pics, "map/dot-v.png"));
  p.drawImage(311, 235 + 60, find(pics, "map/crosshair-h.png"));
  p.drawImage(311, 235 + 70, find(pics, "map/crosshair-h.png"));
  p.drawImage(311 + 100, 235, find(pics, "map/crosshair-v.png"));
  p.drawImage(311 + 110, 235, find(pics, "map/crosshair-v.png"));
  p.drawImage(690, 15, find(pics, "buttons/exitimg.png"));
  p.drawImage(690, 72, find(pics, "buttons/saveimg2.png"));
  p.drawImage(690, 100, find(pics, "buttons/changeimg.png"));
  p.drawImage(690, 129, find(pics, "buttons/Helpimg.png"));
  p.drawImage(425, 86, find(pics, "buttons/findimg.png"));
  p.drawImage(620, 7, find(pics, "buttons/almanacimg.png"));
  p.drawImage(166, 311, find(pics, "labels/Imagelat.png"));
  p.drawImage(166, 359, find(pics, "labels/Imagelong.png"));
  for (int y : {281, 313, 324}) p.drawImage(699, y, find(pics, "labels/approx.png"));
  const double s = 11.0;
  const QColor white(255, 255, 255), black(0, 0, 0), silver(192, 192, 192);
  auto label = [&](const char* t, double x, double top, const QColor& c) {
    text(p, font, QString::fromUtf8(t), s, x, top + 10, c);
  };
  label("Time Zone:", 313, 7, white);
  label("Moon Rise:", 698, 169, white);
  label("21:43:10", 698, 182, white);
  label("Moon Transit:", 698, 201, white);
  label("03:58:41", 698, 214, white);
  label("Moon Set:", 698, 233, white);
  label("10:05:17", 698, 246, white);
  label("Moon Phase:", 698, 268, white);
  label("98%", 712, 279, white);
  label("Moon Distance:", 698, 298, white);
  label("384402 km", 712, 311, white);
  label("238856 miles", 712, 322, white);
  label("Sun Rise:", 698, 343, black);
  label("06:12:44", 698, 356, black);
  label("Sun Transit:", 698, 374, black);
  label("12:05:31", 698, 387, black);
  label("Sun Set:", 698, 406, black);
  label("17:58:02", 698, 419, black);
  label("New Moon:", 40, 320, white);
  label("6", 120, 320, white);
  label("First Quarter:", 40, 360, white);
  label("Full Moon:", 40, 400, white);
  label("Last Quarter:", 40, 440, white);
  label("59\u00B0N.20  18\u00B0E.05", 314, 415, white);
  label("Decimal Degrees", 314, 432, white);
  label("59\u00B0N\u00B012  18\u00B0E\u00B03", 560, 415, silver);
  label("Orvana 3.4", 314, 448, white);
  label("Credit: pictures", 678, 454, white);
  label("+/- 1 day", 2, 294, white);
  p.restore();
}

}  // namespace

QImage contactSheet(const std::vector<Picture>& pictures, const ArtFont& font) {
  const int W = 2340, H = 2000;
  QImage sheet(W, H, QImage::Format_RGB32);
  sheet.fill(QColor(96, 100, 108));
  QPainter p(&sheet);
  p.setRenderHint(QPainter::SmoothPixmapTransform, true);
  const QColor ink(245, 245, 245);
  auto heading = [&](const QString& t, int x, int y) { text(p, font, t, 16, x, y, ink); };
  auto magnified = [&](const QString& path, int mx, int my, int k) {
    const QImage& img = find(pictures, path);
    p.save();
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    p.fillRect(QRect(mx - 2, my - 2, img.width() * k + 4, img.height() * k + 4),
               QColor(20, 30, 60));
    p.drawImage(QRect(mx, my, img.width() * k, img.height() * k), img);
    p.restore();
  };

  // Row 1: the window mock-up, the map at 2x, the buttons at 2x, small pictures magnified.
  heading(QStringLiteral("Window mock-up: pictures and sample labels at their places"), 20, 28);
  drawMockWindow(p, pictures, font, QPointF(20, 40));
  heading(QStringLiteral("map@2x"), 840, 28);
  p.drawImage(840, 40, find(pictures, QStringLiteral("map/map@2x.png")));
  heading(QStringLiteral("buttons@2x"), 1580, 28);
  int by = 40;
  for (const char* b :
       {"exitimg", "exitimg2", "saveimg", "saveimg2", "changeimg", "changeimg2", "Helpimg",
        "helpimg2", "findimg", "findimg2", "almanacimg", "almanacimg2"}) {
    p.drawImage(1580, by,
                find(pictures, QStringLiteral("buttons/%1@2x.png").arg(QLatin1String(b))));
    by += 44;
  }
  heading(QStringLiteral("x4: approx, prick, prick@2x, dots, words"), 1800, 28);
  magnified(QStringLiteral("labels/approx.png"), 1800, 44, 4);
  magnified(QStringLiteral("map/prick.png"), 1860, 44, 4);
  magnified(QStringLiteral("map/prick@2x.png"), 1890, 44, 4);
  magnified(QStringLiteral("map/dot-h.png"), 1940, 44, 4);
  magnified(QStringLiteral("map/dot-v.png"), 1975, 44, 4);
  magnified(QStringLiteral("labels/Imagelat.png"), 1800, 100, 4);
  magnified(QStringLiteral("labels/Imagelong.png"), 1850, 100, 4);
  magnified(QStringLiteral("labels/Imagelat@2x.png"), 1910, 100, 2);
  magnified(QStringLiteral("labels/Imagelong@2x.png"), 1940, 100, 2);

  // Row 2: moon pictures at full size and the application icon.
  heading(QStringLiteral("Image24 (new), Image25, Image28 (thinnest, shifted), Image7, Image13 at "
                         "300 px in the panel"),
          20, 548);
  int x = 20;
  for (int n : {24, 25, 28, 7, 13}) {
    p.fillRect(QRect(x - 5, 560, 310, 310), Qt::black);
    // Panel positions: Image25 stands at (5, 8), Image28 at (5, 2), the others at (5, 5).
    p.drawImage(x, 560 + (n == 25 ? 8 : (n == 28 ? 2 : 5)),
                find(pictures, QStringLiteral("moon/Image%1.png").arg(n)));
    x += 320;
  }
  heading(QStringLiteral("Application icon 16 ... 256"), 1640, 548);
  int y = 560;
  for (const QColor& panel : {QColor(236, 236, 236), QColor(42, 42, 46)}) {
    p.fillRect(QRect(1640, y, 680, 266), panel);
    int ix = 1648;
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
      p.drawImage(ix, y + 5, find(pictures, QStringLiteral("icons/orvana-%1.png").arg(size)));
      ix += size + 8;
    }
    y += 272;
  }

  // Row 3: every slot, in the order of the animation.
  heading(QStringLiteral("Slots 1-31 in animation order (half size)"), 20, 1124);
  for (int i = 0; i < 31; ++i) {
    const int col = i % 14, row = i / 14;
    const int px = 20 + col * 162, py = 1134 + row * 172;
    const QImage& img = find(pictures, QStringLiteral("moon/Image%1.png").arg(kSlotPicture[i]));
    p.drawImage(QRectF(px, py, 150, 150), img);
    text(p, font, QStringLiteral("%1: Image%2").arg(i + 1).arg(kSlotPicture[i]), 11, px, py + 163,
         ink);
  }

  // Row 4: tray icons on a light and a dark panel.
  heading(QStringLiteral(
              "Tray icons in slot order at 16, 32, 64 on light and dark panels; Traymoon last"),
          20, 1668);
  y = 1680;
  for (int size : {16, 32, 64}) {
    for (const QColor& panel : {QColor(236, 236, 236), QColor(42, 42, 46)}) {
      const int step = size + 8;
      p.fillRect(QRect(20, y, 32 * step + 8, size + 8), panel);
      for (int i = 0; i < 31; ++i)
        p.drawImage(24 + i * step, y + 4,
                    find(pictures,
                         QStringLiteral("tray/%1/TrayIcon%2.png").arg(size).arg(kSlotPicture[i])));
      p.drawImage(24 + 31 * step, y + 4,
                  find(pictures, QStringLiteral("tray/%1/Traymoon.png").arg(size)));
      y += size + 10;
    }
  }
  p.end();
  return sheet;
}

QByteArray resourceCollection(const std::vector<Picture>& pictures) {
  QStringList paths;
  for (const Picture& p : pictures) paths << p.path;
  paths.sort();
  QByteArray out =
      "<!DOCTYPE RCC>\n<!-- Written by orvana_artgen together with the pictures; do not edit. -->\n"
      "<RCC version=\"1.0\">\n<qresource prefix=\"/assets\">\n";
  for (const QString& path : paths) out += "    <file>" + path.toUtf8() + "</file>\n";
  out += "</qresource>\n</RCC>\n";
  return out;
}

}  // namespace Art
