#pragma once

#include <QImage>
#include <QString>

#include <vector>

class CGroup;

// Pictures of a library's objects: the library manager's thumbnail grid and the contact sheet of
// `vellumet convert LIBRARY.vlb SHEET.png`. Each object is drawn as a copy fitted into its white
// square with its shape kept and centred, lines one pixel wide whatever the scale, and its name
// centred below.
namespace LibrarySheet
{
// The manager's grid: `Columns` cells to a row, each `CellWidth` by `CellHeight` logical pixels
// with a `Square`-pixel white square at its top-left and the object drawn `ObjectSize` pixels
// large inside it. Transparent around the cells. Drawn at `pixelRatio` device pixels per logical
// pixel (the image carries that ratio), so that it stays crisp on high-density screens.
constexpr int Columns = 9;
constexpr int CellWidth = 61;
constexpr int CellHeight = 79;
constexpr int Square = 56;
constexpr int ObjectSize = 50;
QImage Thumbnails(const std::vector<const CGroup *> &objects, qreal pixelRatio = 1.0);

// A contact sheet: the title, then the objects in rows of four large cells.
QImage ContactSheet(const std::vector<const CGroup *> &objects, const QString &title);
// The contact sheet as a PNG file (written whole: a failure leaves an old file as it was).
bool WriteContactSheet(const std::vector<const CGroup *> &objects, const QString &title, const QString &path,
                       QString *reason = nullptr);
} // namespace LibrarySheet
