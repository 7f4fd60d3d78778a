/*
 * Turns a TopoJSON land file into polygons in degrees and paints them as an equirectangular world
 * map. Loading decodes all arcs first, then joins them into rings and unwraps each ring's
 * longitudes, so a ring may reach beyond ±180. Rendering draws the polygons, with copies shifted
 * by a full turn, into a coverage mask; the mask picks between sea and ground colour, and its
 * blurred form lightens the water near coasts. Grid, ticks, labels and the time zone band are then
 * painted on top in logical units of one degree, so they keep their place at any scale.
 */
#include "MapArt.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace Art {

namespace {

using Arc = std::vector<QPointF>;

// A ring is a list of arc indices; index i < 0 means arc ~i walked backwards.
// Consecutive arcs share their end point, so every arc after the first drops its first point.
LandRing ringFromArcs(const QJsonArray& indices, const std::vector<Arc>& arcs) {
  LandRing ring;
  for (const QJsonValue v : indices) {
    const int idx = v.toInt();
    const bool reversed = idx < 0;
    // ~ maps -1 to arc 0 and -3 to arc 2, so arc 0 can be reversed too, which a plain minus sign
    // could not express.
    const std::size_t a = static_cast<std::size_t>(reversed ? ~idx : idx);
    // An index past the end skips that arc only; the rest of the ring is still joined.
    if (a >= arcs.size()) continue;
    Arc arc = arcs[a];
    if (reversed) std::reverse(arc.begin(), arc.end());
    auto first = arc.begin();
    if (!ring.empty() && first != arc.end()) ++first;
    ring.insert(ring.end(), first, arc.end());
  }
  return ring;
}

// Longitudes of a ring made continuous: a ring that crosses the antimeridian
// (Chukotka, Fiji) would otherwise jump from +180 to −180 and paint a band
// across the whole map.
void unwrap(LandRing& ring) {
  // Each point is compared with its already corrected predecessor, so a shift carries on along the
  // ring: 179, -179, -178 becomes 179, 181, 182.
  for (std::size_t i = 1; i < ring.size(); ++i) {
    double lon = ring[i].x();
    const double prev = ring[i - 1].x();
    while (lon - prev > 180.0) lon -= 360.0;
    while (lon - prev < -180.0) lon += 360.0;
    ring[i].setX(lon);
  }
  // Antarctica is one ring whose unwrapped end lies 360 degrees from its start:
  // close it over the pole.
  if (ring.size() > 2 && std::abs(ring.back().x() - ring.front().x()) > 180.0) {
    // Latitude -90.5 lands on map row 181, below the bottom edge at 180, so the closing line
    // itself stays out of the picture while the land is filled down to the edge.
    const double lastLon = ring.back().x(), firstLon = ring.front().x();
    ring.push_back(QPointF(lastLon, -90.5));
    ring.push_back(QPointF(firstLon, -90.5));
  }
}

// Logical map coordinates of a place: pixel centres on whole degrees.
QPointF toMap(double lonEast, double lat) { return {lonEast + 180.0 + 0.5, 90.0 - lat + 0.5}; }

// Weight of a latitude/longitude box: it falls smoothly from the box edge to 0 at `soft` degrees
// outside. With a latitude range of 18 to 29 and soft 8, a point at latitude 33 within the
// longitude range is 4 degrees out, halfway down the ramp. Using hypot rounds the corners.
double softBox(double lat, double lon, double la0, double la1, double lo0, double lo1,
               double soft) {
  const double dLat = std::max({la0 - lat, 0.0, lat - la1});
  const double dLon = std::max({lo0 - lon, 0.0, lon - lo1});
  return smoothstep(soft, 0.0, std::hypot(dLat, dLon));
}

// Components are fractions where 1 is full intensity; they stay doubles through all the mixing and
// become bytes only when the pixel is written.
struct Rgb {
  double r, g, b;
};
Rgb mixRgb(Rgb a, Rgb b, double t) {
  return {mix(a.r, b.r, t), mix(a.g, b.g, t), mix(a.b, b.b, t)};
}

// A hand-drawn climate sketch, enough for a small map: deserts, grasslands,
// forests, tundra and ice in roughly the right places.
Rgb landColour(double lat, double lon) {
  // The sampling position is bent by noise so that climate borders do not follow straight box
  // edges or parallels. The offsets 400 and 200 keep the noise coordinates positive for every
  // place on the map.
  const double wobble = (fbm((lon + 400.0) / 7.0, (lat + 200.0) / 7.0, 0.5, 4, 71u) - 0.5) * 14.0;
  const double wobble2 = (fbm((lon + 400.0) / 7.0, (lat + 200.0) / 7.0, 3.5, 4, 79u) - 0.5) * 14.0;
  const double la = lat + wobble * 0.7, lo = lon + wobble2;
  const double alat = std::abs(la);

  const Rgb temperate{0.42, 0.60, 0.30}, tropical{0.20, 0.47, 0.22}, savanna{0.68, 0.65, 0.37},
      desert{0.82, 0.73, 0.50}, boreal{0.24, 0.42, 0.29}, tundra{0.60, 0.62, 0.52},
      ice{0.94, 0.96, 0.985};

  // Each row below is a box: lowest and highest latitude, then lowest and highest longitude, east
  // positive. The loops pull the sides in by 2 degrees before the 8 degree fade. Taking the
  // maximum instead of a sum keeps overlapping boxes from exceeding full weight.
  double dry = 0.0;
  // clang-format off
    const double deserts[][4] = {
        { 16, 31, -17,  33}, { 15, 31,  35,  58}, { 25, 35,  55,  72}, { 37, 46,  77, 112},
        {-28,-18,  12,  24}, {-32,-19, 114, 142}, {-30,-18, -71, -68}, {-50,-38, -71, -66},
        { 26, 37,-117,-104}, {  3, 12,  40,  51}, { 38, 46,  52,  68},
    };
    const double grass[][4] = {
        {  8, 16, -17,  40}, {-18, -8,  12,  40}, {-19,-12, 120, 146}, {-20, -8, -55, -40},
        { 15, 28,  70,  88}, { 30, 50,-105, -95}, { 45, 52,  35,  90}, {-38,-28, -68, -58},
        {-35,-25, 135, 150}, { 32, 38,  -8,  10},
    };
  // clang-format on
  for (const auto& b : deserts)
    dry = std::max(dry, softBox(la, lo, b[0] + 2, b[1] - 2, b[2] + 2, b[3] - 2, 8.0));
  double steppe = 0.0;
  for (const auto& b : grass)
    steppe = std::max(steppe, 0.8 * softBox(la, lo, b[0] + 2, b[1] - 2, b[2] + 2, b[3] - 2, 8.0));

  // Order matters here: each layer covers the ones before it, so desert wins over grassland and
  // ice over everything.
  Rgb c = temperate;
  c = mixRgb(c, tropical, smoothstep(15.0, 7.0, alat));
  c = mixRgb(c, savanna, steppe);
  c = mixRgb(c, desert, dry);
  // The product makes a belt: it rises from 46 to 54 degrees and fades from 64 to 71, so latitude
  // 60 is fully boreal. The test on la keeps it in the northern hemisphere.
  if (la > 0) c = mixRgb(c, boreal, smoothstep(46.0, 54.0, la) * smoothstep(71.0, 64.0, la));
  c = mixRgb(c, tundra, smoothstep(63.0, 71.0, la));
  double frozen = std::max(smoothstep(76.0, 80.0, la), smoothstep(-58.0, -62.0, la));
  // This box takes the unbent lat and lon, so the noise does not move the ice sheet off its
  // island.
  frozen = std::max(frozen, softBox(lat, lon, 62, 84, -70, -16, 3.0));  // Greenland's ice sheet
  c = mixRgb(c, ice, frozen);
  const double shade =
      1.0 + 0.08 * (fbm((lon + 400.0) / 3.0, (lat + 200.0) / 3.0, 2.5, 3, 73u) - 0.5);
  return {c.r * shade, c.g * shade, c.b * shade};
}

// nearCoast runs from 0 in open water to 1 at the shore and must not be negative because of the
// power. The exponent below 1 lifts small values, 0.2 to about 0.32, so the pale shelf reaches
// further out.
Rgb oceanColour(double lat, double nearCoast) {
  const Rgb deep{0.075, 0.225, 0.45}, shallow{0.20, 0.44, 0.67}, polar{0.22, 0.34, 0.48};
  Rgb c = mixRgb(deep, polar, smoothstep(55.0, 80.0, std::abs(lat)) * 0.6);
  return mixRgb(c, shallow, std::pow(nearCoast, 0.7) * 0.9);
}

// Separable box blur, wrapping around in longitude and clamping in latitude.
std::vector<float> blur(const std::vector<float>& src, int w, int h, int radius) {
  std::vector<float> tmp(src.size()), out(src.size());
  // The window always holds 2 * radius + 1 samples, since wrapping and clamping replace the
  // missing ones; a single factor therefore serves at the borders too.
  const float k = 1.0f / (2 * radius + 1);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float s = 0;
      // Adding w before the remainder keeps the column non-negative: x = 0 with d = -2 in a row of
      // 360 reads column 358. This needs a radius no larger than w.
      for (int d = -radius; d <= radius; ++d)
        s += src[static_cast<std::size_t>(y) * w + ((x + d + w) % w)];
      tmp[static_cast<std::size_t>(y) * w + x] = s * k;
    }
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float s = 0;
      for (int d = -radius; d <= radius; ++d)
        s += tmp[static_cast<std::size_t>(std::clamp(y + d, 0, h - 1)) * w + x];
      out[static_cast<std::size_t>(y) * w + x] = s * k;
    }
  return out;
}

// Draws text as outlines, with x as its centre or its left edge. The pen and brush of the painter
// are left changed, so callers set their own before drawing other shapes.
void drawLabel(QPainter& p, const ArtFont& font, const QString& text, double size, double x,
               double baseline, bool centred, double xScale = 1.0) {
  const double w = font.width(text, size) * xScale;
  QTransform t;
  t.translate(centred ? x - w / 2.0 : x, baseline);
  t.scale(xScale, 1.0);
  // The narrowing is applied to the outline and not to the painter, so the halo stroke keeps an
  // even width.
  const QPainterPath path = t.map(font.path(text, size));
  p.setBrush(Qt::NoBrush);
  // The dark halo goes first; the nearly opaque fill then covers its inner half and leaves a thin
  // edge that keeps the text readable on pale ground.
  p.setPen(QPen(QColor(0, 10, 30, 120), 1.1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPath(path);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 255, 255, 235));
  p.drawPath(path);
}

}  // namespace

// `polygons` is left untouched by failures up to the geometry check, and is empty if nothing could
// be decoded after it. `error` may be null.
bool loadLandTopoJson(const QString& file, std::vector<LandPolygon>& polygons, QString* error) {
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly)) {
    if (error) *error = QStringLiteral("cannot read %1").arg(file);
    return false;
  }
  QJsonParseError pe;
  const QJsonDocument doc = QJsonDocument::fromJson(f.readAll(), &pe);
  if (pe.error != QJsonParseError::NoError || !doc.isObject()) {
    if (error) *error = QStringLiteral("%1: %2").arg(file, pe.errorString());
    return false;
  }
  const QJsonObject top = doc.object();
  const QJsonObject transform = top.value("transform").toObject();
  const QJsonArray scale = transform.value("scale").toArray();
  const QJsonArray translate = transform.value("translate").toArray();
  const double sx = scale.at(0).toDouble(1.0), sy = scale.at(1).toDouble(1.0);
  const double tx = translate.at(0).toDouble(0.0), ty = translate.at(1).toDouble(0.0);

  std::vector<Arc> arcs;
  for (const QJsonValue arcValue : top.value("arcs").toArray()) {
    Arc arc;
    // Points are stored as steps from the previous one, so the sums run in file units and are
    // scaled afterwards. Steps 10 and 2 with scale 0.5 and offset -180 give -175 and -174.
    double x = 0, y = 0;
    for (const QJsonValue pt : arcValue.toArray()) {
      const QJsonArray d = pt.toArray();
      x += d.at(0).toDouble();
      y += d.at(1).toDouble();
      arc.emplace_back(x * sx + tx, y * sy + ty);
    }
    // Even an empty arc is kept, because rings refer to arcs by position.
    arcs.push_back(std::move(arc));
  }

  const QJsonArray geometries =
      top.value("objects").toObject().value("land").toObject().value("geometries").toArray();
  if (geometries.isEmpty()) {
    if (error) *error = QStringLiteral("%1: no land geometries").arg(file);
    return false;
  }
  polygons.clear();
  auto addPolygon = [&](const QJsonArray& rings) {
    LandPolygon poly;
    for (const QJsonValue r : rings) {
      LandRing ring = ringFromArcs(r.toArray(), arcs);
      if (ring.size() >= 3) {
        unwrap(ring);
        poly.push_back(std::move(ring));
      }
    }
    if (!poly.empty()) polygons.push_back(std::move(poly));
  };
  for (const QJsonValue gv : geometries) {
    const QJsonObject g = gv.toObject();
    const QString type = g.value("type").toString();
    // A MultiPolygon nests its arcs one level deeper, one ring list per polygon. Other geometry
    // types are passed over.
    if (type == QLatin1String("Polygon"))
      addPolygon(g.value("arcs").toArray());
    else if (type == QLatin1String("MultiPolygon"))
      for (const QJsonValue pv : g.value("arcs").toArray()) addPolygon(pv.toArray());
  }
  if (polygons.empty()) {
    if (error) *error = QStringLiteral("%1: no polygons decoded").arg(file);
    return false;
  }
  return true;
}

QPoint mapPixel(double latDeg, double lonEastDeg) {
  // Longitude 180 gives 360 and wraps to column 0; -190 gives -10 and wraps to 350. The second
  // remainder is needed because % keeps the sign in C++.
  int x = static_cast<int>(std::lround(lonEastDeg + 180.0));
  x = ((x % 360) + 360) % 360;
  // Latitude -90 would be row 180, so it is clamped to the last row.
  const int y = std::clamp(static_cast<int>(std::lround(90.0 - latDeg)), 0, 179);
  return {x, y};
}

QImage renderWorldMap(const std::vector<LandPolygon>& land, const ArtFont& font, int scale) {
  const int W = 360 * scale, H = 180 * scale;
  const double k = scale;

  // Land outline in logical map coordinates; each polygon also shifted by a
  // full turn either way, so the pieces beyond the edges wrap around.
  QPainterPath landPath;
  // With the odd-even rule, inner rings become holes whichever way they are wound.
  landPath.setFillRule(Qt::OddEvenFill);
  for (const LandPolygon& poly : land) {
    double minLon = 1e9, maxLon = -1e9;
    for (const LandRing& ring : poly)
      for (const QPointF& pt : ring) {
        minLon = std::min(minLon, pt.x());
        maxLon = std::max(maxLon, pt.x());
      }
    for (int shift = -360; shift <= 360; shift += 360) {
      // Copies wholly outside the map are dropped, with a degree to spare. A polygon from 170 to
      // 190 is kept at shift 0 and at -360, where it spans -190 to -170, but not at +360.
      if (maxLon + shift < -181.0 || minLon + shift > 181.0) continue;
      for (const LandRing& ring : poly) {
        QPolygonF pg;
        pg.reserve(static_cast<qsizetype>(ring.size()));
        for (const QPointF& pt : ring) pg << toMap(pt.x() + shift, pt.y());
        landPath.addPolygon(pg);
        landPath.closeSubpath();
      }
    }
  }

  QImage mask(W, H, QImage::Format_ARGB32_Premultiplied);
  mask.fill(Qt::transparent);
  {
    // The inner scope ends this painter before the mask's pixels are read.
    QPainter p(&mask);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.scale(k, k);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPath(landPath);
  }
  std::vector<float> m(static_cast<std::size_t>(W) * H);
  for (int y = 0; y < H; ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(mask.constScanLine(y));
    for (int x = 0; x < W; ++x) m[static_cast<std::size_t>(y) * W + x] = qAlpha(line[x]) / 255.0f;
  }
  // Two passes give a softer falloff than one. The radius grows with the scale, so the pale water
  // reaches about 4 degrees from the coast in every size.
  const std::vector<float> glow = blur(blur(m, W, H, 2 * scale), W, H, 2 * scale);

  QImage img(W, H, QImage::Format_RGB32);
  for (int y = 0; y < H; ++y) {
    auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
    // Inverse of toMap: at scale 1, row 0 gives latitude 90 and column 0 gives longitude -180.
    const double lat = 90.5 - (y + 0.5) / k;
    for (int x = 0; x < W; ++x) {
      const double lon = (x + 0.5) / k - 180.5;
      const std::size_t i = static_cast<std::size_t>(y) * W + x;
      // Beside a straight coast the blurred mask is near 0.5, so the factor brings it to about
      // 0.8; the cap holds inlets surrounded by land at 1.
      const Rgb sea = oceanColour(lat, std::min(1.0, glow[i] * 1.6));
      const Rgb ground = landColour(lat, lon);
      // Partly covered pixels mix both colours, which keeps the coastline smooth.
      const Rgb c = mixRgb(sea, ground, m[i]);
      line[x] = qRgb(toByte(c.r), toByte(c.g), toByte(c.b));
    }
  }

  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing, true);
  p.scale(k, k);
  // Coastline.
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(20, 40, 30, 90), 0.5));
  p.drawPath(landPath);

  // Grid: meridians and parallels every 30 degrees through the pixel centres,
  // the equator and the prime meridian a little stronger.
  p.setPen(Qt::NoPen);
  // The 180 degree meridian is left out, as it would fall on the left edge. Each line is a filled
  // rectangle one unit wide, so it covers whole pixels instead of being smeared over two.
  for (int lon = -150; lon <= 150; lon += 30) {
    const QPoint px = mapPixel(0, lon);
    p.setBrush(QColor(255, 255, 255, lon == 0 ? 80 : 52));
    p.drawRect(QRectF(px.x(), 0, 1, 180));
  }
  for (int lat = -60; lat <= 60; lat += 30) {
    const QPoint px = mapPixel(lat, 0);
    p.setBrush(QColor(255, 255, 255, lat == 0 ? 80 : 52));
    p.drawRect(QRectF(0, px.y(), 360, 1));
  }
  // Degree marks: a short tick every 10 degrees along the top and the left edge.
  p.setBrush(QColor(255, 255, 255, 170));
  // Multiples of 30 are left to the longer ticks drawn below, since painting both would add up the
  // translucent white.
  for (int lon = -170; lon <= 170; lon += 10)
    if (lon % 30 != 0) p.drawRect(QRectF(mapPixel(0, lon).x(), 0, 1, 2));
  for (int lat = -80; lat <= 80; lat += 10)
    if (lat % 30 != 0) p.drawRect(QRectF(0, mapPixel(lat, 0).y(), 2, 1));
  for (int lon = -150; lon <= 150; lon += 30) p.drawRect(QRectF(mapPixel(0, lon).x(), 0, 1, 3));
  for (int lat = -60; lat <= 60; lat += 30) p.drawRect(QRectF(0, mapPixel(lat, 0).y(), 3, 1));

  const double labelSize = 5.8;
  const double cap = font.capHeight(labelSize);
  for (int lon = -150; lon <= 150; lon += 30) {
    const QString t = lon == 0 ? QStringLiteral("0")
                               : QString::number(std::abs(lon)) +
                                     (lon < 0 ? QStringLiteral("W") : QStringLiteral("E"));
    // The baseline is the top margin plus the capital height, so the tops of the characters sit at
    // 1.5.
    drawLabel(p, font, t, labelSize, mapPixel(0, lon).x() + 2.0, 1.5 + cap, false, 0.9);
  }
  for (int lat = -60; lat <= 60; lat += 30) {
    if (lat == 0) continue;  // the 0 of the top row serves both
    const QString t =
        QString::number(std::abs(lat)) + (lat < 0 ? QStringLiteral("S") : QStringLiteral("N"));
    drawLabel(p, font, t, labelSize, 4.0, mapPixel(lat, 0).y() - 1.2, false, 0.9);
  }
  drawLabel(p, font, QStringLiteral("0"), labelSize, 4.0, mapPixel(0, 0).y() - 1.2, false, 0.9);

  // Whole-hour time zones along the bottom edge: the number of each zone under
  // its central meridian (15 degrees per hour, east positive), on a dark band.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(8, 16, 40, 175));
  p.drawRect(QRectF(0, 170.5, 360, 9.5));
  const double zoneSize = 6.6;
  const double zoneCap = font.capHeight(zoneSize);
  for (int zone = -11; zone <= 11; ++zone) {
    const QString t = zone > 0 ? QStringLiteral("+%1").arg(zone) : QString::number(zone);
    // The half unit moves from the pixel's left edge to its centre: zone -11 is 165 degrees west,
    // column 15, centre 15.5. Zones ±12 would be cut by the map's edges.
    const double cx = mapPixel(0, 15.0 * zone).x() + 0.5;
    // 175.25 is the middle of the band from 170.5 to 180; half the capital height below it centres
    // the digits vertically.
    drawLabel(p, font, t, zoneSize, cx, 175.25 + zoneCap / 2.0, true, 0.86);
  }
  // The painter is still bound to img, so it has to finish before the image is returned.
  p.end();
  return img;
}

}  // namespace Art
