#include "ArtCommon.h"

#include <QPainter>
#include <QVector>

namespace Art {

std::uint64_t Rng::next()
{
    std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

double Rng::uniform()
{
    return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); // 2^-53
}

namespace {

std::uint32_t latticeHash(std::int32_t x, std::int32_t y, std::int32_t z, std::uint32_t seed)
{
    std::uint32_t h = seed * 0x9E3779B1u;
    h ^= static_cast<std::uint32_t>(x) * 0x8DA6B343u;
    h ^= static_cast<std::uint32_t>(y) * 0xD8163841u;
    h ^= static_cast<std::uint32_t>(z) * 0xCB1AB31Fu;
    h = (h ^ (h >> 16)) * 0x7FEB352Du;
    h = (h ^ (h >> 15)) * 0x846CA68Bu;
    return h ^ (h >> 16);
}

double lattice(std::int32_t x, std::int32_t y, std::int32_t z, std::uint32_t seed)
{
    return static_cast<double>(latticeHash(x, y, z, seed) >> 8) * (1.0 / 16777216.0);
}

double fade(double t) { return t * t * t * (t * (t * 6.0 - 15.0) + 10.0); }

} // namespace

double valueNoise(double x, double y, double z, std::uint32_t seed)
{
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

double fbm(double x, double y, double z, int octaves, std::uint32_t seed)
{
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
    return sum / norm;
}

ArtFont::ArtFont(const QString &fontFile)
    : m_raw(fontFile, kDesignSize, QFont::PreferNoHinting)
{
}

QPainterPath ArtFont::path(const QString &text, double pixelSize) const
{
    QPainterPath out;
    if (!m_raw.isValid() || text.isEmpty())
        return out;
    const QList<quint32> glyphs = m_raw.glyphIndexesForString(text);
    QList<QPointF> advances = m_raw.advancesForGlyphIndexes(
        glyphs, QRawFont::KernedAdvances | QRawFont::UseDesignMetrics);
    const double k = pixelSize / kDesignSize;
    double x = 0.0;
    for (qsizetype i = 0; i < glyphs.size(); ++i) {
        QPainterPath g = m_raw.pathForGlyph(glyphs[i]);
        QTransform t;
        t.translate(x, 0.0);
        t.scale(k, k);
        out.addPath(t.map(g));
        x += advances[i].x() * k;
    }
    out.setFillRule(Qt::WindingFill);
    return out;
}

double ArtFont::width(const QString &text, double pixelSize) const
{
    if (!m_raw.isValid() || text.isEmpty())
        return 0.0;
    const QList<quint32> glyphs = m_raw.glyphIndexesForString(text);
    const QList<QPointF> advances = m_raw.advancesForGlyphIndexes(
        glyphs, QRawFont::KernedAdvances | QRawFont::UseDesignMetrics);
    double x = 0.0;
    for (const QPointF &a : advances)
        x += a.x();
    return x * pixelSize / kDesignSize;
}

double ArtFont::capHeight(double pixelSize) const
{
    return m_raw.capHeight() * pixelSize / kDesignSize;
}

void drawCentredText(QPainter &p, const ArtFont &font, const QString &text, double pixelSize,
                     double centreX, double centreY, const QColor &colour, double xScale)
{
    const double w = font.width(text, pixelSize) * xScale;
    const double cap = font.capHeight(pixelSize);
    QTransform t;
    t.translate(centreX - w / 2.0, centreY + cap / 2.0);
    t.scale(xScale, 1.0);
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPath(t.map(font.path(text, pixelSize)));
    p.restore();
}

} // namespace Art
