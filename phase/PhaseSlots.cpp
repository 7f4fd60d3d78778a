#include "PhaseSlots.h"

#include <algorithm>
#include <iterator>

namespace Phase {

namespace {

// One row per range: P0 up to and including maxPhase gives slot.
struct SlotRange {
  int maxPhase;
  int slot;
};

// Bounds up to 7920 are multiples of 792 (after 350 and 500); 8580 and 9295 are
// 12 x 715 and 13 x 715. Slot 13 is skipped on purpose.
constexpr SlotRange kWaxingSlots[] = {
    {349, 1},   {499, 2},   {791, 3},   {1583, 4},  {2375, 5},  {3167, 6},  {3959, 7},  {4751, 8},
    {5543, 9},  {6335, 10}, {7127, 11}, {7919, 12}, {8579, 14}, {9294, 15}, {10000, 16},
};
// No 500 bound on this side, 8712 instead of 8580; slots 18 and 20 are skipped
// on purpose.
constexpr SlotRange kWaningSlots[] = {
    {349, 1},   {791, 31},  {1583, 30}, {2375, 29}, {3167, 28}, {3959, 27}, {4751, 26},
    {5543, 25}, {6335, 24}, {7127, 23}, {7919, 22}, {8711, 21}, {9294, 19}, {10000, 17},
};
static_assert(std::size(kWaxingSlots) == 15);
static_assert(std::size(kWaningSlots) == 14);

// Picture number of each slot 1..31 (index 0 unused).
constexpr std::array<int, kSlotCount + 1> kSlotPictures = {
    0,
    24, 25, 1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 12,  // slots 1..15
    13, 13,                                                      // 16, 17: full moon
    14, 14, 15, 16, 17, 18, 19, 27, 20, 21, 22, 23, 26, 28,      // slots 18..31
};

constexpr bool picturesCoverAll() {
  std::array<int, kPictureCount + 1> seen{};
  for (int slot = 1; slot <= kSlotCount; ++slot) ++seen[kSlotPictures[slot]];
  for (int picture = 1; picture <= kPictureCount; ++picture)
    if (seen[picture] == 0) return false;
  return seen[0] == 0;
}
static_assert(picturesCoverAll(), "every picture 1..28 serves at least one slot");

template <std::size_t N>
int slotFrom(const SlotRange (&table)[N], int P0) {
  for (const SlotRange& row : table)
    if (P0 <= row.maxPhase) return row.slot;
  return table[N - 1].slot;
}

}  // namespace

int TargetSlotFor(int P0, int P1) {
  const int phase = std::clamp(P0, 0, 10000);
  // Compared as given: the clamp only picks the row.
  return P0 < P1 ? slotFrom(kWaxingSlots, phase) : slotFrom(kWaningSlots, phase);
}

int SlotPictureNumber(int Slot) {
  if (Slot < 1 || Slot > kSlotCount) return 0;
  return kSlotPictures[Slot];
}

int SlotTrayIconNumber(int Slot) { return SlotPictureNumber(Slot); }

int TrueSlotFor(int TrueScaledPhase, bool Waxing) {
  // The waxing table is chosen by a phase that grows to the next day, the waning one
  // otherwise.
  return TargetSlotFor(TrueScaledPhase, Waxing ? TrueScaledPhase + 1 : TrueScaledPhase);
}

const char* SlotPhaseName(int Slot) {
  if (Slot < 1 || Slot > kSlotCount) return "?";
  if (Slot == 1) return "new moon";
  if (Slot < 9) return "waxing crescent";
  if (Slot == 9) return "first quarter";
  if (Slot < 16) return "waxing gibbous";
  if (Slot <= 17) return "full moon";
  if (Slot < 25) return "waning gibbous";
  if (Slot == 25) return "last quarter";
  return "waning crescent";
}

const std::array<int, kSlotCount + 1>& SlotPictureTable() { return kSlotPictures; }

AnimationStep StepTowardsSlot(int ShownSlot, int TargetSlot) {
  int shown = ShownSlot;
  if (shown < TargetSlot) ++shown;
  else if (shown > TargetSlot) --shown;
  return {shown, shown == TargetSlot};
}

}  // namespace Phase
