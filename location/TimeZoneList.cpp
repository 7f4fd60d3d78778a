#include "TimeZoneList.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <iterator>

namespace Location {
namespace {

// The zones as the list shows them. The blanks after each text are part of it.
constexpr const char* kListBox3Texts[] = {
    "-12 Pacific Ocean nations ",
    "-11 Pacific Ocean nations ",
    "-10 Hawaii ",
    "-9  Alaska, Yukon ",
    "-8  PST, Pacific USA, British Columbia ",
    "-7  MST, Mountain USA, Alberta ",
    "-6  CST, Central USA, Saskat., Manitoba, Central America ",
    "-5  EST, Eastern USA, Ontario, Quebec ",
    "-4  Labrador, New Brunswick, Nova Scotia ",
    "-3  Greenland ",
    "-2  Cape Verde ",
    "-1  Atlantic Ocean ",
    "0   UTC, Britain, Ireland, Portugal, Western Africa ",
    "+1  CET, Western Europe, Algeria, Nigeria, Angola ",
    "+2  Eastern Europe, Balkans, Libya, Egypt, South Africa ",
    "+3  Moscow, Eastern Africa, Ethiopia, Kenya, Tanzania ",
    "+4  Samara (Russia) ",
    "+5  Yekaterinburg (Russia) ",
    "+6  Omsk (Russia), Bangladesh ",
    "+7  Krasnoyarsk (Russia), Western Indonesia ",
    "+8  China, Hong Kong, Irkutsk (Russia), Philippines, Central Indonesia, Western Australia ",
    "+9  Korea, Japan, Eastern Indonesia, Yakutsk (Russia)",  // no trailing blank
    "+10 Papua New Guinea, Eastern Australia, Vladivostok (Russia), ",
    "+11 Magadan (Russia) ",
    "+12 Kamchatka (Russia), Fiji, New Zealand ",
};
static_assert(std::size(kListBox3Texts) == kListBox3Count);

}  // namespace

bool IsListBox3Index(int Index) { return Index >= 0 && Index < kListBox3Count; }

std::string ListBox3Item(int Index) {
  return IsListBox3Index(Index) ? std::string(kListBox3Texts[Index]) : std::string();
}

std::vector<std::string> ListBox3Items() {
  return std::vector<std::string>(std::begin(kListBox3Texts), std::end(kListBox3Texts));
}

int ZoneHours(int ListBox3Index) {
  // Saturating, so that no index, however far outside the list, overflows.
  return ListBox3Index < INT_MIN + kListBox3Utc ? INT_MIN : ListBox3Index - kListBox3Utc;
}

double ZoneOffset(int ListBox3Index, int SummerHour, double HalfHour) {
  // In double throughout: exact for any 32-bit arguments, no integer overflow.
  return static_cast<double>(SummerHour) +
         (static_cast<double>(ListBox3Index) - static_cast<double>(kListBox3Utc)) + HalfHour;
}

std::string WholeHoursText(double TimeOffset) {
  // The offsets handed here are at most about a thousand hours; anything that would not
  // fit the conversion is refused rather than converted undefined.
  if (!std::isfinite(TimeOffset) || std::fabs(TimeOffset) > 1e15) return "0";
  return std::to_string(static_cast<long long>(std::trunc(TimeOffset)));
}

std::string UtcOffsetText(double OffsetHours) {
  const long minutes = std::lround(OffsetHours * 60.0);
  const long a = std::labs(minutes);
  std::string s = std::string("UTC") + (minutes < 0 ? "-" : "+") + std::to_string(a / 60);
  if (a % 60 != 0) s += (a % 60 < 10 ? ":0" : ":") + std::to_string(a % 60);
  return s;
}

}  // namespace Location
