#pragma once
// The world map pointer: map pixels to whole degrees, the live readout, the
// crosshair, the blinking place marker with its four travelling dots, and the pure
// part of the map click procedure mapClick.
//
// The map is an equirectangular picture of 360 × 180 pixels at one pixel per degree:
// column X 0..359 from 180°W eastwards, row Y 0..179 from 90°N southwards. Pointer
// latitudes are north-positive, longitudes WEST-positive. Positions are in pixels of
// the map panel (left, top).
#include "CoordinateLists.h"

#include <string>

namespace Location {

inline constexpr int kMapWidth = 360;
inline constexpr int kMapHeight = 180;
/// The marker picture prick is 4 × 4 pixels.
inline constexpr int kPrickSize = 4;

/// PointerLat = 90 - Y, PointerLong = 180 - X. A position outside the map (a drag
/// that left it) counts as the nearest map pixel. The top row gives PointerLat 90,
/// which the lists cannot show: a click there takes 89°N (ClampPointerToLists).
TPointer PointerFromMapPixel(int X, int Y);

/// The readout latlongmap: "0°  " for latitude 0, else its absolute value and "°N  "
/// or "°S  "; then "0°" for longitude 0, else its absolute value and "°W" or "°E".
/// Pixel 198, 31 reads "59°N  18°E"; pixel 180, 90 reads "0°  0°". UTF-8.
std::string MapReadout(TPointer Pointer);

/// Crosshair lines framing the pointer pixel at 5 pixels on each side (the pixel
/// clamped into the map as in PointerFromMapPixel).
struct TCrosshair {
  int vansterhoger1Top = 0;
  int vansterhoger2Top = 0;
  int uppner1Left = 0;
  int uppner2Left = 0;
  friend bool operator==(const TCrosshair&, const TCrosshair&) = default;
};
TCrosshair CrosshairAt(int X, int Y);

/// The marker prick: top 88 - PointerLat, left 178 - PointerLong, which centres the
/// 4 × 4 picture on the pointer pixel.
struct TMarkerRect {
  int Left = 0;
  int Top = 0;
  int Width = kPrickSize;
  int Height = kPrickSize;
  friend bool operator==(const TMarkerRect&, const TMarkerRect&) = default;
};
TMarkerRect MarkerAt(TPointer Pointer);

/// Positions of the four white dots around the marker.
struct TMarkerDots {
  int prickvanstLeft = 0, prickvanstTop = 0;  // travels left
  int prickhogerLeft = 0, prickhogerTop = 0;  // travels right
  int prickuppLeft = 0, prickuppTop = 0;      // travels up
  int pricknerLeft = 0, pricknerTop = 0;      // travels down
  friend bool operator==(const TMarkerDots&, const TMarkerDots&) = default;
};

/// The dots' start positions after a click and whenever the marker reappears: left
/// dot's left at the marker's left - 5, right dot's left at its right edge, up dot's
/// top at the marker's top - 5, down dot's top at its bottom edge. The other four
/// coordinates are left as they are (the next tick aligns them).
void PlaceDotsAtStart(TMarkerDots& Dots, const TMarkerRect& Marker);

/// One 100 ms tick of Timerprickrorlig: align the dots with the marker's middle, put
/// a dot that has run 100 pixels away back near the marker, and move every dot one
/// pixel outwards. The restart gaps differ by direction (5 pixels left and right, 20
/// above, none below); that asymmetry is the dots' look, not a slip.
void MoveMarkerDots(TMarkerDots& Dots, const TMarkerRect& Marker);

/// What the map click procedure decides besides its side effects (writing the
/// settings lines, the calendar's Recalculate and the time labels).
struct TChosenPlace {
  /// The lists' selections after step 1 (moved to the pointer when it came from the
  /// map; the hundredths lists keep theirs).
  TPlaceIndices Lists;
  /// The whole-degree place of those lists: the pointer given, clamped to what the
  /// lists show. The window stores it back as PointerLat and PointerLong.
  TPointer Pointer;
  TMarkerRect Marker;
  TCalendarPlace Place;
  TCoordinateLabels Labels;
};
/// mapClick for the current pointer and list selections. With PointerFromMap false
/// the list handlers have just set the pointer from the lists, so the lists stay and
/// the place is theirs. Lists, marker, calendar place and labels always describe one
/// place; indices outside their lists count as the fallback items.
TChosenPlace ChoosePlace(TPointer Pointer, bool PointerFromMap, const TPlaceIndices& Lists);

}  // namespace Location
