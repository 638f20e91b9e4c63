#pragma once

class CTarnDoc;

// The Layout menu's commands on the sheet as a whole: the drawing scale and the sheet size. Each
// change is one undo step that gives back the objects and the sheet together, and each answers
// whether it changed anything.
namespace SheetCommands
{
// Sets the drawing scale to 1:`scale`. The default hollow wall and hollow line thicknesses follow,
// so new walls keep their real thickness, and studs on the shown layers are laid out again. With
// `rescale`, every object of the shown layers is scaled about the drawing origin so that it keeps
// its real size (locked objects stay as they are, as they do for every other resize). A scale
// below 1 is refused.
bool SetDrawingScale(CTarnDoc &doc, int scale, bool rescale);

// Sets the sheet to `across` by `down` printer pages, each clamped to 1..100.
bool SetDrawingSize(CTarnDoc &doc, int across, int down);
} // namespace SheetCommands
