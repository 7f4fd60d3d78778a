#pragma once
// The coordinate lists beside the world map and the rules between their indices,
// whole degrees and the place handed to the calendar.
//
// Latitude north-positive; longitude WEST-positive (east negative), as everywhere
// in the program. Texts are UTF-8 (the degree sign is the two bytes C2 B0); the Qt
// window turns them into QStrings with QString::fromUtf8. The settings file never
// holds these texts: it stores only the list indices.
//
// Lists:
//   ListLat1     180 items  "89°N" (0) .. "00°N" (89), "00°S" (90) .. "89°S" (179)
//   ListLong1    362 items  "180°W" (0) .. "00°W" (180), "00°E" (181) .. "180°E" (361)
//   ListLat2, ListLong2      100 items "00" .. "99": hundredths of a degree
//   Listlatdeg, Listlongdeg   60 items "00" .. "59": minutes of arc
//
// A selection index outside its list (only a damaged settings file gives one) is
// never read: the rules below replace it by the list's fallback item, "00°N",
// "00°W" or "00". The window selects that item, so the lists, the labels, the marker
// and the calendar always show the one place that is computed with.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Location {

/// The degree sign, UTF-8.
inline constexpr std::string_view kDegreeSign = "\xC2\xB0";

inline constexpr int kListLat1Count = 180;
inline constexpr int kListLong1Count = 362;
/// ListLat2 and ListLong2.
inline constexpr int kHundredthsCount = 100;
/// Listlatdeg and Listlongdeg.
inline constexpr int kMinutesCount = 60;

/// Fallback items for a list without a usable selection. "00°N" and "00°W" keep the
/// hemisphere that the place rules give a list without selection (neither above 89
/// nor at 181 or more), with whole degree 0 instead of a degree that has no item.
inline constexpr int kListLat1Fallback = 89;    // "00°N"
inline constexpr int kListLong1Fallback = 180;  // "00°W"
inline constexpr int kHundredthsFallback = 0;   // "00"

// ---- Item texts ------------------------------------------------------------------
// An index outside the list gives empty text (the list has no such item).

std::string ListLat1Item(int Index);
std::string ListLong1Item(int Index);
/// ListLat2 and ListLong2: the two-digit number.
std::string HundredthsItem(int Index);
/// Listlatdeg and Listlongdeg: the two-digit number.
std::string MinutesItem(int Index);

std::vector<std::string> ListLat1Items();
std::vector<std::string> ListLong1Items();
std::vector<std::string> HundredthsItems();
std::vector<std::string> MinutesItems();

bool IsListLat1Index(int Index);
bool IsListLong1Index(int Index);
bool IsHundredthsIndex(int Index);
bool IsMinutesIndex(int Index);

// ---- Places --------------------------------------------------------------------

/// The window's place pointer in whole degrees: PointerLat north-positive (-89..90),
/// PointerLong WEST-positive (-180..180).
struct TPointer {
  std::int32_t PointerLat = 0;
  std::int32_t PointerLong = 0;
  friend bool operator==(const TPointer&, const TPointer&) = default;
};

/// Selections of the four coordinate lists, each a valid index of its list.
struct TPlaceIndices {
  int ListLat1 = kListLat1Fallback;
  int ListLong1 = kListLong1Fallback;
  int ListLat2 = kHundredthsFallback;
  int ListLong2 = kHundredthsFallback;
  friend bool operator==(const TPlaceIndices&, const TPlaceIndices&) = default;
};

/// The selections with every missing or out-of-list index replaced by its list's
/// fallback item (nullopt: the list has no selection).
TPlaceIndices ResolvePlaceIndices(std::optional<int> ListLat1, std::optional<int> ListLong1,
                                  std::optional<int> ListLat2, std::optional<int> ListLong2);
/// As above for indices that may lie outside their lists.
TPlaceIndices ResolvePlaceIndices(const TPlaceIndices& Indices);

/// The whole-degree place of the two degree lists, i the index of ListLat1 and j
/// that of ListLong1: PointerLat = 89 - i for i below 90, else 90 - i; PointerLong =
/// 180 - j for j below 181, else 181 - j. "00°N" and "00°S" both give 0, as do
/// "00°W" and "00°E". An index outside its list counts as the fallback item.
TPointer SetPlaceFromLists(int ListLat1Index, int ListLong1Index);

/// Indices of the two degree lists that show a pointer (the map click's rule):
/// ListLat1 = 89 - PointerLat for PointerLat 1 or more, else 90 - PointerLat (0
/// selects "00°S"); ListLong1 = 180 - PointerLong for PointerLong 1 or more, else
/// 181 - PointerLong (0 selects "00°E"). The pointer is first clamped to the lists'
/// range (ClampPointerToLists), so the map's top row, PointerLat 90, selects "89°N".
struct TDegreeIndices {
  int ListLat1 = 0;
  int ListLong1 = 0;
  friend bool operator==(const TDegreeIndices&, const TDegreeIndices&) = default;
};
TDegreeIndices ListIndicesFromPointer(TPointer Pointer);

/// The nearest pointer that the lists can show: PointerLat within -89..89 (the
/// latitude list has no 90°N item), PointerLong within -180..180.
TPointer ClampPointerToLists(TPointer Pointer);

/// Minutes index from a hundredths index: round(h × 0.6) (never a half). An index
/// outside 0..99 is clamped into it first.
int MinutesFromHundredths(int Hundredths);
/// Hundredths index from a minutes index: round(m × 1.67); 50 minutes give 83.5,
/// which rounds to 84 (the only half that occurs). An index outside 0..59 is clamped
/// into it first.
int HundredthsFromMinutes(int Minutes);

/// The place handed to the calendar, single-precision degrees, north and WEST
/// positive.
struct TCalendarPlace {
  float Latitude = 0.0f;
  float Longitude = 0.0f;
  friend bool operator==(const TCalendarPlace&, const TCalendarPlace&) = default;
};

/// The calendar's place for the lists' selections, with P = SetPlaceFromLists of the
/// two degree lists, a = ListLat2, b = ListLong2:
///   Latitude  = P.PointerLat - 0.001 - a × 0.01 when ListLat1 is a southern item (above
///               89), else P.PointerLat + 0.001 + a × 0.01;
///   Longitude = P.PointerLong + 0.001 + b × 0.01 when ListLong1 is a western item (below
///               181), else P.PointerLong - 0.001 - b × 0.01.
/// The extra thousandth gives "00°N" and "00°S" (and "00°W", "00°E") opposite signs.
/// Each value is the decimal number of thousandths rounded once to float, so 59°N
/// "20" gives 59.201f and "00°S" "00" gives -0.001f. Out-of-list indices count as
/// their fallback items. Longitudes up to ±180.991 are handed on as they are.
TCalendarPlace CalendarPlace(const TPlaceIndices& Indices);

/// Whether the moon is drawn as seen from south of the equator (turned by 180°) for
/// the calendar's place: latitude at least 0.01° south. The extra thousandth of
/// CalendarPlace is no place of its own: "00°S" "00" (-0.001) is the equator, drawn
/// as from the north.
bool SouthOfEquator(const TCalendarPlace& Place);

/// The two coordinate labels and the minute lists' selections of ShowCoordinates.
struct TCoordinateLabels {
  /// Decimal form: "59°N.20  18°E.05" (items of ListLat1, ListLat2, two blanks,
  /// ListLong1, ListLong2).
  std::string latlongdec;
  /// Degrees and minutes: "59°N°12  18°E°3" (minutes without leading zero).
  std::string latlongdeg;
  /// Selections of Listlatdeg and Listlongdeg: the minutes of ListLat2 and ListLong2.
  int Listlatdeg = 0;
  int Listlongdeg = 0;
  friend bool operator==(const TCoordinateLabels&, const TCoordinateLabels&) = default;
};
/// Labels and minute selections for the lists' selections (out-of-list indices count
/// as their fallback items, so a label always names the place computed with).
TCoordinateLabels ShowCoordinates(const TPlaceIndices& Indices);

// ---- RadioGroup1 ---------------------------------------------------------------

/// Font colours, RGB 0xRRGGBB.
inline constexpr std::uint32_t kLabelWhite = 0xFFFFFF;
inline constexpr std::uint32_t kLabelSilver = 0xC0C0C0;

/// What RadioGroup1Click shows for an index: 0 "Decimal Degrees", 1 "Degrees,
/// Minutes". Any index other than 1 looks as 0.
struct TCoordinateDisplay {
  bool MinuteListsShown = false;        // Listlatdeg and Listlongdeg over the hundredths
  std::uint32_t DecimalColour = kLabelWhite;  // latlongdec and Labeldec
  std::uint32_t DegreesColour = kLabelSilver; // latlongdeg and Labeldeg
  friend bool operator==(const TCoordinateDisplay&, const TCoordinateDisplay&) = default;
};
TCoordinateDisplay RadioGroup1Display(int RadioGroup1Index);

}  // namespace Location
