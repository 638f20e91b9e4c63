/*
 * Records painting into an SVG document in memory, and writes the drawing's sheet as an SVG file.
 * RecordSvg works with any painting callback and returns empty bytes, with `reason` set, on
 * failure. ExportSvg passes PaintSheet and uses the file's base name as the title.
 */
#include "interchange/SvgExport.h"

#include "interchange/SheetPainter.h"
#include "platform/Graphics.h"
#include "platform/SvgDocument.h"
#include "platform/WholeFile.h"

#include <QFileInfo>

QByteArray RecordSvg(int width, int height, const QString &title,
                     const std::function<void(platform::Graphics &)> &paint, QString *reason)
{
    if (width <= 0 || height <= 0) {
        if (reason)
            *reason = QStringLiteral("A picture of %1 by %2 pixels cannot be drawn.").arg(width).arg(height);
        return {};
    }
    platform::SvgDocument svg(width, height, title);
    {
        platform::Graphics g(svg.Device());
        // A Graphics that cannot start on the SVG device ends the recording before anything is
        // painted.
        if (!g.IsValid()) {
            if (reason)
                *reason = QStringLiteral("The SVG document could not be started.");
            return {};
        }
        paint(g);
    }
    // The bytes are taken only after the Graphics block has closed and the painting has ended.
    return svg.Bytes();
}

bool ExportSvg(const ExportSheet &sheet, const QString &path, QString *reason)
{
    if (!CheckSheetSize(sheet, reason))
        return false;
    const QByteArray bytes = RecordSvg(sheet.width, sheet.height, QFileInfo(path).completeBaseName(),
                                       [&sheet](platform::Graphics &g) { PaintSheet(g, sheet); }, reason);
    // Empty bytes skip the write; RecordSvg has already set `reason`.
    return !bytes.isEmpty() && platform::WriteWholeFile(path, bytes, reason);
}
