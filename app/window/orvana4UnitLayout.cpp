// The main window's fixed layout: every control's place and size, relative to its
// parent (the window, or Panel1, Panelmap, RadioGroup1 where the name says so), in
// one table. The window's client area is 799 x 479 pixels; there are no layouts.
// Rows are in the order the controls are made (back to front). A control that sizes
// itself to its text (the links, the map's readout) has its own size here too: the
// size it starts with before it fits itself.
#include <QRect>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <iterator>

#include "orvana4UnitPrivate.h"

namespace Orvana {
namespace {

struct TPlace {
  const char* name;
  const char* parent;  // the parent's form name
  int left, top, width, height;
};

constexpr TPlace kLayout[] = {
    // The background: an 800 x 480 picture stretched over the client area.
    {"Image29", "Form1", 0, 0, 800, 480},

    // The moon panel and its pictures; Image25 and Image28 stand 3 px lower and
    // higher, their discs drawn to match.
    {"Panel1", "Form1", 0, 0, 310, 310},
    {"Image1", "Panel1", 5, 5, 300, 300},
    {"Image2", "Panel1", 5, 5, 300, 300},
    {"Image3", "Panel1", 5, 5, 300, 300},
    {"Image4", "Panel1", 5, 5, 300, 300},
    {"Image5", "Panel1", 5, 5, 300, 300},
    {"Image6", "Panel1", 5, 5, 300, 300},
    {"Image7", "Panel1", 5, 5, 300, 300},
    {"Image8", "Panel1", 5, 5, 300, 300},
    {"Image9", "Panel1", 5, 5, 300, 300},
    {"Image10", "Panel1", 5, 5, 300, 300},
    {"Image11", "Panel1", 5, 5, 300, 300},
    {"Image12", "Panel1", 5, 5, 300, 300},
    {"Image13", "Panel1", 5, 5, 300, 300},
    {"Image14", "Panel1", 5, 5, 300, 300},
    {"Image15", "Panel1", 5, 5, 300, 300},
    {"Image16", "Panel1", 5, 5, 300, 300},
    {"Image17", "Panel1", 5, 5, 300, 300},
    {"Image18", "Panel1", 5, 5, 300, 300},
    {"Image19", "Panel1", 5, 5, 300, 300},
    {"Image20", "Panel1", 5, 5, 300, 300},
    {"Image21", "Panel1", 5, 5, 300, 300},
    {"Image22", "Panel1", 5, 5, 300, 300},
    {"Image23", "Panel1", 5, 5, 300, 300},
    {"Image24", "Panel1", 5, 5, 300, 300},
    {"Image25", "Panel1", 5, 8, 300, 300},
    {"Image26", "Panel1", 5, 5, 300, 300},
    {"Image27", "Panel1", 5, 5, 300, 300},
    {"Image28", "Panel1", 5, 2, 300, 300},
    {"PlusMinusOneDay", "Panel1", 2, 294, 80, 14},

    // The month's quarter dates: caption, then value.
    {"NewMoonCaption", "Form1", 40, 320, 74, 14},
    {"newmoon", "Form1", 114, 320, 50, 14},
    {"FirstQuarterCaption", "Form1", 40, 360, 74, 14},
    {"firstq", "Form1", 114, 360, 50, 14},
    {"FullMoonCaption", "Form1", 40, 400, 74, 14},
    {"fullmoon", "Form1", 114, 400, 50, 14},
    {"LastQuarterCaption", "Form1", 40, 440, 74, 14},
    {"lastq", "Form1", 114, 440, 50, 14},

    // The date choice.
    {"Label1", "Form1", 311, 87, 50, 14},
    {"ListBox1", "Form1", 311, 104, 50, 129},
    {"Label2", "Form1", 363, 87, 60, 14},
    {"ListBox2", "Form1", 363, 104, 41, 129},
    {"Checkfiske", "Form1", 521, 88, 150, 14},
    {"VelCalendar", "Form1", 406, 104, 265, 129},
    // FIND PLACE in the date row's gap between the month's caption and the fish-day
    // box (picture, highlight, hit area), and the search box it opens over the
    // calendar.
    {"findimg", "Form1", 425, 86, 95, 16},
    {"findimg2", "Form1", 425, 86, 95, 16},
    {"findknapp", "Form1", 424, 85, 97, 18},
    {"PlaceSearch", "Form1", 406, 104, 265, 129},
    // ALMANAC at the end of the time zone's row, after the summer-time box and
    // before the button panel's card, level with the row's boxes (picture,
    // highlight, hit area).
    {"almanacimg", "Form1", 620, 7, 62, 16},
    {"almanacimg2", "Form1", 620, 7, 62, 16},
    {"almanacknapp", "Form1", 619, 6, 64, 18},

    // The time zone.
    {"Label17", "Form1", 313, 7, 72, 14},
    {"Check05", "Form1", 388, 8, 110, 14},
    {"Checksommar", "Form1", 516, 8, 100, 14},
    {"ListBox3", "Form1", 310, 24, 360, 61},

    // The map (no bevel; it clips its children to 360 x 180), its readout, the
    // marker, the crosshair lines and the marker's dots.
    {"Panelmap", "Form1", 311, 235, 360, 180},
    {"map", "Panelmap", 0, 0, 360, 180},
    {"latlongmap", "Panelmap", 0, 160, 40, 20},
    {"prick", "Panelmap", 180, 32, 4, 4},
    {"vansterhoger1", "Panelmap", 0, 0, 360, 1},
    {"vansterhoger2", "Panelmap", 0, 0, 360, 1},
    {"uppner1", "Panelmap", 0, 0, 1, 180},
    {"uppner2", "Panelmap", 0, 0, 1, 180},
    {"prickvanst", "Panelmap", 175, 33, 5, 2},
    {"prickhoger", "Panelmap", 184, 33, 5, 2},
    {"prickupp", "Panelmap", 181, 27, 2, 5},
    {"prickner", "Panelmap", 181, 36, 2, 5},

    // The coordinate lists; the minute lists share the hundredths lists' place and
    // show instead of them.
    {"Imagelat", "Form1", 166, 311, 9, 45},
    {"ListLat1", "Form1", 179, 310, 73, 52},
    {"ListLat2", "Form1", 253, 310, 56, 52},
    {"Listlatdeg", "Form1", 253, 310, 56, 52},
    {"Imagelong", "Form1", 166, 359, 11, 56},
    {"ListLong1", "Form1", 179, 362, 73, 52},
    {"ListLong2", "Form1", 253, 362, 56, 52},
    {"Listlongdeg", "Form1", 253, 362, 56, 52},
    {"RadioGroup1", "Form1", 176, 415, 133, 59},
    {"RadioGroup1Item0", "RadioGroup1", 8, 18, 120, 16},
    {"RadioGroup1Item1", "RadioGroup1", 8, 36, 120, 16},
    {"latlongdec", "Form1", 314, 415, 200, 17},
    {"Labeldec", "Form1", 314, 432, 120, 14},
    // Right-aligned: the right edge stays at 671 whatever the text's width.
    {"latlongdeg", "Form1", 471, 415, 200, 17},
    {"Labeldeg", "Form1", 521, 432, 150, 14},

    // The day's values: the moon group, the phase and distance, the sun group. The
    // values stand a little higher than their approximately-equal signs, so that
    // each sign sits at the middle of its digits.
    {"Label11", "Form1", 698, 169, 100, 14},
    {"uppgang", "Form1", 698, 182, 100, 14},
    {"Label14", "Form1", 698, 201, 100, 14},
    {"hogstupp", "Form1", 698, 214, 100, 14},
    {"Label13", "Form1", 698, 233, 100, 14},
    {"nedgang", "Form1", 698, 246, 100, 14},
    {"MoonPhaseCaption", "Form1", 698, 268, 100, 14},
    {"ManFasVarde", "Form1", 711, 279, 87, 13},
    {"MoonDistanceCaption", "Form1", 698, 300, 100, 14},
    {"mandistans", "Form1", 711, 311, 87, 12},
    {"mandistmiles", "Form1", 711, 322, 87, 12},
    {"Label16", "Form1", 698, 343, 100, 14},
    {"soluppgang", "Form1", 698, 356, 100, 14},
    {"Label21", "Form1", 698, 374, 100, 14},
    {"solhogstupp", "Form1", 698, 387, 100, 14},
    {"Label18", "Form1", 698, 406, 100, 14},
    {"solnedgang", "Form1", 698, 419, 100, 14},

    // Never shown: it only carries settings line 10.
    {"CheckStart", "Form1", 0, 0, 150, 14},

    // The image buttons, bottom to top: normal picture, highlight picture, hit area.
    // The pictures stand at left 690; the hit area at 688 is a little larger than
    // both, so the mouse reaches the button a few pixels before its bar.
    {"exitimg", "Form1", 690, 15, 99, 16},
    {"exitimg2", "Form1", 690, 15, 99, 16},
    {"exitknapp", "Form1", 688, 13, 105, 20},
    {"saveimg", "Form1", 690, 72, 99, 16},
    {"saveimg2", "Form1", 690, 72, 99, 16},
    {"saveknapp", "Form1", 688, 70, 105, 20},
    {"changeimg", "Form1", 690, 100, 98, 18},
    {"changeimg2", "Form1", 690, 100, 98, 18},
    {"changeknapp", "Form1", 688, 99, 105, 20},
    {"Helpimg", "Form1", 690, 129, 99, 16},
    {"helpimg2", "Form1", 690, 129, 99, 16},
    {"helpknapp", "Form1", 688, 127, 105, 20},
    // The signs before the percentage, the kilometres and the miles.
    {"Imagestrack2", "Form1", 699, 281, 10, 7},
    {"Imagedstrack", "Form1", 699, 313, 10, 7},
    {"Image30", "Form1", 699, 324, 10, 7},

    // The two options, in the button panel between EXIT and SAVE SETTINGS, and the
    // system zone's name and offset under the coordinate format's line, right-aligned
    // to 671 as that line is.
    {"CheckPrecise", "Form1", 690, 37, 104, 14},
    {"CheckSystemZone", "Form1", 690, 53, 104, 14},
    {"LabelZone", "Form1", 518, 447, 153, 13},

    // The bottom lines: about; the contact line with its two links ("Mail:" ends
    // just before the mail link); the picture credit and its link. The links size
    // themselves to their texts.
    {"LabelAbout", "Form1", 314, 448, 200, 13},
    {"LabelHomePage", "Form1", 314, 461, 57, 13},
    {"UrlLabel1", "Form1", 372, 461, 0, 0},
    {"LabelMail", "Form1", 440, 461, 52, 13},
    {"UrlLabel3", "Form1", 494, 461, 0, 0},
    {"LabelCredit", "Form1", 678, 454, 32, 13},
    {"UrlLabel2", "Form1", 711, 454, 0, 0},
    // The city data's credit under the map's, shown while the search box is open.
    {"UrlLabel4", "Form1", 711, 466, 0, 0},
};

}  // namespace

QRect Form1Geometry(const QString& Name) {
  for (const TPlace& p : kLayout)
    if (Name == QLatin1String(p.name)) return QRect(p.left, p.top, p.width, p.height);
  std::fprintf(stderr, "orvana: no place for the control %s\n", qPrintable(Name));
  std::abort();
}

std::vector<TLayoutParent> Form1LayoutParents() {
  std::vector<TLayoutParent> rows;
  rows.reserve(std::size(kLayout));
  for (const TPlace& p : kLayout) rows.push_back({p.name, p.parent});
  return rows;
}

}  // namespace Orvana
