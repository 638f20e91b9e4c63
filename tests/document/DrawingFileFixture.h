#pragma once

#include "DrawingFileKind.h"
#include "core/RecordingUi.h"
#include "core/UiScope.h"
#include "core/ViewState.h"
#include "document/DefaultPageSetup.h"
#include "document/DrawingAttributes.h"
#include "document/DrawingState.h"
#include "document/Selection.h"
#include "document/TarnDoc.h"
#include "measure/UnitUtils.h"
#include "platform/File.h"
#include "platform/FileVersion.h"

#include <QBuffer>
#include <QByteArray>
#include <QLocale>
#include <QtEndian>

#include <gtest/gtest.h>

// The drawing file works on the process-wide drawing; each test starts from a new drawing on a
// fixed A4 printer page and puts the unit system, the grid and the versions back afterwards.
template <typename Base = ::testing::Test> struct DrawingFileFixtureT : Base {
    int savedUnit = UnitSetting;
    int savedScale = ScaleSetting;
    int savedSave = SaveVersion;
    int savedLoad = LoadVersion;
    RecordingUi recorder;
    UiScope scope{recorder};
    KindRegistration kind;
    CTarnDoc doc{hooks()};

    DrawingFileFixtureT()
    {
        drawingState() = DrawingState{};
        selection().Clear();
        viewState().ZoomFactor = 1.0f;
        UnitSetting = UnitMillimeter;
        ScaleSetting = 1;
        doc.OnNewDocument();
    }
    ~DrawingFileFixtureT() override
    {
        drawingState() = DrawingState{};
        selection().Clear();
        viewState().ZoomFactor = 1.0f;
        drawingAttributes() = DrawingAttributes{};
        UnitSetting = savedUnit;
        ScaleSetting = savedScale;
        SaveVersion = savedSave;
        LoadVersion = savedLoad;
    }

    static CTarnDoc::Hooks hooks()
    {
        CTarnDoc::Hooks h;
        h.queryDefaultPage = [](PageSetupRecord &record) {
            FallbackPageSetup(record, QLocale(QLocale::German, QLocale::Germany));
            return true;
        };
        return h;
    }

    CLayers &store() { return *drawingState().currentStore; }

    // Appends to the slot's list, bringing the slot into use.
    CFileTestKind *add(int slot, std::unique_ptr<CFileTestKind> object)
    {
        auto &list = store().lists[slot];
        if (!list)
            list = std::make_unique<CLinkList>();
        CFileTestKind *raw = object.release();
        list->Append(raw);
        return raw;
    }

    QByteArray writeDrawing(bool *ok = nullptr)
    {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        CFile file(&buffer);
        const bool written = doc.WriteDrawing(file);
        if (ok)
            *ok = written;
        return bytes;
    }

    CDrawingFile::Status readDrawing(QByteArray bytes)
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        CFile file(&buffer);
        return doc.ReadDrawing(file);
    }

    int objectCount(int slot) { return store().InUse(slot) ? store().lists[slot]->count() : -1; }
};

using DrawingFileFixture = DrawingFileFixtureT<>;

// Little-endian values at offsets of a file image.
inline qint32 int32At(const QByteArray &bytes, qsizetype offset)
{
    return qFromLittleEndian<qint32>(bytes.constData() + offset);
}
inline qint64 int64At(const QByteArray &bytes, qsizetype offset)
{
    return qFromLittleEndian<qint64>(bytes.constData() + offset);
}
inline void putInt32(QByteArray &bytes, qsizetype offset, qint32 value)
{
    qToLittleEndian<qint32>(value, bytes.data() + offset);
}
inline QByteArray int32Bytes(qint32 value)
{
    QByteArray bytes(4, '\0');
    putInt32(bytes, 0, value);
    return bytes;
}

// Offsets of a version 13 file.
constexpr qsizetype LayerBlockAt = 144;
constexpr qsizetype CurrentLayerAt = LayerBlockAt + 5140;
constexpr qsizetype PresenceAt = LayerBlockAt + 5144;
constexpr qsizetype SectionsAt = LayerBlockAt + 5184;
