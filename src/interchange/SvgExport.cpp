#include "interchange/SvgExport.h"

#include "interchange/SheetPainter.h"
#include "platform/Graphics.h"
#include "platform/SvgDocument.h"
#include "platform/WholeFile.h"

#include <QFileInfo>

bool ExportSvg(const ExportSheet &sheet, const QString &path, QString *reason)
{
    if (!CheckSheetSize(sheet, reason))
        return false;
    platform::SvgDocument svg(sheet.width, sheet.height, QFileInfo(path).completeBaseName());
    {
        platform::Graphics g(svg.Device());
        if (!g.IsValid()) {
            if (reason)
                *reason = QStringLiteral("The SVG document could not be started.");
            return false;
        }
        PaintSheet(g, sheet);
    }
    return platform::WriteWholeFile(path, svg.Bytes(), reason);
}
