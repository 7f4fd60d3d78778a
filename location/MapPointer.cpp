#include "MapPointer.h"

#include <algorithm>
#include <cstdlib>

namespace Location {
namespace {

int clampX(int X) { return std::clamp(X, 0, kMapWidth - 1); }
int clampY(int Y) { return std::clamp(Y, 0, kMapHeight - 1); }

/// The marker as MarkerAt places it lies well inside these bounds; anything further
/// out is pulled in so that the dot arithmetic below cannot overflow.
TMarkerRect boundedMarker(const TMarkerRect& M) {
  constexpr int kFar = 1 << 20;
  return TMarkerRect{std::clamp(M.Left, -kFar, kFar), std::clamp(M.Top, -kFar, kFar),
                     std::clamp(M.Width, 0, kFar), std::clamp(M.Height, 0, kFar)};
}

/// A dot position far outside every restart bound is pulled in likewise (it restarts
/// on the next tick either way).
int boundedDot(int V) {
  constexpr int kFar = 1 << 22;
  return std::clamp(V, -kFar, kFar);
}

std::string absDigits(std::int32_t V) {
  return std::to_string(std::llabs(static_cast<long long>(V)));
}

}  // namespace

TPointer PointerFromMapPixel(int X, int Y) {
  return TPointer{90 - clampY(Y), 180 - clampX(X)};
}

std::string MapReadout(TPointer Pointer) {
  std::string s;
  if (Pointer.PointerLat == 0) {
    s += "0";
    s += kDegreeSign;
    s += "  ";
  } else {
    s += absDigits(Pointer.PointerLat);
    s += kDegreeSign;
    s += Pointer.PointerLat > 0 ? "N  " : "S  ";
  }
  if (Pointer.PointerLong == 0) {
    s += "0";
    s += kDegreeSign;
  } else {
    s += absDigits(Pointer.PointerLong);
    s += kDegreeSign;
    s += Pointer.PointerLong > 0 ? "W" : "E";
  }
  return s;
}

TCrosshair CrosshairAt(int X, int Y) {
  const int x = clampX(X);
  const int y = clampY(Y);
  return TCrosshair{y - 5, y + 5, x - 5, x + 5};
}

TMarkerRect MarkerAt(TPointer Pointer) {
  const TPointer p = ClampPointerToLists(Pointer);
  TMarkerRect m;
  m.Top = 88 - p.PointerLat;
  m.Left = 178 - p.PointerLong;
  return m;
}

void PlaceDotsAtStart(TMarkerDots& Dots, const TMarkerRect& MarkerGiven) {
  const TMarkerRect Marker = boundedMarker(MarkerGiven);
  Dots.prickvanstLeft = Marker.Left - 5;
  Dots.prickhogerLeft = Marker.Left + Marker.Width;
  Dots.prickuppTop = Marker.Top - 5;
  Dots.pricknerTop = Marker.Top + Marker.Height;
}

void MoveMarkerDots(TMarkerDots& Dots, const TMarkerRect& MarkerGiven) {
  const TMarkerRect Marker = boundedMarker(MarkerGiven);
  Dots.prickvanstLeft = boundedDot(Dots.prickvanstLeft);
  Dots.prickhogerLeft = boundedDot(Dots.prickhogerLeft);
  Dots.prickuppTop = boundedDot(Dots.prickuppTop);
  Dots.pricknerTop = boundedDot(Dots.pricknerTop);
  const int L = Marker.Left, T = Marker.Top, W = Marker.Width, H = Marker.Height;
  Dots.prickvanstTop = T + 1;
  Dots.prickhogerTop = T + 1;
  Dots.prickuppLeft = L + 1;
  Dots.pricknerLeft = L + 1;

  if (Dots.prickvanstLeft < L - 100) Dots.prickvanstLeft = L - 5;
  Dots.prickvanstLeft -= 1;
  if (L + W + 100 < Dots.prickhogerLeft) Dots.prickhogerLeft = L + W + 5;
  Dots.prickhogerLeft += 1;
  if (Dots.prickuppTop < T - 100) Dots.prickuppTop = T - 20;
  Dots.prickuppTop -= 1;
  if (T + H + 100 < Dots.pricknerTop) Dots.pricknerTop = T + H;
  Dots.pricknerTop += 1;
}

TChosenPlace ChoosePlace(TPointer Pointer, bool PointerFromMap, const TPlaceIndices& Lists) {
  TChosenPlace r;
  r.Lists = ResolvePlaceIndices(Lists);
  if (PointerFromMap) {
    const TDegreeIndices d = ListIndicesFromPointer(Pointer);
    r.Lists.ListLat1 = d.ListLat1;
    r.Lists.ListLong1 = d.ListLong1;
  }
  // From the map this equals the clamped pointer; from the lists it is the pointer
  // their handlers have just set.
  r.Pointer = SetPlaceFromLists(r.Lists.ListLat1, r.Lists.ListLong1);
  r.Marker = MarkerAt(r.Pointer);
  r.Place = CalendarPlace(r.Lists);
  r.Labels = ShowCoordinates(r.Lists);
  return r;
}

}  // namespace Location
