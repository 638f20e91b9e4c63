// Feeds arbitrary bytes to the drawing file reader as the editor opens a file: header check,
// tear-down of the open drawing, document block, layer block, slot sections and the records of
// every kind. Whatever is read must be a drawing that can be written again.
#include "FuzzApp.h"

#include "core/RecordingUi.h"
#include "core/UiScope.h"
#include "document/DefaultPageSetup.h"
#include "document/DrawingPreview.h"
#include "document/DrawingState.h"
#include "document/TarnDoc.h"
#include "platform/File.h"

#include <QBuffer>
#include <QByteArray>
#include <QLocale>
#include <cstddef>
#include <cstdint>

namespace
{

CTarnDoc &document()
{
    StartFuzzApp("drawing_file_fuzz");
    static CTarnDoc doc = [] {
        CTarnDoc::Hooks hooks;
        hooks.queryDefaultPage = [](PageSetupRecord &record) {
            FallbackPageSetup(record, QLocale(QLocale::English, QLocale::UnitedKingdom));
            return true;
        };
        return CTarnDoc(hooks);
    }();
    return doc;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    CTarnDoc &doc = document();
    RecordingUi recorder;
    UiScope scope(recorder);

    QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        CFile file(&buffer);
        doc.ReadDrawing(file);
    }
    if (doc.store()) {
        QByteArray out;
        QBuffer sink(&out);
        sink.open(QIODevice::WriteOnly);
        CFile written(&sink);
        doc.WriteDrawing(written);
    }
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        CDrawingPreview preview;
        preview.Load(buffer);
    }
    // Nothing of one input may live on into the next: leak detection sees every object.
    doc.ClearDrawing();
    EndFuzzRun();
    return 0;
}
