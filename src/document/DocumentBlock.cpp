/*
 * Moves the drawing-wide values between the open drawing and a file. FromDrawing and
 * ApplyToDrawing copy them between a DocumentBlock and drawingState plus the unit and scale
 * settings. Write and Read stream the fields in one fixed order, with the page setup stored as a
 * record of 32-bit words whose first word is its size. Write always produces the long form, while
 * Read also accepts the short version 8 form, which has no page fields.
 */
#include "document/DocumentBlock.h"

#include "core/ViewState.h"
#include "document/DrawingState.h"
#include "measure/UnitUtils.h"
#include "platform/File.h"

namespace
{
bool WritePageSetup(CFile &file, const PageSetupRecord &r)
{
    // The handles, hooks and the instance meant something only to the process that wrote them.
    const std::uint32_t words[] = {
        PageSetupRecord::RecordSize,
        0,
        0,
        0,
        r.flags,
        static_cast<std::uint32_t>(r.paperWidth),
        static_cast<std::uint32_t>(r.paperHeight),
        static_cast<std::uint32_t>(r.minMargins.left),
        static_cast<std::uint32_t>(r.minMargins.top),
        static_cast<std::uint32_t>(r.minMargins.right),
        static_cast<std::uint32_t>(r.minMargins.bottom),
        static_cast<std::uint32_t>(r.margins.left),
        static_cast<std::uint32_t>(r.margins.top),
        static_cast<std::uint32_t>(r.margins.right),
        static_cast<std::uint32_t>(r.margins.bottom),
        0,
        0,
        0,
        0,
        0,
        0,
    };
    // Ties the word list to the record size, so adding or dropping a word without changing
    // RecordSize stops the build.
    static_assert(sizeof words == PageSetupRecord::RecordSize);
    for (std::uint32_t word : words)
        if (!file.WriteUInt32(word))
            return false;
    return true;
}

bool ReadPageSetup(CFile &file, PageSetupRecord &r)
{
    // All RecordSize/4 words are read, including the ones Write zeroes, so the position ends just
    // past the record whatever those words hold.
    std::uint32_t words[PageSetupRecord::RecordSize / 4];
    for (std::uint32_t &word : words)
        if (!file.ReadUInt32(word))
            return false;
    // Starting from a default record means the fields no word fills take their defaults rather
    // than whatever r held before.
    r = PageSetupRecord{};
    r.flags = words[4];
    r.paperWidth = static_cast<std::int32_t>(words[5]);
    r.paperHeight = static_cast<std::int32_t>(words[6]);
    r.minMargins = {static_cast<std::int32_t>(words[7]), static_cast<std::int32_t>(words[8]),
                    static_cast<std::int32_t>(words[9]), static_cast<std::int32_t>(words[10])};
    r.margins = {static_cast<std::int32_t>(words[11]), static_cast<std::int32_t>(words[12]),
                 static_cast<std::int32_t>(words[13]), static_cast<std::int32_t>(words[14])};
    return true;
}
} // namespace

DocumentBlock DocumentBlock::FromDrawing()
{
    const DrawingState &state = drawingState();
    DocumentBlock block;
    block.drawingWidth = state.drawingWidth;
    block.drawingHeight = state.drawingHeight;
    block.pageWidth = state.pageWidth;
    block.pageHeight = state.pageHeight;
    block.pageSetup = state.pageSetup;
    block.orientation = state.orientation;
    block.pagesAcross = state.pagesAcross;
    block.pagesDown = state.pagesDown;
    block.unit = UnitSetting;
    block.scale = ScaleSetting;
    // The state keeps the spacing in window pixels at the current zoom; the file keeps it in
    // drawing pixels.
    const float zoom = viewState().ZoomFactor > 0.0f ? viewState().ZoomFactor : 1.0f;
    block.hGrid = state.HGridSpacing / zoom;
    block.vGrid = state.VGridSpacing / zoom;
    return block;
}

void DocumentBlock::ApplyToDrawing(int version) const
{
    DrawingState &state = drawingState();
    state.drawingWidth = drawingWidth;
    state.drawingHeight = drawingHeight;
    // A version 8 block holds no page fields, so the drawing keeps its current page size, setup,
    // orientation and page offsets.
    if (version != 8) {
        state.pageWidth = pageWidth;
        state.pageHeight = pageHeight;
        state.pageSetup = pageSetup;
        state.orientation = orientation;
        // Where the page sits on the paper goes with the page; the default printer's margins
        // would print the drawing's page at the wrong place.
        state.pageLeftOffset = pageSetup.ToDrawingPixels(pageSetup.margins.left);
        state.pageTopOffset = pageSetup.ToDrawingPixels(pageSetup.margins.top);
    }
    state.pagesAcross = pagesAcross;
    state.pagesDown = pagesDown;
    UnitSetting = unit;
    ScaleSetting = scale;
    state.HGridSpacing = hGrid;
    state.VGridSpacing = vGrid;
}

bool DocumentBlock::Write(CFile &file) const
{
    // The order here must match Read field for field; the && chain stops at the first failed write
    // and returns false.
    return file.WriteInt32(drawingWidth) && file.WriteInt32(drawingHeight) && file.WriteInt32(pageWidth) &&
           file.WriteInt32(pageHeight) && WritePageSetup(file, pageSetup) && file.WriteInt32(orientation) &&
           file.WriteInt32(pagesAcross) && file.WriteInt32(pagesDown) && file.WriteInt32(unit) &&
           file.WriteInt32(scale) && file.WriteFloat(hGrid) && file.WriteFloat(vGrid);
}

bool DocumentBlock::Read(CFile &file, int version)
{
    // The whole block must be present before any field is read; a short file returns false and
    // leaves *this untouched.
    if (file.Remaining() < SizeFor(version))
        return false;
    // Fields are read into a local block and copied over only on full success, so a failure part
    // way leaves *this as it was.
    DocumentBlock block;
    bool ok = file.ReadInt32(block.drawingWidth) && file.ReadInt32(block.drawingHeight);
    // Version 8 skips these fields, so they keep the DocumentBlock defaults.
    if (version != 8)
        ok = ok && file.ReadInt32(block.pageWidth) && file.ReadInt32(block.pageHeight) &&
             ReadPageSetup(file, block.pageSetup) && file.ReadInt32(block.orientation);
    ok = ok && file.ReadInt32(block.pagesAcross) && file.ReadInt32(block.pagesDown) && file.ReadInt32(block.unit) &&
         file.ReadInt32(block.scale) && file.ReadFloat(block.hGrid) && file.ReadFloat(block.vGrid);
    if (!ok)
        return false;
    // No writer of ours stores these; left as they are, every length would read as nothing.
    block.unit = RepairedUnit(block.unit);
    block.scale = RepairedScale(block.scale);
    *this = block;
    return true;
}
