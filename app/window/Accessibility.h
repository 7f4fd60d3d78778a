#pragma once
// The window for keyboard and screen-reader users, set on the built window from
// outside, its controls found by object name:
//  - the four picture buttons (EXIT, SAVE SETTINGS, CHANGE START OF WEEK, HELP)
//    become Tab stops that act on Space and Enter (TMouseImage::SetKeyboardButton);
//  - the tab order follows the layout: the coordinate column on the left, the
//    middle column from the time zone down to the calendar, the buttons on the
//    right (each column top to bottom);
//  - a focus ring (a white line edged in black, so that it shows on the dark
//    background and on the white lists alike) marks the control that has the focus
//    once the keyboard has moved it, as a mouse click or the window's activation
//    show nothing new;
//  - accessible names: each list by its caption ("Year", "Month", "Time zone",
//    "Latitude degrees", ...), the map, the calendar; each value label (the six
//    rise, transit and set times, the phase and distance, the quarter dates) by
//    its caption and its value ("Moon Rise: 12:04:29").
// The calendar's own cells come from TVelCalendar's accessible table.
class QWidget;

namespace Orvana {

void MakeWindowAccessible(QWidget* Window);

}  // namespace Orvana
