/*
 * Picks, for each cursor role, either one of the system's standard shapes or an SVG picture from
 * the resources with its hot spot, renders that picture for a screen's device pixel ratio and
 * makes cursors from it. sourceOf and standardShape split the roles between the two kinds,
 * cursorPicture renders the picture, and toolCursor keeps each QCursor it builds in a
 * function-local map keyed by role and ratio, so a later request returns the stored one. The
 * one-argument toolCursor takes the ratio from the application when one exists.
 */
#include "view/ToolCursors.h"

#include "platform/SvgPicture.h"

#include <QGuiApplication>

#include <map>
#include <utility>

namespace
{
struct PictureSource {
    const char *path; // null: a standard shape
    QPoint hotSpot;
};

PictureSource sourceOf(CursorRole role)
{
    switch (role) {
    case CursorRole::Arrow:
    case CursorRole::IBeam:
    case CursorRole::Cross:
        return {nullptr, {}};
    case CursorRole::Rotation:
        return {":/cursors/rotation.svg", {16, 16}};
    case CursorRole::Freehand:
        return {":/cursors/freehand.svg", {3, 29}};
    case CursorRole::ZoomIn:
        return {":/cursors/zoom-in.svg", {12, 12}};
    case CursorRole::ZoomOut:
        return {":/cursors/zoom-out.svg", {12, 12}};
    case CursorRole::StampArmed:
        return {":/cursors/stamp-armed.svg", {16, 27}};
    case CursorRole::StampUnarmed:
        return {":/cursors/stamp-unarmed.svg", {16, 27}};
    case CursorRole::Eyedropper:
        return {":/cursors/eyedropper.svg", {3, 29}};
    case CursorRole::Door:
        return {":/cursors/door.svg", {7, 7}};
    }
    // Reached only for a value outside the enumerators listed, which is then treated as a standard
    // shape.
    return {nullptr, {}};
}

Qt::CursorShape standardShape(CursorRole role)
{
    switch (role) {
    case CursorRole::Arrow:
        return Qt::ArrowCursor;
    case CursorRole::IBeam:
        return Qt::IBeamCursor;
    // Cross and every picture role fall through to the cross; toolCursor asks here only when
    // cursorPicture returned a null pixmap.
    default:
        return Qt::CrossCursor;
    }
}
} // namespace

CursorPicture cursorPicture(CursorRole role, qreal ratio)
{
    const PictureSource source = sourceOf(role);
    // A standard-shape role gets an empty CursorPicture, and its null pixmap tells toolCursor to
    // use standardShape instead.
    if (!source.path)
        return {};
    const QImage image =
        platform::RenderSvg(QString::fromLatin1(source.path), QSize(CursorSide, CursorSide), ratio);
    return {QPixmap::fromImage(image), source.hotSpot};
}

QCursor toolCursor(CursorRole role, qreal ratio)
{
    // Drawing a picture costs more than a mouse move may take; each is made once per screen kind.
    static std::map<std::pair<CursorRole, qreal>, QCursor> made;
    const auto key = std::make_pair(role, ratio);
    if (const auto it = made.find(key); it != made.end())
        return it->second;
    const CursorPicture picture = cursorPicture(role, ratio);
    // The hot spot is given in logical pixels, as the picture carries its ratio.
    const QCursor cursor = picture.pixmap.isNull()
                               ? QCursor(standardShape(role))
                               : QCursor(picture.pixmap, picture.hotSpot.x(), picture.hotSpot.y());
    made.emplace(key, cursor);
    return cursor;
}

QCursor toolCursor(CursorRole role)
{
    // qGuiApp is null before the application object exists; a ratio of 1 is assumed then.
    return toolCursor(role, qGuiApp ? qGuiApp->devicePixelRatio() : 1.0);
}
