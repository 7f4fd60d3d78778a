#include "Holidays.h"

#include "DateCore.h"
#include "VelUtils.h"

#include <initializer_list>
#include <iterator>

namespace VelCal {

const std::string_view HolidayNames[18] = {
    "",
    "Neujahr",                    // 1
    "Maifeiertag",                // 2
    "Tag der deutschen Einheit",  // 3
    "Allerheiligen",              // 4
    "1. Weihnachtstag",           // 5
    "2. Weihnachtstag",           // 6
    "Karfreitag",                 // 7
    "Ostersonntag",               // 8
    "Ostermontag",                // 9
    "Christi Himmelfahrt",        // 10
    "Pfingstsonntag",             // 11
    "Pfingstmontag",              // 12
    "Fronleichnam",               // 13
    "Heilige 3 Könige",           // 14
    "Mariä Himmelfahrt",          // 15
    "Reformationstag",            // 16
    "Buß- und Bettag",            // 17
};

const std::string_view SpecialDayNames[27] = {
    "",
    "Mariä Lichtmeß",      // -1
    "Valentinstag",        // -2
    "Weiberfastnacht",     // -3
    "Rosenmontag",         // -4
    "Fastnacht",           // -5
    "Aschermittwoch",      // -6
    "Mariä Verkündigung",  // -7
    "Palmsonntag",         // -8
    "Gründonnerstag",      // -9
    "Muttertag",           // -10
    "Peter und Paul",      // -11
    "Mariä Geburt",        // -12
    "Erntedankfest",       // -13
    "Mariä Empfängnis",    // -14
    "Silvester",           // -15
    "1. Advent",           // -16
    "2. Advent",           // -17
    "3. Advent",           // -18
    "4. Advent",           // -19
    "Heiligabend",         // -20
    "Frühlingsanfang",     // -21
    "Sommmeranfang",       // -22  three m: this is the text shown, keep it
    "Herbstanfang",        // -23
    "Winteranfang",        // -24
    "Totensonntag",        // -25
    "Volkstrauertag",      // -26
};

std::string_view HolidayNameOf(int Code) {
  if (Code > 0 && Code < static_cast<int>(std::size(HolidayNames))) return HolidayNames[Code];
  if (Code < 0 && -Code < static_cast<int>(std::size(SpecialDayNames))) return SpecialDayNames[-Code];
  return {};
}

//                                  BW     BY     BE     BB     HB     HH     HE     MV
const Real StateLatitudes[16] = {48.6L, 48.8L, 52.5L, 52.5L, 53.1L, 53.5L, 50.5L, 53.7L,
                                 53.1L, 51.6L, 50.2L, 49.2L, 51.0L, 52.0L, 54.3L, 51.0L};
//                                  NI     NW     RP     SL     SN     ST     SH     TH
const Real StateLongitudes[16] = {-9.0L, -11.5L, -13.4L, -13.4L, -8.8L, -10.0L, -8.7L, -12.2L,
                                  -8.8L, -7.5L,  -7.3L,  -7.0L,  -14.0L, -11.7L, -10.2L, -11.0L};

TDateTime EasterSunday(int Year) {
  if (Year < 1 || Year > 9999) return 0;
  // Anonymous Gregorian algorithm (Meeus/Jones/Butcher). Gauss's rule with fixed
  // M = 24, N = 5 is right only for 1900..2099 (2100 would come out 27 March instead
  // of 28 March); this one carries the century corrections.
  const int a = Year % 19;
  const int b = Year / 100, c = Year % 100;
  const int d = b / 4, e = b % 4;
  const int f = (b + 8) / 25;
  const int g = (b - f + 1) / 3;
  const int h = (19 * a + b - d - g + 15) % 30;
  const int i = c / 4, k = c % 4;
  const int l = (32 + 2 * e + 2 * i - h - k) % 7;
  const int m = (a + 11 * h + 22 * l) / 451;
  const int month = (h + l - 7 * m + 114) / 31;
  const int day = (h + l - 7 * m + 114) % 31 + 1;
  TDateTime result = 0;
  if (!DateCore::TryEncodeDate(Year, month, day, result)) return 0;
  return result;
}

namespace {

bool inStates(TGermanState s, std::initializer_list<int> states) {
  for (int x : states)
    if (static_cast<int>(s) == x) return true;
  return false;
}

}  // namespace

int HolidayCodeOf(TCalendarOptions Options, const TSeasonDays& Days, TGermanState State,
                  TDateTime Date) {
  using DateCore::DayOfWeek;
  using VelUtils::DayOfYear;
  if (!Options.Contains(coCalcHolidays)) return 0;
  int r = 0;
  int Y = 0, M = 0, D = 0;
  if (!DateCore::TryDecodeDate(Date, Y, M, D)) return 0;
  const int n = DayOfYear(Date);
  auto hit = [&](TDateTime candidate, int code) {
    if (DayOfYear(candidate) == n) r = code;
  };
  auto date = [Y](int month, int day) { return DateCore::EncodeDate(Y, month, day); };

  // Beginnings of the seasons: the selected year's days, compared by day of the year.
  hit(Days.MarchEquinoxDay, -21);
  hit(Days.JuneSolsticeDay, -22);
  hit(Days.SeptemberEquinoxDay, -23);
  hit(Days.DecemberSolsticeDay, -24);

  if (D < 1 || M < 1 || M > 12 || Y < 1600) return r;

  const TDateTime E = EasterSunday(Y);
  const TDateTime X = date(12, 25);
  const int g = (DayOfWeek(X) + 5) % 7 + 1;  // Monday = 1 .. Sunday = 7

  // Special days. Later entries overwrite earlier ones on the same day.
  hit(date(2, 2), -1);
  hit(date(2, 14), -2);
  TDateTime R = E - 45;
  while (DayOfWeek(R) != 2) R -= 1;  // back to Rose Monday (E - 48)
  hit(R - 4, -3);
  hit(R, -4);
  hit(R + 1, -5);
  hit(R + 2, -6);
  hit(date(3, 25), -7);
  hit(E - 7, -8);
  hit(E - 3, -9);
  const TDateTime april30 = date(4, 30);
  TDateTime S = april30 - (DayOfWeek(april30) - 1) + 14;  // second Sunday of May
  if (S == E + 49) S -= 7;                                 // not on Whit Sunday
  hit(S, -10);
  hit(date(6, 29), -11);
  hit(date(9, 8), -12);
  TDateTime T = date(9, 29);
  while (DayOfWeek(T) != 1) T += 1;
  hit(T, -13);
  hit(date(12, 8), -14);
  hit(date(12, 31), -15);
  TDateTime A = date(12, 24);
  while (DayOfWeek(A) != 1) A -= 1;  // the fourth Sunday of Advent
  hit(A - 21, -16);
  hit(A - 14, -17);
  hit(A - 7, -18);
  hit(A, -19);
  hit(date(12, 24), -20);
  hit(X - g - 28, -25);
  hit(X - g - 35, -26);

  // Public holidays.
  if (n == 1) r = 1;
  hit(date(5, 1), 2);
  hit(date(10, 3), 3);
  if (inStates(State, {0, 1, 9, 10, 11})) hit(date(11, 1), 4);
  hit(X, 5);
  hit(X + 1, 6);
  hit(E - 2, 7);
  hit(E, 8);
  hit(E + 1, 9);
  hit(E + 39, 10);
  hit(E + 49, 11);
  hit(E + 50, 12);
  if (inStates(State, {0, 1, 6, 9, 10, 11, 15})) hit(E + 60, 13);
  if (n == 6 && inStates(State, {0, 1, 13})) r = 14;
  if (inStates(State, {1, 11})) hit(date(8, 15), 15);
  if (inStates(State, {3, 7, 12, 13, 15})) hit(date(10, 31), 16);
  if (inStates(State, {12})) hit(X - g - 32, 17);
  return r;
}

}  // namespace VelCal
