#include "CoordinateLists.h"

#include <algorithm>

namespace Location {
namespace {

/// Decimal digits of a non-negative number, at least two.
std::string twoDigits(int N) {
  std::string s = std::to_string(N);
  if (s.size() < 2) s.insert(0, 1, '0');
  return s;
}

std::string degreeItem(int Degrees, char Hemisphere) {
  std::string s = twoDigits(Degrees);
  s += kDegreeSign;
  s += Hemisphere;
  return s;
}

template <class ItemFn>
std::vector<std::string> allItems(int Count, ItemFn Item) {
  std::vector<std::string> items;
  items.reserve(static_cast<std::size_t>(Count));
  for (int i = 0; i < Count; ++i) items.push_back(Item(i));
  return items;
}

int orFallback(int Index, int Count, int Fallback) {
  return (Index >= 0 && Index < Count) ? Index : Fallback;
}

/// Thousandths of a degree as the float nearest to the exact decimal. The place's
/// thousandths are never a multiple of 5, so the decimal is no binary fraction and
/// lies far further from any halfway point between floats than the long double
/// quotient's error: rounding that quotient to float is the one correct rounding.
float thousandthsToFloat(std::int64_t Thousandths) {
  return static_cast<float>(static_cast<long double>(Thousandths) / 1000.0L);
}

}  // namespace

std::string ListLat1Item(int Index) {
  if (!IsListLat1Index(Index)) return {};
  return Index <= 89 ? degreeItem(89 - Index, 'N') : degreeItem(Index - 90, 'S');
}

std::string ListLong1Item(int Index) {
  if (!IsListLong1Index(Index)) return {};
  return Index <= 180 ? degreeItem(180 - Index, 'W') : degreeItem(Index - 181, 'E');
}

std::string HundredthsItem(int Index) {
  return IsHundredthsIndex(Index) ? twoDigits(Index) : std::string();
}

std::string MinutesItem(int Index) {
  return IsMinutesIndex(Index) ? twoDigits(Index) : std::string();
}

std::vector<std::string> ListLat1Items() { return allItems(kListLat1Count, ListLat1Item); }
std::vector<std::string> ListLong1Items() { return allItems(kListLong1Count, ListLong1Item); }
std::vector<std::string> HundredthsItems() { return allItems(kHundredthsCount, HundredthsItem); }
std::vector<std::string> MinutesItems() { return allItems(kMinutesCount, MinutesItem); }

bool IsListLat1Index(int Index) { return Index >= 0 && Index < kListLat1Count; }
bool IsListLong1Index(int Index) { return Index >= 0 && Index < kListLong1Count; }
bool IsHundredthsIndex(int Index) { return Index >= 0 && Index < kHundredthsCount; }
bool IsMinutesIndex(int Index) { return Index >= 0 && Index < kMinutesCount; }

TPlaceIndices ResolvePlaceIndices(std::optional<int> ListLat1, std::optional<int> ListLong1,
                                  std::optional<int> ListLat2, std::optional<int> ListLong2) {
  return ResolvePlaceIndices(TPlaceIndices{ListLat1.value_or(-1), ListLong1.value_or(-1),
                                           ListLat2.value_or(-1), ListLong2.value_or(-1)});
}

TPlaceIndices ResolvePlaceIndices(const TPlaceIndices& Indices) {
  return TPlaceIndices{orFallback(Indices.ListLat1, kListLat1Count, kListLat1Fallback),
                       orFallback(Indices.ListLong1, kListLong1Count, kListLong1Fallback),
                       orFallback(Indices.ListLat2, kHundredthsCount, kHundredthsFallback),
                       orFallback(Indices.ListLong2, kHundredthsCount, kHundredthsFallback)};
}

TPointer SetPlaceFromLists(int ListLat1Index, int ListLong1Index) {
  const int i = orFallback(ListLat1Index, kListLat1Count, kListLat1Fallback);
  const int j = orFallback(ListLong1Index, kListLong1Count, kListLong1Fallback);
  TPointer p;
  p.PointerLat = i < 90 ? 89 - i : 90 - i;
  p.PointerLong = j < 181 ? 180 - j : 181 - j;
  return p;
}

TPointer ClampPointerToLists(TPointer Pointer) {
  Pointer.PointerLat = std::clamp<std::int32_t>(Pointer.PointerLat, -89, 89);
  Pointer.PointerLong = std::clamp<std::int32_t>(Pointer.PointerLong, -180, 180);
  return Pointer;
}

TDegreeIndices ListIndicesFromPointer(TPointer Pointer) {
  const TPointer p = ClampPointerToLists(Pointer);
  TDegreeIndices d;
  d.ListLat1 = p.PointerLat >= 1 ? 89 - p.PointerLat : 90 - p.PointerLat;
  d.ListLong1 = p.PointerLong >= 1 ? 180 - p.PointerLong : 181 - p.PointerLong;
  return d;
}

int MinutesFromHundredths(int Hundredths) {
  const int h = std::clamp(Hundredths, 0, kHundredthsCount - 1);
  return (h * 6 + 5) / 10;  // h × 0.6 never ends in a half
}

int HundredthsFromMinutes(int Minutes) {
  const int m = std::clamp(Minutes, 0, kMinutesCount - 1);
  return (m * 167 + 50) / 100;  // 50 → 83.5 → 84, the only half
}

TCalendarPlace CalendarPlace(const TPlaceIndices& Indices) {
  const TPlaceIndices x = ResolvePlaceIndices(Indices);
  const TPointer p = SetPlaceFromLists(x.ListLat1, x.ListLong1);
  const std::int64_t latOffset = 1 + 10 * std::int64_t{x.ListLat2};    // thousandths
  const std::int64_t longOffset = 1 + 10 * std::int64_t{x.ListLong2};  // thousandths
  const bool south = x.ListLat1 > 89;
  const bool west = x.ListLong1 < 181;
  const std::int64_t lat = 1000 * std::int64_t{p.PointerLat} + (south ? -latOffset : latOffset);
  const std::int64_t lon = 1000 * std::int64_t{p.PointerLong} + (west ? longOffset : -longOffset);
  return TCalendarPlace{thousandthsToFloat(lat), thousandthsToFloat(lon)};
}

bool SouthOfEquator(const TCalendarPlace& Place) { return Place.Latitude < -0.005f; }

TCoordinateLabels ShowCoordinates(const TPlaceIndices& Indices) {
  const TPlaceIndices x = ResolvePlaceIndices(Indices);
  const std::string lat1 = ListLat1Item(x.ListLat1);
  const std::string long1 = ListLong1Item(x.ListLong1);
  TCoordinateLabels labels;
  labels.latlongdec = lat1 + "." + HundredthsItem(x.ListLat2) + "  " + long1 + "." +
                      HundredthsItem(x.ListLong2);
  labels.Listlatdeg = MinutesFromHundredths(x.ListLat2);
  labels.Listlongdeg = MinutesFromHundredths(x.ListLong2);
  labels.latlongdeg = lat1;
  labels.latlongdeg += kDegreeSign;
  labels.latlongdeg += std::to_string(labels.Listlatdeg);
  labels.latlongdeg += "  ";
  labels.latlongdeg += long1;
  labels.latlongdeg += kDegreeSign;
  labels.latlongdeg += std::to_string(labels.Listlongdeg);
  return labels;
}

TCoordinateDisplay RadioGroup1Display(int RadioGroup1Index) {
  if (RadioGroup1Index == 1) return TCoordinateDisplay{true, kLabelSilver, kLabelWhite};
  return TCoordinateDisplay{false, kLabelWhite, kLabelSilver};
}

}  // namespace Location
