#pragma once
// The 31 phase slots of one lunation and the choice and animation of the moon
// picture.
//
// A phase slot is an integer 1..31: 1 new moon, 9 first quarter, 16 and 17 full
// moon, 25 last quarter, 31 the thinnest waning crescent. Slots select one of
// the 28 moon pictures Image1..Image28 and, number for number, one of the 28
// tray icons TrayIcon1..TrayIcon28; three pictures serve two slots each.
// Phases are on the ScaledPhase scale 0..10000 (PhaseMath.h).
#include <array>

namespace Phase {

inline constexpr int kSlotCount = 31;
inline constexpr int kPictureCount = 28;

/// The slot of a date from P0, its ScaledPhase, and P1, the next day's: the
/// waxing table when P0 < P1, the waning table otherwise (P0 >= P1); the first
/// range holding P0 gives the slot. The tables are not mirror images (500 and
/// 8580 bound only the waxing side, 8712 only the waning one) and never give
/// slots 13, 18 or 20: those show only while the animation passes through.
/// P0 below 0 counts as 0 and above 10000 as 10000 (ScaledPhase never
/// gives either).
int TargetSlotFor(int P0, int P1);

/// The slot of a true scaled phase (10000 x the moon's elongation / 180, rounded):
/// the tables of TargetSlotFor, the waxing one while the moon is east of the sun.
int TrueSlotFor(int TrueScaledPhase, bool Waxing);

/// The moon picture of a slot, as the number n of Image<n> (1..28).
/// Slots outside 1..31 give 0 (no picture).
int SlotPictureNumber(int Slot);

/// The tray icon of a slot, as the number n of TrayIcon<n> (1..28): always the
/// small counterpart of the slot's picture. Slots outside 1..31 give 0.
int SlotTrayIconNumber(int Slot);

/// The name of the phase a slot shows: "new moon" (1), "waxing crescent" (2..8),
/// "first quarter" (9), "waxing gibbous" (10..15), "full moon" (16, 17), "waning
/// gibbous" (18..24), "last quarter" (25), "waning crescent" (26..31); "?" outside
/// 1..31.
const char* SlotPhaseName(int Slot);

/// SlotPictureNumber of slots 1..31, index 0 unused (0).
const std::array<int, kSlotCount + 1>& SlotPictureTable();

/// One tick of the picture animation.
struct AnimationStep {
  int shownSlot;  ///< the slot to show now
  bool arrived;   ///< shownSlot equals the target: the timer stops
};

/// One animation tick (Timer1Timer): ShownSlot moves one step towards
/// TargetSlot by slot number. The walk never crosses the seam between 31 and
/// 1 - from 31 to 1 it passes 30, 29, ..., 2 (30 steps) - so the shown slot
/// stays within 1..31. When ShownSlot already equals TargetSlot the tick shows
/// it and arrives at once.
AnimationStep StepTowardsSlot(int ShownSlot, int TargetSlot);

}  // namespace Phase
