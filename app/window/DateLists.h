#pragma once
// The year and month lists beside the calendar and how the first phase display
// brings them to the calendar's date. Plain C++.
#include <string>
#include <vector>

namespace Orvana::DateLists {

/// ListBox1 holds the years 1700 .. 2500, item i the year 1700 + i.
inline constexpr int kFirstYear = 1700;
inline constexpr int kLastYear = 2500;
inline constexpr int kYearCount = kLastYear - kFirstYear + 1;  // 801
/// The synchronising search never goes past the entry for this year.
inline constexpr int kYearSearchEnd = 2400;

std::vector<std::string> YearItems();   ///< "1700" .. "2500"
std::vector<std::string> MonthItems();  ///< "1" .. "12"

/// The year entry the synchronisation selects: from the first entry on, the next one
/// while the entry's year differs from Year and is below 2400. So a year before 1700
/// selects "1700", and a year after 2400 (or one missing) stops at "2400" - the
/// deliberate limit of the search, not a slip.
int YearListSyncIndex(int Year);
/// The month entry it selects: the next one while the entry's month differs from
/// Month and is below 12 (a month outside 1..12 ends at "12", or "1" for one below).
int MonthListSyncIndex(int Month);

}  // namespace Orvana::DateLists
