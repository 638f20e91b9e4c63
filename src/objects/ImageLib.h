#pragma once

#include "objects/DrawObject.h"

#include <functional>
#include <memory>

// A placed picture: a bitmap or an enhanced metafile kept as it was read, drawn through the affine
// map from its pixel corners onto the first three points of its path. The path is a rectangle in
// rectangle order (top-left, top-right, bottom-right, bottom-left) that every move, resize,
// rotation and flip transforms, so the picture follows it: path point 0 is where pixel (0, 0)
// lands, point 1 where (W - 1, 0) lands and point 2 where (W - 1, H - 1) lands.
class CImageLib : public CDrawObject
{
public:
    using Image = platform::Image;
    // Asks for the file to place; an empty answer means the user cancelled.
    using FileChooser = std::function<QString()>;
    // Hands a library file and the dragged box to the library manager, which places its objects
    // itself.
    using LibraryOpener = std::function<void(const QString &path, const RectF &box)>;

    CImageLib();
    // The placing tool passes the current pen and brush; a picture keeps neither.
    CImageLib(const Pen *pen, const Brush *brush);

    int GetType() const override { return 22; }
    std::unique_ptr<CDrawObject> Clone() const override;
    void ShowProperties() override;
    // The dragged box is in points 0 and 1: asks for the file and fits its picture into the box.
    bool FinishCreate(bool interactive) override;
    void Draw(Graphics *g, int mode) override;
    // Inside the picture's quadrilateral, whatever pen or brush the object has.
    bool HitTest(PointF point, int mode) override;
    // The picture's whole pixel area through the corner map: pixel W - 1 lands on the right edge,
    // so the last column and row overhang the box.
    RectF PaintedExtent() const override;
    QString GetTypeName() const override;
    bool Save(CFile *file) const override;
    bool Load(CFile *file) override;

    // Reads a picture file without a dragged box: the path becomes (0, 0, W - 1, H - 1) and the
    // object is complete. False, leaving it incomplete, when the file yields no picture with size.
    bool LoadPicture(const QString &path);
    // The import command's step: a new placed picture of the file, or null after telling the user
    // "Image file is invalid or empty.".
    static std::unique_ptr<CImageLib> ImportPicture(const QString &path);

    // A picture fitted into the rectangle, for pictures that arrive without a file (the clipboard,
    // library image entries). Null picture or empty rectangle: incomplete.
    bool Place(std::shared_ptr<const Image> image, const RectF &box);

    const Image *GetImage() const { return m_image.get(); }

    // The tool asks through these; empty ones restore the file dialog and ignore library files.
    static void SetFileChooser(FileChooser chooser);
    static void SetLibraryOpener(LibraryOpener opener);

    // Where the picture's pixel (x, y) lands in the drawing: the corner map in use when drawing.
    // False when the picture has no size or the map cannot be made.
    bool CornerMap(Matrix &map) const;

private:
    void DrawPreview(Graphics &g);
    void DrawPicture(Graphics &g);
    bool SetPictureRectangle(const RectF &rect);
    // The end of every successful placing: the object holds `image` and is complete.
    bool FinishWithPicture(std::shared_ptr<const Image> image);

    // Immutable once read, so copies made for undo and the clipboard share the pixels.
    std::shared_ptr<const Image> m_image;
};
