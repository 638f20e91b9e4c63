/*
 * Builds the Export dialog's formats once, each with a name, its extensions and a writer, and
 * looks them up by a file name's extension or by the dialog's chosen filter. The list order
 * decides which format an extension picks. Formats whose writer is empty are never offered or
 * picked.
 */
#include "interchange/ExportFormats.h"

#include "document/DrawingState.h"
#include "interchange/DxfExport.h"
#include "interchange/MetafileExport.h"
#include "interchange/PagePrinting.h"
#include "interchange/PictureExport.h"
#include "interchange/SvgExport.h"

#include <QFileInfo>

namespace
{

ExportWriter picture(PictureFormat format)
{
    // The lambda keeps its own copy of the format, so each picture entry writes its own kind.
    return [format](const ExportSheet &sheet, const QString &path, QString *reason) {
        return ExportPicture(sheet.layers, sheet.width, sheet.height, path, format, reason, sheet.longerSide);
    };
}

std::vector<ExportFormat> buildFormats()
{
    // ExportFormatForPath takes the first byName match, so "pdf" and "dxf" pick the picture PDF
    // and the plain DXF. The later entries sharing those extensions have byName false.
    return {
        {QStringLiteral("Bitmap Files"), {QStringLiteral("bmp")}, picture(PictureFormat::Bmp)},
        {QStringLiteral("JPEG Files"), {QStringLiteral("jpg"), QStringLiteral("jpeg")}, picture(PictureFormat::Jpeg)},
        {QStringLiteral("PNG Files"), {QStringLiteral("png")}, picture(PictureFormat::Png)},
        {QStringLiteral("TIFF Files"), {QStringLiteral("tif"), QStringLiteral("tiff")}, picture(PictureFormat::Tiff)},
        {QStringLiteral("GIF Files"), {QStringLiteral("gif")}, picture(PictureFormat::Gif)},
        {QStringLiteral("EMF Files"), {QStringLiteral("emf")}, ExportEmf},
        {QStringLiteral("WMF Files"), {QStringLiteral("wmf")}, ExportWmf},
        // One page the picture's size, the picture on it.
        {QStringLiteral("PDF Files"), {QStringLiteral("pdf")}, picture(PictureFormat::Pdf)},
        // The exact-scale vector PDF over the page setup's pages; a .pdf name alone keeps picking
        // the picture PDF above.
        {QStringLiteral("PDF (vector, pages)"),
         {QStringLiteral("pdf")},
         [](const ExportSheet &sheet, const QString &path, QString *reason) {
             // The vector PDF ignores the sheet's size and lays out the pages from the drawing
             // state.
             return ExportVectorPdf(sheet.layers, drawingState(), path, reason);
         },
         false},
        {QStringLiteral("DXF Files"),
         {QStringLiteral("dxf")},
         [](const ExportSheet &sheet, const QString &path, QString *reason) {
             // Empty options give the default DXF export.
             return ExportDxf(sheet.layers, path, {}, reason);
         }},
        // Real units, a layer table, text and every kind; a .dxf name alone keeps the default.
        {QStringLiteral("DXF (true scale)"),
         {QStringLiteral("dxf")},
         [](const ExportSheet &sheet, const QString &path, QString *reason) {
             DxfExportOptions options;
             options.trueScale = true;
             return ExportDxf(sheet.layers, path, options, reason);
         },
         false},
        {QStringLiteral("SVG Files"), {QStringLiteral("svg")}, ExportSvg},
    };
}

} // namespace

// For example, "JPEG Files (*.jpg *.jpeg)"; ExportFormatForChoice matches the dialog's filter
// against exactly this text.
QString ExportFormat::filter() const
{
    QStringList patterns;
    for (const QString &e : extensions)
        patterns.append(QStringLiteral("*.") + e);
    return name + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
}

const std::vector<ExportFormat> &ExportFormats()
{
    // Built on first call and kept for the program's life, so the pointers the lookups return stay
    // valid.
    static const std::vector<ExportFormat> formats = buildFormats();
    return formats;
}

const ExportFormat *ExportFormatForPath(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    // A name without an extension picks no format.
    if (suffix.isEmpty())
        return nullptr;
    for (const ExportFormat &f : ExportFormats())
        if (f.available() && f.byName && f.extensions.contains(suffix))
            return &f;
    return nullptr;
}

const ExportFormat *ExportFormatForChoice(const QString &filter, const QString &path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    // The chosen filter counts only when the name carries one of its extensions. So "DXF (true
    // scale)" with "plan.dxf" picks the true-scale writer, while with "plan.png" the extension
    // decides.
    for (const ExportFormat &f : ExportFormats())
        if (f.available() && f.filter() == filter && f.extensions.contains(suffix))
            return &f;
    return ExportFormatForPath(path);
}

QString SupportedExportExtensions()
{
    QStringList all;
    for (const ExportFormat &f : ExportFormats())
        if (f.available() && f.byName)
            all.append(f.extensions);
    return all.join(QStringLiteral(", "));
}
