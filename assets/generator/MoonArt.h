// The moon: one surface model (albedo and relief of the near side, built from
// named maria and craters plus seeded noise) lit for each phase picture, and
// the small icons drawn from the same surface.
#pragma once

#include "ArtCommon.h"

#include <vector>

namespace Art {

/// The near side of the moon sampled on a square grid: the disc of radius
/// `radius` grid pixels is centred on the grid. Outside the disc the values are
/// unused. Normals are unit vectors with x right (selenographic east, as seen
/// from the northern hemisphere), y up (north) and z towards the viewer.
struct MoonSurface {
  int size = 0;
  double radius = 0.0;
  std::vector<float> albedo;        // 0..1
  std::vector<float> nx, ny, nz;    // relief normal
  std::vector<float> tintR, tintB;  // colour factors (mare soils are a little bluer or browner)
};

MoonSurface buildMoonSurface(int size, double radius);

/// One phase picture. `elongation` in degrees: 0 new moon, 90 first quarter
/// (lit on the right), 180 full, 270 last quarter (lit on the left).
/// `shiftY` moves the disc down (positive) or up (negative) in grid pixels.
/// The result is size × size on black, opaque.
QImage renderMoonPhase(const MoonSurface& surface, double elongationDeg, int shiftY,
                       bool newMoonGlow);

/// The tray icon of a phase: transparent outside the disc, the disc fills the
/// icon, with a dark night side and a mid-grey rim so that it reads on light
/// and on dark panels. Drawn for `size` (16, 32, 64), not scaled from a larger one.
QImage renderTrayMoon(const MoonSurface& surface, double elongationDeg, int size);

/// `Traymoon`'s own icon: a cream crescent with a star on a night-blue badge.
QImage renderTraymoonBadge(const MoonSurface& surface, int size);

/// The application icon: a lit moon on a night-sky tile.
QImage renderApplicationIcon(const MoonSurface& surface, int size);

/// The phase pictures of the window: name ("Image1" …), elongation and vertical shift
/// at scale 1 (the disc of Image25 is drawn 3 px higher, that of Image28 3 px lower,
/// because those two pictures stand 3 px lower and higher in the panel than the others).
struct MoonPictureSpec {
  int number;  // n of Image<n> and TrayIcon<n>
  double elongationDeg;
  int shiftY;  // at scale 1; negative is up
};
const std::vector<MoonPictureSpec>& moonPictureSpecs();

}  // namespace Art
