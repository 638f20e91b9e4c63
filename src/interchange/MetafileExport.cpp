/*
 * Writes the export sheet as an EMF or WMF file. Each exporter checks the sheet's size, records
 * PaintSheet into the matching metafile device, and hands the recorded bytes to WriteWholeFile as
 * one piece.
 */
#include "interchange/MetafileExport.h"

#include "interchange/SheetPainter.h"
#include "platform/EmfPaintDevice.h"
#include "platform/Graphics.h"
#include "platform/WholeFile.h"
#include "platform/WmfPaintDevice.h"

namespace
{

template <typename Device>
std::vector<uint8_t> record(const ExportSheet &sheet)
{
    Device device(sheet.width, sheet.height);
    {
        // The Graphics lives in its own block so that it is destroyed, ending the painting, before
        // the device's bytes are taken.
        platform::Graphics g(&device);
        PaintSheet(g, sheet);
    }
    return device.Bytes();
}

bool write(const std::vector<uint8_t> &bytes, const QString &path, QString *reason)
{
    return platform::WriteWholeFile(
        path, QByteArrayView(reinterpret_cast<const char *>(bytes.data()), qsizetype(bytes.size())), reason);
}

} // namespace

bool ExportEmf(const ExportSheet &sheet, const QString &path, QString *reason)
{
    if (!CheckSheetSize(sheet, reason))
        return false;
    return write(record<platform::EmfPaintDevice>(sheet), path, reason);
}

bool ExportWmf(const ExportSheet &sheet, const QString &path, QString *reason)
{
    if (!CheckSheetSize(sheet, reason))
        return false;
    // WMF adds a side limit of its own to the shared size check. It is tested before anything is
    // recorded.
    if (sheet.width > platform::WmfPaintDevice::MaxSide || sheet.height > platform::WmfPaintDevice::MaxSide) {
        if (reason)
            *reason = QStringLiteral("A Windows Metafile holds at most %1 pixels across and down.")
                          .arg(platform::WmfPaintDevice::MaxSide);
        return false;
    }
    return write(record<platform::WmfPaintDevice>(sheet), path, reason);
}
