#include "UiArt.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QStringList>

#include <cmath>

namespace Art {

namespace {

// Where the labels stand (logical pixels of the 800 × 480 window). The moon's
// times are white, the sun's times black, so the card behind the sun group is light.
const QRectF kButtonCard(684.5, 8.5, 114.0, 144.0);
const QRectF kMoonCard(689.5, 162.5, 108.0, 176.0);
const QRectF kSunCard(689.5, 340.5, 108.0, 97.0);
const QRectF kMapFrame(310.5, 234.5, 361.0, 181.0);

void addDither(QImage& img, std::uint64_t seed) {
  // A faint seeded grain that keeps the long gradients free of bands.
  Rng rng(seed);
  for (int y = 0; y < img.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
    for (int x = 0; x < img.width(); ++x) {
      const int d = static_cast<int>(rng.next() % 3) - 1;
      const QRgb c = line[x];
      line[x] = qRgb(std::clamp(qRed(c) + d, 0, 255), std::clamp(qGreen(c) + d, 0, 255),
                     std::clamp(qBlue(c) + d, 0, 255));
    }
  }
}

}  // namespace

QImage renderBackground(int scale) {
  QImage img(800 * scale, 480 * scale, QImage::Format_RGB32);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing, true);
  p.scale(scale, scale);

  // Night sky: deep blue, a little lighter towards the top right, with a halo
  // around the moon picture.
  QLinearGradient sky(QPointF(0, 0), QPointF(260, 480));
  sky.setColorAt(0.0, QColor(20, 32, 72));
  sky.setColorAt(1.0, QColor(8, 13, 34));
  p.fillRect(QRectF(0, 0, 800, 480), sky);
  QRadialGradient halo(QPointF(155, 155), 300);
  halo.setColorAt(0.0, QColor(70, 95, 170, 90));
  halo.setColorAt(0.55, QColor(40, 60, 130, 35));
  halo.setColorAt(1.0, QColor(40, 60, 130, 0));
  p.fillRect(QRectF(0, 0, 800, 480), halo);
  QRadialGradient dawn(QPointF(800, 480), 260);
  dawn.setColorAt(0.0, QColor(60, 70, 120, 70));
  dawn.setColorAt(1.0, QColor(60, 70, 120, 0));
  p.fillRect(QRectF(0, 0, 800, 480), dawn);

  // The moon panel's place.
  p.fillRect(QRectF(0, 0, 310, 310), Qt::black);
  p.setPen(QPen(QColor(120, 140, 200, 70), 1.0));
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRectF(310.5, -1, 1, 312).adjusted(0, 0, -1, 0));
  p.drawLine(QPointF(0, 310.5), QPointF(310.5, 310.5));

  // Frame of the map.
  p.setPen(QPen(QColor(150, 170, 220, 90), 1.0));
  p.drawRect(kMapFrame);

  // Right column: the buttons and the moon group on darker glass cards.
  p.setPen(QPen(QColor(150, 170, 230, 55), 1.0));
  p.setBrush(QColor(0, 4, 20, 70));
  p.drawRoundedRect(kButtonCard, 5, 5);
  p.drawRoundedRect(kMoonCard, 5, 5);

  // The sun group in daylight: a pale sky with the sun in its top right corner.
  QLinearGradient day(kSunCard.topLeft(), kSunCard.bottomLeft());
  day.setColorAt(0.0, QColor(250, 246, 232));
  day.setColorAt(1.0, QColor(214, 230, 248));
  p.setPen(QPen(QColor(255, 255, 255, 150), 1.0));
  p.setBrush(day);
  p.drawRoundedRect(kSunCard, 5, 5);
  p.save();
  QPainterPath clip;
  clip.addRoundedRect(kSunCard.adjusted(0.5, 0.5, -0.5, -0.5), 4.5, 4.5);
  p.setClipPath(clip);
  const QPointF sun(kSunCard.right() - 4, kSunCard.top() + 4);
  QRadialGradient glow(sun, 46);
  glow.setColorAt(0.0, QColor(255, 214, 110, 210));
  glow.setColorAt(0.35, QColor(255, 226, 150, 90));
  glow.setColorAt(1.0, QColor(255, 236, 190, 0));
  p.setPen(Qt::NoPen);
  p.setBrush(glow);
  p.drawEllipse(sun, 46, 46);
  p.setBrush(QColor(255, 196, 64));
  p.drawEllipse(sun, 11, 11);
  p.restore();
  p.end();

  addDither(img, 0x494D4732390000ull + static_cast<std::uint64_t>(scale));
  return img;
}

QImage renderButton(const ArtFont& font, const QStringList& lines, int width, int height,
                    bool highlight, int scale) {
  QImage img(width * scale, height * scale, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing, true);
  p.scale(scale, scale);
  const QRectF bar(0.5, 0.5, width - 1.0, height - 1.0);
  QLinearGradient g(bar.topLeft(), bar.bottomLeft());
  if (highlight) {
    g.setColorAt(0.0, QColor(176, 188, 210));
    g.setColorAt(0.5, QColor(140, 153, 178));
    g.setColorAt(1.0, QColor(118, 130, 156));
  } else {
    g.setColorAt(0.0, QColor(122, 128, 140));
    g.setColorAt(0.5, QColor(90, 96, 108));
    g.setColorAt(1.0, QColor(70, 75, 86));
  }
  p.setPen(QPen(highlight ? QColor(60, 70, 92) : QColor(34, 38, 46), 1.0));
  p.setBrush(g);
  p.drawRoundedRect(bar, 3, 3);
  p.setPen(QPen(QColor(255, 255, 255, highlight ? 110 : 60), 1.0));
  p.drawLine(QPointF(3, 1.5), QPointF(width - 3, 1.5));

  // Text: as large as fits, narrowed a little where a line would be too long.
  const double size = lines.size() > 1 ? 7.4 : 8.6;
  const double lineGap = lines.size() > 1 ? 7.6 : 0.0;
  const double maxWidth = width - 8.0;
  for (int i = 0; i < lines.size(); ++i) {
    const double w = font.width(lines[i], size);
    const double xScale = w > maxWidth ? maxWidth / w : 1.0;
    const double cy = height / 2.0 + (i - (lines.size() - 1) / 2.0) * lineGap;
    drawCentredText(p, font, lines[i], size, width / 2.0, cy + 0.6,
                    QColor(0, 0, 0, highlight ? 120 : 100), xScale);
    drawCentredText(p, font, lines[i], size, width / 2.0, cy, Qt::white, xScale);
  }
  p.end();
  return img;
}

QImage renderApproxSign(int scale) {
  QImage img(10 * scale, 7 * scale, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing, true);
  p.scale(scale, scale);
  // At 10 x 7 a full-height wave blurs into a blob: the waves are shallow and
  // sit on pixel rows at scale 1; the @2x sign can afford the classic shape.
  const bool small = scale == 1;
  p.setPen(QPen(Qt::white, small ? 1.0 : 1.1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::NoBrush);
  const double bases[2] = {small ? 1.75 : 2.3, small ? 4.75 : 5.0};
  for (double base : bases) {
    QPainterPath wave;
    const int steps = 24;
    for (int i = 0; i <= steps; ++i) {
      const double t = static_cast<double>(i) / steps;
      const QPointF pt(1.0 + 8.0 * t,
                       base - (small ? 0.7 : 0.95) * std::sin(t * 2.0 * 3.14159265358979));
      if (i == 0)
        wave.moveTo(pt);
      else
        wave.lineTo(pt);
    }
    p.drawPath(wave);
  }
  p.end();
  return img;
}

QImage renderVerticalWord(const ArtFont& font, const QString& word, int width, int height,
                          int scale) {
  QImage img(width * scale, height * scale, QImage::Format_RGB32);
  img.fill(QColor(28, 64, 170));
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing, true);
  p.scale(scale, scale);
  // Largest size whose letters (ascenders and descenders) fit the width.
  double size = width * 1.05;
  QPainterPath path = font.path(word, size);
  QRectF box = path.boundingRect();
  while (size > 4.0 && box.height() > width - 1.2) {
    size -= 0.1;
    path = font.path(word, size);
    box = path.boundingRect();
  }
  const double along = box.width() > height - 3.0 ? (height - 3.0) / box.width() : 1.0;
  QTransform t;
  t.translate(width / 2.0, height / 2.0);
  t.rotate(-90.0);
  t.scale(along, 1.0);
  t.translate(-box.center().x(), -box.center().y());
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  p.drawPath(t.map(path));
  p.end();
  return img;
}

QImage renderMarker(int scale) {
  QImage img(4 * scale, 4 * scale, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  if (scale == 1) {
    // Drawn pixel by pixel: at 4 × 4 a painted circle only blurs.
    const QRgb w = qRgba(255, 255, 255, 255), c = qRgba(110, 110, 110, 110),
               r = qRgba(235, 30, 30, 255);
    const QRgb rows[4][4] = {{c, w, w, c}, {w, r, r, w}, {w, r, r, w}, {c, w, w, c}};
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x) img.setPixel(x, y, rows[y][x]);
    return img;
  }
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing, true);
  p.scale(scale, scale);
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  p.drawEllipse(QPointF(2, 2), 2.0, 2.0);
  p.setBrush(QColor(235, 30, 30));
  p.drawEllipse(QPointF(2, 2), 1.25, 1.25);
  p.end();
  return img;
}

QImage renderWhite(int width, int height, int scale) {
  QImage img(width * scale, height * scale, QImage::Format_RGB32);
  img.fill(Qt::white);
  return img;
}

}  // namespace Art
