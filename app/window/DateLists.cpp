#include "DateLists.h"

namespace Orvana::DateLists {

std::vector<std::string> YearItems() {
  std::vector<std::string> items;
  items.reserve(kYearCount);
  for (int y = kFirstYear; y <= kLastYear; ++y) items.push_back(std::to_string(y));
  return items;
}

std::vector<std::string> MonthItems() {
  std::vector<std::string> items;
  for (int m = 1; m <= 12; ++m) items.push_back(std::to_string(m));
  return items;
}

int YearListSyncIndex(int Year) {
  int i = 0;
  while (kFirstYear + i != Year && kFirstYear + i < kYearSearchEnd) ++i;
  return i;
}

int MonthListSyncIndex(int Month) {
  int i = 0;
  while (1 + i != Month && 1 + i < 12) ++i;
  return i;
}

}  // namespace Orvana::DateLists
