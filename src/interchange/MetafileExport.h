#pragma once

#include "interchange/ExportFormats.h"

// The sheet as an enhanced metafile of standard EMF records (lines, polygons, paths, text with its
// font), one record unit a sixteenth of a drawing pixel, 96 pixels to the inch.
bool ExportEmf(const ExportSheet &sheet, const QString &path, QString *reason);

// The sheet as a placeable Windows Metafile (platform::WmfPaintDevice). Sheets wider or taller
// than the format's 16-bit coordinates allow are refused.
bool ExportWmf(const ExportSheet &sheet, const QString &path, QString *reason);
