#pragma once
// Types of the month calendar: draw styles, the option set, weekdays, German states,
// colours and the colour sets.
//
// Colours (TColor) are 32-bit: an RGB colour as 0x00BBGGRR, or 0x80000000 plus the
// index of one of the desktop's system colours (the Windows COLOR_* numbering). The
// on-screen control maps the system colours to its palette, so the calendar follows
// the desktop's colour scheme.
#include <cstdint>
#include <initializer_list>

namespace VelCal {

enum TCalendarDrawStyle : std::uint8_t {
  cdsColorGrid = 0,  ///< coloured cells, header row as raised buttons
  cdsMonoGrid = 1,   ///< the grid's own colours only, nothing bold
  cdsButtons = 2,    ///< every cell a push button, the selected one pushed
};

enum TCalendarOption : std::uint8_t {
  coAutoDeleteMarks = 0,  ///< a change of month clears the day marks
  coCalcAstroData = 1,    ///< Recalculate computes the moon and sun values
  coCalcHolidays = 2,     ///< holiday codes and names are computed
  coGridLines = 3,        ///< inner vertical and horizontal grid lines
  coReadOnly = 4,         ///< the user cannot move the current cell
  coFrameSelection = 5,   ///< the selected day gets a frame instead of the Selected colours
  coShowMarks = 6,        ///< marked days are drawn in the Marked colours
  coUseCurrentDate = 7,   ///< switching it on selects now; cleared by every day/month/year set
};

/// Set of TCalendarOption in one byte, bit n = option n.
class TCalendarOptions {
public:
  constexpr TCalendarOptions() = default;
  constexpr TCalendarOptions(std::initializer_list<TCalendarOption> Options) {
    for (TCalendarOption o : Options) m_bits = static_cast<std::uint8_t>(m_bits | bit(o));
  }
  static constexpr TCalendarOptions FromBits(std::uint8_t Bits) {
    TCalendarOptions s;
    s.m_bits = Bits;
    return s;
  }
  constexpr std::uint8_t Bits() const { return m_bits; }
  constexpr bool Contains(TCalendarOption o) const { return (m_bits & bit(o)) != 0; }
  constexpr bool Empty() const { return m_bits == 0; }
  constexpr TCalendarOptions& Include(TCalendarOption o) {
    m_bits = static_cast<std::uint8_t>(m_bits | bit(o));
    return *this;
  }
  constexpr TCalendarOptions& Exclude(TCalendarOption o) {
    m_bits = static_cast<std::uint8_t>(m_bits & ~bit(o));
    return *this;
  }
  friend constexpr TCalendarOptions operator+(TCalendarOptions s, TCalendarOption o) { return s.Include(o); }
  friend constexpr TCalendarOptions operator-(TCalendarOptions s, TCalendarOption o) { return s.Exclude(o); }
  friend constexpr bool operator==(TCalendarOptions, TCalendarOptions) = default;

private:
  static constexpr std::uint8_t bit(TCalendarOption o) { return static_cast<std::uint8_t>(1u << o); }
  std::uint8_t m_bits = 0;
};
static_assert(sizeof(TCalendarOptions) == 1);

/// Every option (all eight bits).
inline constexpr TCalendarOptions kAllCalendarOptions = TCalendarOptions::FromBits(0xFF);

enum TDayOfWeek : std::uint8_t {
  dowSunday = 0, dowMonday, dowTuesday, dowWednesday, dowThursday, dowFriday, dowSaturday = 6,
};

enum TGermanState : std::uint8_t {
  gsBaden_Wuerttemberg = 0, gsBayern, gsBerlin, gsBrandenburg, gsBremen, gsHamburg, gsHessen,
  gsMecklenburg_Vorpommern, gsNiedersachsen, gsNordrhein_Westfalen = 9, gsRheinland_Pfalz,
  gsSaarland, gsSachsen = 12, gsSachsen_Anhalt, gsSchleswig_Holstein, gsThueringen = 15,
  gsNone = 16,
};

// ---- Colours -------------------------------------------------------------------

using TColor = std::uint32_t;

/// Marks a system colour; the low bits are the system colour index.
inline constexpr TColor kSystemColorFlag = 0x80000000u;

// System colours (flag + Windows COLOR_* index).
inline constexpr TColor clWindow = kSystemColorFlag | 5;         // COLOR_WINDOW
inline constexpr TColor clWindowText = kSystemColorFlag | 8;     // COLOR_WINDOWTEXT
inline constexpr TColor clHighlight = kSystemColorFlag | 13;     // COLOR_HIGHLIGHT
inline constexpr TColor clHighlightText = kSystemColorFlag | 14; // COLOR_HIGHLIGHTTEXT
inline constexpr TColor clBtnFace = kSystemColorFlag | 15;       // COLOR_BTNFACE
inline constexpr TColor clBtnText = kSystemColorFlag | 18;       // COLOR_BTNTEXT

// Fixed RGB colours, 0x00BBGGRR.
inline constexpr TColor clBlack = 0x00000000u;
inline constexpr TColor clMaroon = 0x00000080u;
inline constexpr TColor clGray = 0x00808080u;
inline constexpr TColor clRed = 0x000000FFu;
inline constexpr TColor clLime = 0x0000FF00u;
inline constexpr TColor clBlue = 0x00FF0000u;
inline constexpr TColor clAqua = 0x00FFFF00u;
inline constexpr TColor clWhite = 0x00FFFFFFu;

constexpr bool IsSystemColor(TColor c) { return (c & kSystemColorFlag) != 0; }
/// The system colour index of a system colour (meaningless for an RGB colour).
constexpr int SystemColorIndex(TColor c) { return static_cast<int>(c & 0x00FFFFFFu); }
/// Channels of an RGB colour, 0..255.
constexpr int ColorRed(TColor c) { return static_cast<int>(c & 0xFFu); }
constexpr int ColorGreen(TColor c) { return static_cast<int>((c >> 8) & 0xFFu); }
constexpr int ColorBlue(TColor c) { return static_cast<int>((c >> 16) & 0xFFu); }

/// One colour per kind of cell. The calendar owns two: backgrounds and texts.
struct TCalendarColors {
  TColor Headers = 0;   ///< header row, and every cell of the button style
  TColor Holiday = 0;   ///< public holidays (code > 0)
  TColor Marked = 0;    ///< days marked by the owner (SetMark), with coShowMarks
  TColor Selected = 0;  ///< the selected day (its frame, with coFrameSelection)
  TColor Standard = 0;  ///< every other cell
  TColor Today = 0;     ///< the clock's date
  TColor Weekend = 0;   ///< Sundays, and Saturdays with SaturdayAsSunday
  friend constexpr bool operator==(const TCalendarColors&, const TCalendarColors&) = default;
};

}  // namespace VelCal
