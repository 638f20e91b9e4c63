#pragma once

#include "interchange/ExportFormats.h"

namespace platform
{
class Graphics;
}

// The sheet's white ground and every displayed layer over it, as every export draws them.
void PaintSheet(platform::Graphics &g, const ExportSheet &sheet);

// False with `reason` set when the sheet has no area to draw.
bool CheckSheetSize(const ExportSheet &sheet, QString *reason);
