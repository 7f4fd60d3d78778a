// Shared pieces of the picture generator: a seeded random source, value noise,
// small maths helpers and text drawn from glyph outlines.
//
// Everything here is deterministic: no clock, no system random source, no
// machine font lookup. The same inputs give the same pictures on every run.
#pragma once

#include <QImage>
#include <QPainterPath>
#include <QRawFont>
#include <QString>

#include <cmath>
#include <cstdint>

namespace Art {

/// A rendered picture and the path it is written to, relative to assets/
/// (for example "moon/Image13.png"). `scale` is 1 for the normal picture and 2
/// for its "@2x" variant; the contact sheet shows the scale-1 pictures.
struct Picture {
  QString path;
  QImage image;
  int scale = 1;
};

/// SplitMix64: a small, fully specified generator. Its doubles come from the top
/// 53 bits, so the sequence is the same with every compiler and library (the
/// standard distributions are not specified that tightly).
class Rng {
public:
  explicit Rng(std::uint64_t seed) : m_state(seed) {}
  std::uint64_t next();
  /// Uniform in [0, 1).
  double uniform();
  /// Uniform in [lo, hi).
  double uniform(double lo, double hi) { return lo + (hi - lo) * uniform(); }

private:
  std::uint64_t m_state;
};

/// Value noise on the integer lattice, trilinear with a quintic fade; result in [0, 1].
double valueNoise(double x, double y, double z, std::uint32_t seed);
/// Sum of `octaves` noise layers, frequency doubling and amplitude halving; result in [0, 1].
double fbm(double x, double y, double z, int octaves, std::uint32_t seed);

inline double clamp01(double v) { return v < 0.0 ? 0.0 : (v > 1.0 ? 1.0 : v); }
inline double mix(double a, double b, double t) { return a + (b - a) * t; }
/// Hermite step from 0 at e0 to 1 at e1 (e0 may be larger than e1 for a falling step).
inline double smoothstep(double e0, double e1, double x) {
  const double t = clamp01((x - e0) / (e1 - e0));
  return t * t * (3.0 - 2.0 * t);
}
inline int toByte(double v) { return static_cast<int>(std::lround(clamp01(v) * 255.0)); }

/// Text as filled outlines of one font file. The outlines are taken without
/// hinting at a fixed design size and scaled, so the result depends on the
/// font file and Qt's rasteriser only, not on the machine's font settings.
class ArtFont {
public:
  explicit ArtFont(const QString& fontFile);
  bool isValid() const { return m_raw.isValid(); }
  /// Outline of `text` at `pixelSize` (em size in pixels), baseline at y = 0,
  /// starting at x = 0, kerned.
  QPainterPath path(const QString& text, double pixelSize) const;
  /// Advance width of `text` at `pixelSize`.
  double width(const QString& text, double pixelSize) const;
  /// Height of the capital letters above the baseline at `pixelSize`.
  double capHeight(double pixelSize) const;

private:
  QRawFont m_raw;
  static constexpr double kDesignSize = 64.0;
};

/// An opaque picture as 8 bits a pixel with a palette of at most 256 colours, for
/// pictures of few hues such as the moon's (a brightness with a slight tint): the
/// program keeps them in memory in this form, a quarter of 32 bits a pixel, and a
/// palette file decodes faster. Exact black stays exact black (the night around the
/// disc); the other colours are split into boxes by variance (each split where it
/// leaves the least squared error), each box becomes its mean colour, and every
/// pixel takes the nearest palette colour. Deterministic, no dithering.
QImage toPalette(const QImage& opaque);

/// Draws `text` centred horizontally on `centreX` with its capitals centred
/// vertically on `centreY`; `xScale` < 1 narrows the letters.
void drawCentredText(class QPainter& p, const ArtFont& font, const QString& text, double pixelSize,
                     double centreX, double centreY, const QColor& colour, double xScale = 1.0);

}  // namespace Art
