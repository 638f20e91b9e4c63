/*
 * Turns drops of local files on one widget into calls of the open function, one call per file in
 * the order the drag lists them. The filter is parented to the target and installed on it by the
 * constructor. Drag enter and drag move are accepted only while the drag carries at least one
 * local file, so other drags are refused.
 */
#include "ui/widgets/FileDropFilter.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

namespace
{
// Collects the local paths of the dragged URLs and skips remote URLs and any whose local path is
// empty. A null data pointer, or data without URLs, gives an empty list.
QStringList localFiles(const QMimeData *data)
{
    QStringList files;
    if (!data || !data->hasUrls())
        return files;
    for (const QUrl &url : data->urls())
        if (url.isLocalFile() && !url.toLocalFile().isEmpty())
            files.append(url.toLocalFile());
    return files;
}
} // namespace

CFileDropFilter::CFileDropFilter(QWidget *target, OpenFile open)
    : QObject(target), m_target(target), m_open(std::move(open))
{
    m_target->setAcceptDrops(true);
    m_target->installEventFilter(this);
}

bool CFileDropFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_target)
        return false;
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto *drag = static_cast<QDropEvent *>(event);
        if (localFiles(drag->mimeData()).isEmpty())
            drag->ignore();
        else
            drag->acceptProposedAction();
        // Returning true keeps the target from handling the drag itself, whether the drag was
        // accepted or not.
        return true;
    }
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        const QStringList files = localFiles(drop->mimeData());
        if (files.isEmpty()) {
            drop->ignore();
            return true;
        }
        drop->acceptProposedAction();
        // The bool returned by the open function is not looked at, so every file is opened even
        // when an earlier call returns false.
        for (const QString &file : files)
            m_open(file);
        return true;
    }
    default:
        return false;
    }
}
