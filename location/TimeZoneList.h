#pragma once
// The time-zone list ListBox3 and the offset rule of its click handler.
//
// Offsets are hours east of Greenwich (local time = universal time + offset).
// ListBox3 item i stands for the whole-hour offset i - 12: index 0 is -12 hours,
// 12 is UTC, 24 is +12 hours.
#include <string>
#include <vector>

namespace Location {

inline constexpr int kListBox3Count = 25;
/// The UTC entry, "0   UTC, …": also the selection used when the settings give no
/// usable zone index.
inline constexpr int kListBox3Utc = 12;

/// The item text of ListBox3, exactly as shown, trailing blanks included (the "+9"
/// entry has none, the "+10" entry ends in a comma and a blank). ASCII. An index
/// outside the list gives empty text.
std::string ListBox3Item(int Index);
std::vector<std::string> ListBox3Items();
bool IsListBox3Index(int Index);

/// The whole-hour offset of a ListBox3 entry: Index - 12.
int ZoneHours(int ListBox3Index);

/// ListBox3Click's offset: SummerHour + (ListBox3Index - 12) + HalfHour, in hours.
/// Whole and half hours are exact in a double.
double ZoneOffset(int ListBox3Index, int SummerHour, double HalfHour);

/// The whole-hour text ListBox3Click writes for an offset: cut toward zero, decimal,
/// a minus sign when negative (5.5 gives "5", -2.5 gives "-2", -0.5 gives "0").
std::string WholeHoursText(double TimeOffset);

/// An offset as the window names it beside a zone or a phase time: "UTC+1",
/// "UTC-3", "UTC+5:45", "UTC+0"; whole minutes, rounded.
std::string UtcOffsetText(double OffsetHours);

}  // namespace Location
