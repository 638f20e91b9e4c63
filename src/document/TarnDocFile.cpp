// Opening and saving drawing files.
#include "document/TarnDoc.h"

#include "core/StringTable.h"
#include "core/Ui.h"
#include "document/DocumentBlock.h"
#include "document/DrawingState.h"
#include "platform/File.h"
#include "platform/WholeFile.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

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
    NoteDrawingChanged();
    return ok ? CDrawingFile::Status::Ok : CDrawingFile::Status::Corrupt;
}

bool CTarnDoc::WriteDrawing(CFile &file)
{
    return m_store && CDrawingFile::Write(file, DocumentBlock::FromDrawing(), *m_store);
}

void CTarnDoc::ReportFileError(int textId, const QString &path, const QString &reason, int detailId)
{
    QString text = LoadString(textId);
    if (detailId != 0)
        text += QLatin1Char(' ') + LoadString(detailId);
    text += QStringLiteral("\n\n") + QDir::toNativeSeparators(path);
    if (!reason.isEmpty())
        text += QStringLiteral("\n") + reason;
    ui().message(text, UiIcon::None, UiButtons::Ok);
}

bool CTarnDoc::OnOpenDocument(const QString &path)
{
    if (!SaveModified())
        return false;
    QFile source;
    QString reason;
    if (!platform::OpenRegularFile(source, path, CDrawingFile::MaxFileSize, &reason)) {
        ReportFileError(IDS_FILE_NOT_OPENED, path, reason);
        return false;
    }
    // The reader asks for the bytes left before every count it trusts; answering that from
    // memory rather than from the file system keeps a large drawing's open close to the disk's
    // own speed. The rest of a file whose header is refused is never read.
    QByteArray bytes = source.read(CDrawingFile::HeaderSize);
    if (bytes.size() == CDrawingFile::HeaderSize) {
        QBuffer header(&bytes);
        header.open(QIODevice::ReadOnly);
        CFile headerFile(&header);
        int headerVersion = 0;
        if (CDrawingFile::ReadHeader(headerFile, headerVersion) == CDrawingFile::Status::Ok) {
            const qint64 rest = std::clamp<qint64>(source.size() - CDrawingFile::HeaderSize, 0,
                                                   CDrawingFile::MaxFileSize - CDrawingFile::HeaderSize);
            bytes.resize(CDrawingFile::HeaderSize + rest);
            const qint64 got = rest > 0 ? source.read(bytes.data() + CDrawingFile::HeaderSize, rest) : 0;
            bytes.resize(CDrawingFile::HeaderSize + std::max<qint64>(got, 0));
        }
    }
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
    // Only a file that exists can be said to be left as it was.
    const int detail = QFileInfo::exists(path) ? IDS_OLD_FILE_KEPT : IDS_FILE_NOT_WRITTEN;
    // The drawing is composed in memory, where patching each record's length costs nothing, and
    // goes to the disk in one write.
    QByteArray bytes;
    QBuffer composed(&bytes);
    composed.open(QIODevice::WriteOnly);
    CFile file(&composed);
    if (!WriteDrawing(file)) {
        // An object that could not write its record: there is no system reason to add.
        ReportFileError(IDS_DRAWING_NOT_SAVED, path, QString(), detail);
        return false;
    }
    if (bytes.size() > CDrawingFile::MaxFileSize) {
        ReportFileError(IDS_DRAWING_NOT_SAVED, path,
                        QStringLiteral("The drawing takes %1 bytes; a drawing file holds at most %2 bytes.")
                            .arg(bytes.size())
                            .arg(CDrawingFile::MaxFileSize),
                        detail);
        return false;
    }
    QString reason;
    if (!platform::WriteWholeFile(path, bytes, &reason)) {
        ReportFileError(IDS_DRAWING_NOT_SAVED, path, reason, detail);
        return false;
    }
    drawingState().modified = false;
    m_pathName = QFileInfo(path).absoluteFilePath();
    m_title = QFileInfo(path).fileName();
    return true;
}
