#pragma once
// The main window's calendar as the program sets it up: the window's settings for
// VelCalendar, applied through the calendar's setters in one fixed order, each
// setter recomputing as it goes. The command-line tool builds its calendar with the same
// function, so the window and the tool cannot disagree.
#include "VelCalModel.h"

namespace Settings {

/// The form's size of VelCalendar, pixels.
inline constexpr int kVelCalendarWidth = 265;
inline constexpr int kVelCalendarHeight = 129;

/// The program's colour sets of VelCalendar.
VelCal::TCalendarColors ProgramBackgroundColors();
VelCal::TCalendarColors ProgramTextColors();
/// coAutoDeleteMarks, coCalcAstroData, coGridLines, coFrameSelection, coShowMarks,
/// coUseCurrentDate: no holidays, not read-only.
VelCal::TCalendarOptions ProgramCalendarOptions();

/// BackgroundColors, GermanState gsNone, CalendarOptions, DrawStyle cdsColorGrid,
/// Latitude and Longitude 150.0 (placeholders until start-up derives the place from
/// the coordinate lists), SaturdayAsSunday off, StartOfWeek Sunday, TextColors; each
/// setter recomputes as it goes. No handler is attached here:
/// the owner attaches OnChange and OnClick afterwards, or they would run during the
/// set-up.
void ApplyProgramCalendarSettings(VelCal::TVelCalendarModel& Calendar);

}  // namespace Settings
