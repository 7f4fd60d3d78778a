/*
 * Reduces pictures to palettes, produces repeatable noise and turns text into painted outlines.
 * The palette part counts colours, sorts them into one list and cuts that list into ranges, whose
 * means become the palette entries. Noise is built in layers: a hash gives values at whole-number
 * points, blending fills the space between them, and octaves of that are summed. Text drawing
 * measures the glyphs first and then paints their outlines as one path, both from the same font
 * data.
 */
#include "ArtCommon.h"

#include <QPainter>
#include <QVector>

#include <algorithm>
#include <array>
#include <unordered_map>
#include <vector>

namespace Art {

namespace {

struct PaletteColour {
  QRgb rgb;            // opaque colour
  std::int64_t count;  // pixels of that colour
  int box = 0;
};

int channel(QRgb c, int ch) { return ch == 0 ? qRed(c) : (ch == 1 ? qGreen(c) : qBlue(c)); }

// Weighted squared error of a run of colours about their mean.
struct Moments {
  // Running count, per-channel sums and sum of squares are enough to get the error without a
  // second pass. Values 10 and 14, one pixel each, in one channel give w = 2, s = 24, q = 296 and
  // an error of 296 - 576 / 2 = 8, which is 4 + 4 about the mean 12.
  double w = 0, s[3] = {0, 0, 0}, q = 0;
  void add(const PaletteColour& c) {
    const double n = static_cast<double>(c.count);
    w += n;
    for (int ch = 0; ch < 3; ++ch) {
      const double v = channel(c.rgb, ch);
      s[ch] += n * v;
      q += n * v * v;
    }
  }
  double error() const { return w > 0 ? q - (s[0] * s[0] + s[1] * s[1] + s[2] * s[2]) / w : 0.0; }
};

// The boxes are neighbouring ranges that together cover the list. Sorting inside one range leaves
// the others valid, which is what lets splitBox reorder colours in place.
struct Box {
  std::size_t begin, end;  // range in the colour list
  double error;
};

double boxError(const std::vector<PaletteColour>& colours, std::size_t begin, std::size_t end) {
  Moments m;
  for (std::size_t i = begin; i < end; ++i) m.add(colours[i]);
  return m.error();
}

// Splits the box where the two halves along the best channel leave the least error;
// returns the first index of the upper half (begin when it cannot be split).
std::size_t splitBox(std::vector<PaletteColour>& colours, const Box& box) {
  double best = -1.0;
  int bestChannel = 0;
  std::size_t bestAt = box.begin;
  // Entry k is the error of the first k colours, so the backward pass can price a cut at once
  // instead of summing the left side again.
  std::vector<double> leftError(box.end - box.begin + 1);
  for (int ch = 0; ch < 3; ++ch) {
    // The full colour breaks ties within a channel. Colours in the list are distinct, so the order
    // is total and std::sort cannot give varying results.
    auto key = [ch](const PaletteColour& c) { return std::make_pair(channel(c.rgb, ch), c.rgb); };
    std::sort(colours.begin() + static_cast<std::ptrdiff_t>(box.begin),
              colours.begin() + static_cast<std::ptrdiff_t>(box.end),
              [&](const PaletteColour& a, const PaletteColour& b) { return key(a) < key(b); });
    Moments left;
    for (std::size_t i = box.begin; i < box.end; ++i) {
      leftError[i - box.begin] = left.error();
      left.add(colours[i]);
    }
    Moments right;
    // Stops at begin + 1 so that the lower half keeps at least one colour. With channel values 10,
    // 10, 20 only the cut before 20 is considered.
    for (std::size_t i = box.end; i-- > box.begin + 1;) {
      right.add(colours[i]);
      // Upper half from i; both halves keep whole runs of one channel value.
      if (channel(colours[i].rgb, ch) == channel(colours[i - 1].rgb, ch)) continue;
      const double reduction = box.error - (leftError[i - box.begin] + right.error());
      if (reduction > best) {
        best = reduction;
        bestChannel = ch;
        bestAt = i;
      }
    }
  }
  if (best < 0.0) return box.begin;
  auto key = [bestChannel](const PaletteColour& c) {
    return std::make_pair(channel(c.rgb, bestChannel), c.rgb);
  };
  // The channel loop leaves the range in blue order, while bestAt is an index into the order of
  // bestChannel. That order has to be restored before the index is used.
  std::sort(colours.begin() + static_cast<std::ptrdiff_t>(box.begin),
            colours.begin() + static_cast<std::ptrdiff_t>(box.end),
            [&](const PaletteColour& a, const PaletteColour& b) { return key(a) < key(b); });
  return bestAt;
}

}  // namespace

QImage toPalette(const QImage& opaque) {
  const QImage src = opaque.convertToFormat(QImage::Format_RGB32);
  std::unordered_map<QRgb, std::int64_t> histogram;
  bool anyBlack = false;
  for (int y = 0; y < src.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(src.constScanLine(y));
    for (int x = 0; x < src.width(); ++x) {
      // The top byte is forced to opaque so that equal colours share one key; the lookup at the
      // end masks in the same way.
      const QRgb c = line[x] | 0xFF000000u;
      if (c == 0xFF000000u)
        anyBlack = true;
      else
        ++histogram[c];
    }
  }
  std::vector<PaletteColour> colours;
  colours.reserve(histogram.size());
  for (const auto& [rgb, count] : histogram) colours.push_back({rgb, count});
  // Iteration order of the hash map is unspecified. Sorting removes it from the result.
  std::sort(colours.begin(), colours.end(),
            [](const PaletteColour& a, const PaletteColour& b) { return a.rgb < b.rgb; });

  // Black takes one of the 256 entries, outside the boxes, so that averaging cannot lighten it.
  const std::size_t maxBoxes = anyBlack ? 255 : 256;
  std::vector<Box> boxes;
  if (!colours.empty()) boxes.push_back({0, colours.size(), boxError(colours, 0, colours.size())});
  while (boxes.size() < maxBoxes) {
    // The box with the largest error (the first of equals) is split next.
    std::size_t worst = 0;
    for (std::size_t i = 1; i < boxes.size(); ++i)
      if (boxes[i].error > boxes[worst].error) worst = i;
    if (boxes.empty() || boxes[worst].error <= 0.0) break;
    // A copy, because the slot is overwritten with the lower half while the old end is still
    // needed for the upper half.
    const Box box = boxes[worst];
    const std::size_t at = splitBox(colours, box);
    if (at == box.begin) {
      boxes[worst].error = 0.0;  // one colour value in every channel run: cannot split
      continue;
    }
    boxes[worst] = {box.begin, at, boxError(colours, box.begin, at)};
    boxes.push_back({at, box.end, boxError(colours, at, box.end)});
  }

  QList<QRgb> palette;
  std::unordered_map<QRgb, int> index;
  if (anyBlack) palette.push_back(0xFF000000u);
  for (const Box& box : boxes) {
    Moments m;
    for (std::size_t i = box.begin; i < box.end; ++i) m.add(colours[i]);
    const int entry = static_cast<int>(palette.size());
    // The mean is weighted by pixel count: red 10 on three pixels and 20 on one gives 12.5, stored
    // as 13.
    palette.push_back(qRgb(static_cast<int>(std::lround(m.s[0] / m.w)),
                           static_cast<int>(std::lround(m.s[1] / m.w)),
                           static_cast<int>(std::lround(m.s[2] / m.w))));
    for (std::size_t i = box.begin; i < box.end; ++i) index[colours[i].rgb] = entry;
  }

  QImage out(src.size(), QImage::Format_Indexed8);
  out.setColorTable(palette);
  out.setDotsPerMeterX(src.dotsPerMeterX());
  out.setDotsPerMeterY(src.dotsPerMeterY());
  for (int y = 0; y < src.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(src.constScanLine(y));
    uchar* o = out.scanLine(y);
    for (int x = 0; x < src.width(); ++x) {
      const QRgb c = line[x] | 0xFF000000u;
      // Black is entry 0 because it was pushed first. Other pixels get the entry of the box that
      // holds their colour.
      o[x] = static_cast<uchar>(c == 0xFF000000u ? 0 : index.at(c));
    }
  }
  return out;
}

std::uint64_t Rng::next() {
  // Only this addition changes the state; the mixing below works on a copy. The step is odd, so
  // the state runs through all 64-bit values before it repeats.
  std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

double Rng::uniform() {
  // Dropping 11 bits leaves 53, which a double holds exactly. The largest result is 1 - 2^-53, so
  // 1 is not reached.
  return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0);  // 2^-53
}

namespace {

std::uint32_t latticeHash(std::int32_t x, std::int32_t y, std::int32_t z, std::uint32_t seed) {
  // Unsigned arithmetic makes overflow wrap by definition, and negative coordinates convert to
  // fixed bit patterns.
  std::uint32_t h = seed * 0x9E3779B1u;
  h ^= static_cast<std::uint32_t>(x) * 0x8DA6B343u;
  h ^= static_cast<std::uint32_t>(y) * 0xD8163841u;
  h ^= static_cast<std::uint32_t>(z) * 0xCB1AB31Fu;
  h = (h ^ (h >> 16)) * 0x7FEB352Du;
  h = (h ^ (h >> 15)) * 0x846CA68Bu;
  return h ^ (h >> 16);
}

double lattice(std::int32_t x, std::int32_t y, std::int32_t z, std::uint32_t seed) {
  return static_cast<double>(latticeHash(x, y, z, seed) >> 8) * (1.0 / 16777216.0);
}

double fade(double t) { return t * t * t * (t * (t * 6.0 - 15.0) + 10.0); }

}  // namespace

double valueNoise(double x, double y, double z, std::uint32_t seed) {
  // Floor rather than truncation keeps cells even across zero: -0.25 lies in cell -1 at offset
  // 0.75. The cells must fit in 32 bits.
  const double fx = std::floor(x), fy = std::floor(y), fz = std::floor(z);
  const auto ix = static_cast<std::int32_t>(fx), iy = static_cast<std::int32_t>(fy),
             iz = static_cast<std::int32_t>(fz);
  const double tx = fade(x - fx), ty = fade(y - fy), tz = fade(z - fz);
  auto corner = [&](int dx, int dy, int dz) { return lattice(ix + dx, iy + dy, iz + dz, seed); };
  const double x00 = mix(corner(0, 0, 0), corner(1, 0, 0), tx);
  const double x10 = mix(corner(0, 1, 0), corner(1, 1, 0), tx);
  const double x01 = mix(corner(0, 0, 1), corner(1, 0, 1), tx);
  const double x11 = mix(corner(0, 1, 1), corner(1, 1, 1), tx);
  return mix(mix(x00, x10, ty), mix(x01, x11, ty), tz);
}

double fbm(double x, double y, double z, int octaves, std::uint32_t seed) {
  double sum = 0.0, amplitude = 0.5, norm = 0.0, f = 1.0;
  for (int o = 0; o < octaves; ++o) {
    // Each octave gets its own seed and a fixed offset so lattice points of
    // different octaves do not line up.
    sum += amplitude * valueNoise(x * f + 17.31 * o, y * f - 9.73 * o, z * f + 4.19 * o,
                                  seed + 101u * static_cast<std::uint32_t>(o));
    norm += amplitude;
    amplitude *= 0.5;
    f *= 2.0;
  }
  // Dividing by the summed amplitudes keeps the range whatever the octave count: three octaves add
  // up to 0.875. At least one octave is needed, or this is 0 / 0.
  return sum / norm;
}

ArtFont::ArtFont(const QString& fontFile) : m_raw(fontFile, kDesignSize, QFont::PreferNoHinting) {}

QPainterPath ArtFont::path(const QString& text, double pixelSize) const {
  QPainterPath out;
  if (!m_raw.isValid() || text.isEmpty()) return out;
  const QList<quint32> glyphs = m_raw.glyphIndexesForString(text);
  QList<QPointF> advances =
      m_raw.advancesForGlyphIndexes(glyphs, QRawFont::KernedAdvances | QRawFont::UseDesignMetrics);
  const double k = pixelSize / kDesignSize;
  double x = 0.0;
  for (qsizetype i = 0; i < glyphs.size(); ++i) {
    QPainterPath g = m_raw.pathForGlyph(glyphs[i]);
    QTransform t;
    t.translate(x, 0.0);
    // Points are scaled first and then moved, so x is already in output pixels. At size 16, k is
    // 0.25 and an advance of 40 moves the next glyph by 10.
    t.scale(k, k);
    out.addPath(t.map(g));
    x += advances[i].x() * k;
  }
  // Overlapping glyph outlines stay filled; the default odd-even rule would leave holes there.
  out.setFillRule(Qt::WindingFill);
  return out;
}

double ArtFont::width(const QString& text, double pixelSize) const {
  if (!m_raw.isValid() || text.isEmpty()) return 0.0;
  const QList<quint32> glyphs = m_raw.glyphIndexesForString(text);
  // Uses the same advance flags as path(), so the measured width matches where the glyphs are
  // placed.
  const QList<QPointF> advances =
      m_raw.advancesForGlyphIndexes(glyphs, QRawFont::KernedAdvances | QRawFont::UseDesignMetrics);
  double x = 0.0;
  for (const QPointF& a : advances) x += a.x();
  return x * pixelSize / kDesignSize;
}

double ArtFont::capHeight(double pixelSize) const {
  return m_raw.capHeight() * pixelSize / kDesignSize;
}

void drawCentredText(QPainter& p, const ArtFont& font, const QString& text, double pixelSize,
                     double centreX, double centreY, const QColor& colour, double xScale) {
  const double w = font.width(text, pixelSize) * xScale;
  const double cap = font.capHeight(pixelSize);
  QTransform t;
  // The squeeze works from the left edge, so w already includes xScale: a width of 40 at 0.5
  // around 50 runs from 40 to 60. Y grows downwards, which puts the baseline half a capital height
  // below the centre.
  t.translate(centreX - w / 2.0, centreY + cap / 2.0);
  t.scale(xScale, 1.0);
  p.save();
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setPen(Qt::NoPen);
  p.setBrush(colour);
  p.drawPath(t.map(font.path(text, pixelSize)));
  p.restore();
}

}  // namespace Art
