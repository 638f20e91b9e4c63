/*
 * Provides a gtest fixture and byte helpers for tests that write and read whole drawing files
 * through CTarnDoc. The fixture routes messages to a RecordingUi, registers a test object kind,
 * resets the process-wide drawing, view, unit and scale state, and starts a new document whose
 * default page comes from the German fallback. Tests add objects to layer slots, write the drawing
 * into a byte array, and read bytes back, patching or inspecting little-endian fields at fixed
 * offsets of a version 13 image.
 */
#pragma once

#include "DrawingFileKind.h"
#include "core/RecordingUi.h"
#include "core/UiScope.h"
#include "core/ViewState.h"
#include "document/DefaultPageSetup.h"
#include "document/DrawingAttributes.h"
#include "document/DrawingState.h"
#include "document/TarnDoc.h"
#include "measure/UnitUtils.h"
#include "platform/File.h"
#include "support/ProcessState.h"

#include <QBuffer>
#include <QByteArray>
#include <QLocale>
#include <QtEndian>

#include <gtest/gtest.h>

// Each test starts from a new drawing on a fixed A4 printer page; the sheet's values, the unit
// system and the grid are process-wide and put back afterwards.
template <typename Base = ::testing::Test> struct DrawingFileFixtureT : Base {
    // Members are built in this order, so the recorder is installed before the document is
    // created.
    ProcessState processState;
    RecordingUi recorder;
    UiScope scope{recorder};
    KindRegistration kind;
    CTarnDoc doc{hooks()};

    DrawingFileFixtureT()
    {
        // Sets the process-wide state that the written file depends on to known values before the
        // new document reads it.
        drawingState() = DrawingState{};
        viewState().ZoomFactor = 1.0f;
        UnitSetting = UnitMillimeter;
        ScaleSetting = 1;
        doc.OnNewDocument();
    }

    static CTarnDoc::Hooks hooks()
    {
        CTarnDoc::Hooks h;
        // Fills the page record with the German-locale fallback and reports success, so no printer
        // is asked.
        h.queryDefaultPage = [](PageSetupRecord &record) {
            FallbackPageSetup(record, QLocale(QLocale::German, QLocale::Germany));
            return true;
        };
        return h;
    }

    CLayers &store() { return *doc.store(); }

    // Appends to the slot's list, bringing the slot into use.
    CFileTestKind *add(int slot, std::unique_ptr<CFileTestKind> object)
    {
        auto &list = store().lists[slot];
        // A slot not yet in use has no list; it is created here.
        if (!list)
            list = std::make_unique<CLinkList>();
        // The unique_ptr gives up the object before Append, and the raw pointer returned lets the
        // test change the object afterwards.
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
        // The bytes are returned even when writing fails; the result goes through ok only if the
        // caller asks for it.
        const bool written = doc.WriteDrawing(file);
        if (ok)
            *ok = written;
        return bytes;
    }

    // Taken by value because QBuffer needs a writable array, so the caller's bytes stay unchanged.
    CDrawingFile::Status readDrawing(QByteArray bytes)
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        CFile file(&buffer);
        return doc.ReadDrawing(file);
    }

    // Returns -1 for a slot not in use, which tells it apart from an empty list (0).
    int objectCount(int slot) { return store().InUse(slot) ? store().lists[slot]->count() : -1; }
};

using DrawingFileFixture = DrawingFileFixtureT<>;

// Little-endian values at offsets of a file image.
inline qint32 int32At(const QByteArray &bytes, qsizetype offset)
{
    // Reads four bytes starting at offset; the caller keeps offset + 4 within the array.
    return qFromLittleEndian<qint32>(bytes.constData() + offset);
}
inline qint64 int64At(const QByteArray &bytes, qsizetype offset)
{
    return qFromLittleEndian<qint64>(bytes.constData() + offset);
}
// Overwrites four bytes in place, which lets a test alter a field of a written image.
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
// 144 + 5140 = 5284.
constexpr qsizetype CurrentLayerAt = LayerBlockAt + 5140;
// 144 + 5144 = 5288, the four bytes after the current layer.
constexpr qsizetype PresenceAt = LayerBlockAt + 5144;
// 144 + 5184 = 5328.
constexpr qsizetype SectionsAt = LayerBlockAt + 5184;
