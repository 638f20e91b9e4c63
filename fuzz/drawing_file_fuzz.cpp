// Feeds arbitrary bytes to the drawing file reader as the editor opens a file: header check,
// tear-down of the open drawing, document block, layer block, slot sections and object records.
// A box kind is registered under the rectangle's code so that records reach a real payload
// reader. Whatever is read must be a drawing that can be written again.
#include "app/RecordingUi.h"
#include "app/UiScope.h"
#include "document/BinaryFile.h"
#include "document/DefaultPageSetup.h"
#include "document/DrawingPreview.h"
#include "document/DrawingState.h"
#include "document/ObjectFactory.h"
#include "document/TarnDoc.h"
#include "objects/DrawObject.h"

#include <QBuffer>
#include <QByteArray>
#include <QGuiApplication>
#include <QLocale>
#include <cstddef>
#include <cstdint>

namespace
{

class CFuzzBox : public CDrawObject
{
public:
    int GetType() const override { return 9; }
    std::unique_ptr<CDrawObject> Clone() const override
    {
        auto copy = std::make_unique<CFuzzBox>();
        CloneBaseInto(*copy, CloneLockAndSelect | CloneCaps);
        return copy;
    }
    void ShowProperties() override {}
    bool Save(CFile *file) override { return CDrawObject::Save(file) && file && SavePathRecord(*file); }
    bool Load(CFile *file) override { return CDrawObject::Load(file) && file && LoadPathRecord(*file); }
};

CTarnDoc &document()
{
    static int argc = 1;
    static char name[] = "drawing_file_fuzz";
    static char *argv[] = {name, nullptr};
    static QGuiApplication *app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QGuiApplication(argc, argv);
    }();
    (void)app;
    static CTarnDoc doc = [] {
        CObjectFactory::Register(9, [] { return std::make_unique<CFuzzBox>(); });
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
    if (drawingState().currentStore) {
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
    return 0;
}
