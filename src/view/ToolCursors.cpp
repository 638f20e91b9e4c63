#include "view/ToolCursors.h"

QCursor toolCursor(CursorRole role)
{
    // Standard shapes until the tool pictures are drawn.
    switch (role) {
    case CursorRole::Arrow:
        return QCursor(Qt::ArrowCursor);
    case CursorRole::IBeam:
        return QCursor(Qt::IBeamCursor);
    default:
        return QCursor(Qt::CrossCursor);
    }
}
