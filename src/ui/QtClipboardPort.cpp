/*
 * Puts pictures and text on the system clipboard through QClipboard and reads back what is there.
 * Each put checks afterwards that its content really reached the clipboard. It returns OpenFailed
 * when there is no clipboard object and EmptyFailed when that check fails. Take prefers an image
 * over text.
 */
#include "ui/QtClipboardPort.h"

#include "interchange/PictureExport.h"
#include "interchange/SvgExport.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

unsigned QtClipboardPort::PutPicture(const Picture &picture)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return OpenFailed;
    auto *data = new QMimeData;
    // The private marker goes on every time, even for an empty picture, because the check after
    // setMimeData looks for it.
    data->setData(QString::fromLatin1(PrivateFormat), QByteArray());
    // A selection too large to picture still replaces what was there, so that no other program
    // pastes an older picture in its place.
    if (picture.width > 0 && picture.height > 0 && picture.paint) {
        const QImage image = RenderPicture(picture.width, picture.height, picture.paint);
        if (!image.isNull())
            data->setImageData(image.convertToFormat(QImage::Format_RGB32));
        const QByteArray svg = RecordSvg(picture.width, picture.height, QString(), picture.paint);
        if (!svg.isEmpty())
            data->setData(QString::fromLatin1(SvgFormat), svg);
    }
    // The clipboard owns the data from here on.
    clipboard->setMimeData(data);
    // The put succeeds when the clipboard hands back the same object, or any data carrying the
    // private marker.
    const QMimeData *now = clipboard->mimeData();
    if (now != data && !(now && now->hasFormat(QString::fromLatin1(PrivateFormat))))
        return EmptyFailed;
    return NoFailure;
}

unsigned QtClipboardPort::PutText(const QString &text)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return OpenFailed;
    clipboard->setText(text);
    // Reading the text back is the check that it reached the clipboard.
    return clipboard->text() == text ? NoFailure : EmptyFailed;
}

ClipboardPort::Incoming QtClipboardPort::Take()
{
    Incoming incoming;
    const QClipboard *clipboard = QGuiApplication::clipboard();
    if (!clipboard) {
        incoming.failures = OpenFailed;
        return incoming;
    }
    const QMimeData *data = clipboard->mimeData();
    // No data returns the Incoming as constructed, without a failure.
    if (!data)
        return incoming;
    // An image wins when both an image and text are offered.
    if (data->hasImage()) {
        incoming.kind = Incoming::Kind::Picture;
        incoming.picture = qvariant_cast<QImage>(data->imageData());
    } else if (data->hasText()) {
        incoming.kind = Incoming::Kind::Text;
        incoming.text = data->text();
    }
    return incoming;
}
