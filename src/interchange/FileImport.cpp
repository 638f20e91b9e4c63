#include "interchange/FileImport.h"

#include "core/StringTable.h"
#include "core/Ui.h"
#include "document/DrawingState.h"
#include "document/EditTransaction.h"
#include "document/TarnDoc.h"
#include "interchange/LegacyImport.h"
#include "objects/ImageLib.h"

ImportKind ImportKindFor(const QString &path)
{
    // Only three letters are looked at: ".jpeg" and ".tiff" end in "peg" and "iff" and are refused
    // as the file filter, which offers ".jpg" and ".tif", leads one to expect.
    const QString ending = path.right(3).toLower();
    if (ending == QLatin1String("dxf"))
        return ImportKind::Dxf;
    if (ending == QLatin1String("aig"))
        return ImportKind::Legacy;
    for (const char *picture : {"bmp", "gif", "jpg", "tif", "png"})
        if (ending == QLatin1String(picture))
            return ImportKind::Picture;
    return ImportKind::Refused;
}

namespace
{
bool importPicture(CTarnDoc &doc, const QString &path)
{
    CLayers *store = doc.store();
    if (!store)
        return false;
    std::unique_ptr<CImageLib> picture = CImageLib::ImportPicture(path);
    if (!picture)
        return false;
    // Without a current layer the Base layer, which always has its list, takes the picture.
    const int slot = store->CurrentList() ? store->currentLayer : 0;
    EditTransaction edit(doc);
    if (!store->lists[slot])
        store->lists[slot] = std::make_unique<CLinkList>();
    picture->SetLayer(slot);
    store->lists[slot]->Append(picture.release());
    drawingState().modified = true;
    edit.Commit();
    return true;
}
} // namespace

bool ImportFile(CTarnDoc &doc, const QString &path, const DxfImportOptions &options, const DxfImportProgress &progress,
                const CLegacyReader::ShowLog &showLog)
{
    switch (ImportKindFor(path)) {
    case ImportKind::Dxf:
        return ImportDxf(doc, path, options, progress) == DxfImportResult::Added;
    case ImportKind::Legacy:
        return LegacyImport::ImportDrawing(doc, path, showLog);
    case ImportKind::Picture:
        return importPicture(doc, path);
    case ImportKind::Refused:
        break;
    }
    ui().message(IDS_IMPORT_NOT_ARCHITECTURE_FILE, UiIcon::Warning);
    return false;
}
