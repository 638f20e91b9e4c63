#pragma once

#include "interchange/ExportFormats.h"

// The sheet as SVG: one drawing pixel one user unit, the physical size (96 pixels to the inch) in
// the width and height attributes, text as text.
bool ExportSvg(const ExportSheet &sheet, const QString &path, QString *reason);
