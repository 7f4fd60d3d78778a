// The window's other pictures: the background, the image buttons, the small
// signs and words, and the map pointer's marker, lines and dots.
#pragma once

#include "ArtCommon.h"

namespace Art {

/// `Image29`, 800 × 480 at scale 1: night blue where white labels stand, a light
/// daylight card under the black sun times (x 690 … 797, y 341 … 437).
QImage renderBackground(int scale);

/// An image button: white capitals on a grey bar; `highlight` gives the lighter
/// bar shown under the mouse. `lines` holds one or two text lines.
QImage renderButton(const ArtFont& font, const QStringList& lines, int width, int height,
                    bool highlight, int scale);

/// The sign ≈, white on transparent, 10 × 7.
QImage renderApproxSign(int scale);

/// A word written vertically (reading upwards), white on blue.
QImage renderVerticalWord(const ArtFont& font, const QString& word, int width, int height,
                          int scale);

/// The map marker, 4 × 4: a red dot ringed in white.
QImage renderMarker(int scale);

/// A plain white picture (the crosshair lines and the travelling dots).
QImage renderWhite(int width, int height, int scale);

}  // namespace Art
