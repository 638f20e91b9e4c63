// Opening and saving drawing files.
#include "document/TarnDoc.h"

#include "core/StringTable.h"
#include "core/Ui.h"
#include "platform/File.h"
#include "document/DocumentBlock.h"
#include "document/DrawingState.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

CDrawingFile::Status CTarnDoc::ReadDrawing(CFile &file, int *version)
{
    int headerVersion = 0;
    const CDrawingFile::Status header = CDrawingFile::ReadHeader(file, headerVersion);
    if (header != CDrawingFile::Status::Ok)
        return header;
    if (version)
        *version = headerVersion;
    m_fileVersion = headerVersion;

    ClearDrawing();
    InitDrawing();
    DrawingState &state = drawingState();
    DocumentBlock block;
    bool ok = block.Read(file, headerVersion);
    if (ok) {
        block.ApplyToDrawing(headerVersion);
        ok = m_store->Read(file);
    }
    // The Base layer always has a list, so new objects have somewhere to go even when the file
    // left it free.
    if (!m_store->InUse(0))
        m_store->lists[0] = std::make_unique<CLinkList>();
    state.modified = false;
    StoreReplaced();
    return ok ? CDrawingFile::Status::Ok : CDrawingFile::Status::Corrupt;
}

bool CTarnDoc::WriteDrawing(CFile &file)
{
    return m_store && CDrawingFile::Write(file, DocumentBlock::FromDrawing(), *m_store);
}

void CTarnDoc::ReportFileError(int textId, const QString &path, const QString &reason)
{
    QString text = LoadString(textId) + QStringLiteral("\n\n") + QDir::toNativeSeparators(path);
    if (!reason.isEmpty())
        text += QStringLiteral("\n") + reason;
    ui().message(text, UiIcon::None, UiButtons::Ok);
}

bool CTarnDoc::OnOpenDocument(const QString &path)
{
    if (!SaveModified())
        return false;
    QFile source(path);
    if (!source.open(QIODevice::ReadOnly)) {
        ReportFileError(IDS_FILE_NOT_OPENED, path, source.errorString());
        return false;
    }
    // The reader asks for the bytes left before every count it trusts; answering that from
    // memory rather than from the file system keeps a large drawing's open close to the disk's
    // own speed.
    QByteArray bytes = source.readAll();
    if (source.error() != QFileDevice::NoError) {
        ReportFileError(IDS_FILE_NOT_OPENED, path, source.errorString());
        return false;
    }
    source.close();
    QBuffer device(&bytes);
    device.open(QIODevice::ReadOnly);
    CFile file(&device);
    int version = 0;
    switch (ReadDrawing(file, &version)) {
    case CDrawingFile::Status::Ok:
        break;
    case CDrawingFile::Status::WrongVersion:
        ui().message(IDS_DIFFERENT_VERSION, UiIcon::Warning);
        return false;
    case CDrawingFile::Status::Corrupt:
        // An empty or too short file is refused before the drawing is touched; anything later
        // has replaced the drawing with what could be read.
        if (version != 0) {
            m_pathName.clear();
            m_title = LoadString(IDS_UNTITLED);
            Call(m_hooks.invalidateMainWindow);
        }
        ui().message(IDS_CORRUPTED, UiIcon::Warning);
        return false;
    }
    m_pathName = QFileInfo(path).absoluteFilePath();
    m_title = QFileInfo(path).fileName();
    Call(m_hooks.invalidateMainWindow);
    return true;
}

bool CTarnDoc::OnSaveDocument(const QString &path)
{
    QSaveFile device(path);
    if (!device.open(QIODevice::WriteOnly)) {
        ReportFileError(IDS_DRAWING_NOT_SAVED, path, device.errorString());
        return false;
    }
    // The drawing is composed in memory, where patching each record's length costs nothing, and
    // goes to the disk in one write.
    QByteArray bytes;
    QBuffer composed(&bytes);
    composed.open(QIODevice::WriteOnly);
    CFile file(&composed);
    if (!WriteDrawing(file)) {
        // An object that could not write its record: there is no system reason to add.
        device.cancelWriting();
        ReportFileError(IDS_DRAWING_NOT_SAVED, path, QString());
        return false;
    }
    if (device.write(bytes) != bytes.size()) {
        const QString reason = device.errorString();
        device.cancelWriting();
        ReportFileError(IDS_DRAWING_NOT_SAVED, path, reason);
        return false;
    }
    if (!device.commit()) {
        ReportFileError(IDS_DRAWING_NOT_SAVED, path, device.errorString());
        return false;
    }
    drawingState().modified = false;
    m_pathName = QFileInfo(path).absoluteFilePath();
    m_title = QFileInfo(path).fileName();
    return true;
}
