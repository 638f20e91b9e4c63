#pragma once

#include "view/CursorRole.h"

#include <QCursor>
#include <QPixmap>
#include <QPoint>

// A cursor picture of our own and the point of it that acts (the pencil's tip, the lens's
// middle), in logical pixels of its CursorSide × CursorSide square.
struct CursorPicture {
    QPixmap pixmap;
    QPoint hotSpot;
};

constexpr int CursorSide = 32;

// The picture of `role` drawn for a screen of device pixel ratio `ratio`; a null pixmap for the
// roles that show one of the system's standard shapes (arrow, I-beam, cross).
CursorPicture cursorPicture(CursorRole role, qreal ratio);

// The cursor shown for `role` on a screen of device pixel ratio `ratio`, made once and kept.
QCursor toolCursor(CursorRole role, qreal ratio);
// The same for the sharpest screen the application shows on.
QCursor toolCursor(CursorRole role);
