// The world map: Natural Earth land polygons (TopoJSON as shipped by the npm
// package world-atlas) painted equirectangular at one pixel per degree.
//
// Pixel convention, shared with the map pointer of the window: the pixel in
// column X (0 … 359) and row Y (0 … 179) is the place at latitude 90 − Y
// (north positive) and longitude X − 180 (EAST positive; the libraries speak
// west-positive, the map does not). Pixel centres sit on the whole degrees, so
// the left column is 180°W and the top row 90°N.
#pragma once

#include "ArtCommon.h"

#include <QPoint>
#include <QPointF>
#include <QString>

#include <vector>

namespace Art {

/// One polygon: its rings (outer first, then holes) as (longitude east, latitude) degrees.
using LandRing = std::vector<QPointF>;
using LandPolygon = std::vector<LandRing>;

/// Decodes the "land" object of a TopoJSON topology (quantised, delta-encoded
/// arcs). Returns false and sets `error` when the file cannot be read or parsed.
bool loadLandTopoJson(const QString& file, std::vector<LandPolygon>& polygons, QString* error);

/// Map pixel of a place (latitude north positive, longitude east positive), at scale 1:
/// the nearest whole degrees, longitude wrapped into −180 … 179.
QPoint mapPixel(double latDeg, double lonEastDeg);

/// The map picture, 360 × 180 at scale 1 (720 × 360 at scale 2).
QImage renderWorldMap(const std::vector<LandPolygon>& land, const ArtFont& font, int scale);

}  // namespace Art
