// Every picture of the program, by resource path, and the overview sheet.
#pragma once

#include "ArtCommon.h"

#include <QString>

#include <vector>

namespace Art {

struct ArtInputs {
  QString fontFile;  // DejaVu Sans Bold
  QString landFile;  // world-atlas land TopoJSON
};

/// Renders all pictures. Returns false and sets `error` when an input is missing or unreadable.
bool renderAll(const ArtInputs& inputs, std::vector<Picture>& pictures, QString* error);

/// The overview of all pictures, with a mock-up of the window built from them.
QImage contactSheet(const std::vector<Picture>& pictures, const ArtFont& font);

/// The Qt resource collection (.qrc) listing every picture under the prefix "/assets".
QByteArray resourceCollection(const std::vector<Picture>& pictures);

}  // namespace Art
