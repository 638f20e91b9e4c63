/*
 * Implements the placed picture: creating it from a dragged box and a chosen file, loading it
 * without a box, placing a ready image, and drawing, hit testing, saving and loading it. Every
 * successful placing first sets the path to a rectangle through SetPictureRectangle, then ends in
 * FinishWithPicture, which stores the shared image, clears the creation points and marks the
 * object complete. Drawing maps the pixel corners onto the first three path points by an affine
 * map solved with OpenCV, unless the path still lies exactly on the pixel grid. The file chooser
 * and the library opener are process-wide slots that FinishCreate asks before falling back to
 * objectPrompts. Save and Load use the corner-path form or the plain-box form according to the
 * file's version.
 */
#include "objects/ImageLib.h"
#include "objects/ObjectPrompts.h"

#include "core/StringTable.h"
#include "core/Ui.h"
#include "objects/DragBoxPen.h"
#include "objects/ObjectGeometry.h"
#include "objects/ObjectRecord.h"
#include "objects/PropertiesForms.h"
#include "platform/File.h"
#include "platform/Graphics.h"
#include "platform/Image.h"

#include <QFileInfo>
#include <QStringList>

#include <opencv2/core.hpp>

#include <cmath>

using namespace platform;
using ObjectGeometry::RectFromPoints;

namespace
{
// The first version whose image records keep the rotated corners rather than a plain box.
constexpr int PathRecordVersion = 12;

// Shown on every save to a file older than PathRecordVersion. The text is built once, as a
// function-local static.
const QString &olderFormatWarning()
{
    static const QString text = QStringLiteral(
        "Saved image in an older format. Rotation information may be missing.\nIf you're adding images to a library "
        "created with a previous version of Vellumet, please \"save it as...\" with this version and then try adding "
        "the image again.");
    return text;
}

const QString &wmfRefusal()
{
    static const QString text = QStringLiteral(
        "Windows metafiles (*.wmf) cannot be shown on this system. Please convert the picture to an enhanced "
        "metafile (*.emf) or a bitmap and place that instead.");
    return text;
}

// Function-local statics are created on first use, so the setters and FinishCreate reach the same
// slot whatever order static initialisation runs in.
CImageLib::FileChooser &fileChooser()
{
    static CImageLib::FileChooser chooser;
    return chooser;
}

CImageLib::LibraryOpener &libraryOpener()
{
    static CImageLib::LibraryOpener opener;
    return opener;
}

// Compares exactly, so callers must lowercase the suffix first, as FinishCreate does.
bool isOneOf(const QString &suffix, std::initializer_list<const char *> suffixes)
{
    for (const char *candidate : suffixes)
        if (suffix == QLatin1String(candidate))
            return true;
    return false;
}

// A null image and an image with a zero dimension both count as no picture.
bool hasSize(const Image *image)
{
    return image && image->GetWidth() > 0 && image->GetHeight() > 0;
}

// The affine map taking each source point onto its destination: six equations in the six
// coefficients, two per point pair.
bool solveAffine(const PointF (&from)[3], const PointF (&to)[3], Matrix &map)
{
    // Row 2i holds the x equation in columns 0..2 and row 2i+1 the y equation in columns 3..5. For
    // example, mapping (0,0), (9,0), (9,4) onto the same points moved by (5,5) solves to m = (1,
    // 0, 5, 0, 1, 5).
    cv::Mat a = cv::Mat::zeros(6, 6, CV_64F);
    cv::Mat b(6, 1, CV_64F);
    for (int i = 0; i < 3; ++i) {
        const double x = from[i].X;
        const double y = from[i].Y;
        double *rowX = a.ptr<double>(2 * i);
        double *rowY = a.ptr<double>(2 * i + 1);
        rowX[0] = x, rowX[1] = y, rowX[2] = 1;
        rowY[3] = x, rowY[4] = y, rowY[5] = 1;
        b.at<double>(2 * i) = to[i].X;
        b.at<double>(2 * i + 1) = to[i].Y;
    }
    cv::Mat c;
    // A picture one pixel wide or high has coinciding source corners: there is no map.
    if (!cv::solve(a, b, c, cv::DECOMP_LU))
        return false;
    // Matrix takes floats. A result that is infinite or NaN after narrowing is treated as having
    // no map.
    float m[6];
    for (int i = 0; i < 6; ++i) {
        m[i] = float(c.at<double>(i));
        if (!std::isfinite(m[i]))
            return false;
    }
    // x' = m0 x + m1 y + m2 and y' = m3 x + m4 y + m5, in the row-vector form of the matrix.
    map.SetElements(m[0], m[3], m[1], m[4], m[2], m[5]);
    return true;
}
} // namespace

CImageLib::CImageLib()
{
    // These kind flags say a picture carries no brush, pen or font, which decides which attribute
    // sub-records its object records hold.
    SetKindFlags(ObjectFlags::NoFill | ObjectFlags::NoOutline | ObjectFlags::NoFont);
    GetHandleRects();
}

CImageLib::CImageLib(const Pen *pen, const Brush *brush) : CDrawObject(pen, brush)
{
    SetKindFlags(ObjectFlags::NoFill | ObjectFlags::NoOutline | ObjectFlags::NoFont);
    GetHandleRects();
}

void CImageLib::SetFileChooser(FileChooser chooser)
{
    // The slot is process-wide, so this changes the behaviour of every picture created after the
    // call.
    fileChooser() = std::move(chooser);
}

void CImageLib::SetLibraryOpener(LibraryOpener opener)
{
    libraryOpener() = std::move(opener);
}

std::unique_ptr<CDrawObject> CImageLib::Clone() const
{
    auto copy = std::make_unique<CImageLib>();
    CloneBaseInto(*copy, CloneLockAndSelect | CloneCaps);
    // Copies the shared pointer, so the clone and the original draw the same immutable Image.
    copy->m_image = m_image;
    return copy;
}

void CImageLib::ShowProperties()
{
    ShowBoxProperties(*this, GetTypeName(), false);
}

QString CImageLib::GetTypeName() const
{
    return LoadString(IDS_TYPE_IMAGE);
}

// The path is replaced even when the result is false. False means the refreshed bounds have a
// width or height not above float epsilon.
bool CImageLib::SetPictureRectangle(const RectF &rect)
{
    m_path.Reset();
    m_path.AddRectangle(rect);
    RefreshBounds();
    return !ObjectGeometry::IsEmptyArea(m_bounds);
}

bool CImageLib::FinishCreate(bool interactive)
{
    NoteChange();
    (void)interactive;
    // An object that is already complete, for example one read from a file, is accepted unchanged.
    if (IsComplete())
        return true;
    // A click without a drag gives RectFromPoints a 1e-6 extent. Away from the origin this rounds
    // away once stored in the path: at X = 100 the float spacing is about 7.6e-6, so the width
    // becomes 0 and the click is refused with the size message.
    if (m_points.size() < 2 || !SetPictureRectangle(RectFromPoints(m_points[0], m_points[1]))) {
        ui().message(IDS_DRAG_PASTE_SIZE);
        SetFlag(ObjectFlags::Complete, false);
        return false;
    }
    // An installed chooser takes precedence. Otherwise the prompts object is asked, and its
    // default answers with an empty string.
    const QString path = fileChooser() ? fileChooser()() : objectPrompts().ChoosePictureFile();
    // On cancel the points are cleared as well, so the dragged box leaves no preview behind.
    if (path.isEmpty()) {
        SetFlag(ObjectFlags::Complete, false);
        ClearPoints();
        return false;
    }
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (isOneOf(suffix, {"vlb", "awl", "iwl", "lwl"})) {
        // The library manager places the library's objects itself; this box is dropped.
        if (libraryOpener())
            libraryOpener()(path, m_bounds);
        // Returns false even after the opener ran, so the caller drops this empty box.
        SetFlag(ObjectFlags::Complete, false);
        return false;
    }
    // Any other suffix is refused without a message.
    if (!isOneOf(suffix, {"wmf", "emf", "bmp", "gif", "jpg", "jpeg", "tif", "tiff", "png"})) {
        SetFlag(ObjectFlags::Complete, false);
        return false;
    }
    std::unique_ptr<Image> image = Image::FromFile(path);
    // A picture that cannot be shown is refused here: an object without one could never be saved,
    // and would make every later save of the drawing fail.
    if (!hasSize(image.get())) {
        // A .wmf file gets its own explanation; every other unreadable picture gets the generic
        // invalid-image message.
        if (suffix == QLatin1String("wmf"))
            ui().message(wmfRefusal(), UiIcon::Warning);
        else
            ui().message(IDS_INVALID_IMAGE, UiIcon::Warning);
        SetFlag(ObjectFlags::Complete, false);
        return false;
    }
    return FinishWithPicture(std::move(image));
}

bool CImageLib::LoadPicture(const QString &path)
{
    NoteChange();
    std::unique_ptr<Image> image = Image::FromFile(path);
    if (!hasSize(image.get())) {
        SetFlag(ObjectFlags::Complete, false);
        return false;
    }
    // A 640 x 480 picture gets the rectangle (0,0)-(639,479). Its points 0..2 then equal the pixel
    // corners, so DrawPicture takes its untransformed branch.
    SetPictureRectangle(RectF(0, 0, float(image->GetWidth() - 1), float(image->GetHeight() - 1)));
    return FinishWithPicture(std::move(image));
}

bool CImageLib::FinishWithPicture(std::shared_ptr<const Image> image)
{
    m_image = std::move(image);
    // Drops the drag points, so neither DrawPreview nor later code sees the creation box.
    ClearPoints();
    SetFlag(ObjectFlags::Complete, true);
    return true;
}

std::unique_ptr<CImageLib> CImageLib::ImportPicture(const QString &path)
{
    auto picture = std::make_unique<CImageLib>();
    // On failure the half-made object is destroyed here, after the user is told.
    if (picture->LoadPicture(path))
        return picture;
    ui().message(IDS_INVALID_IMAGE, UiIcon::Warning);
    return nullptr;
}

bool CImageLib::Place(std::shared_ptr<const Image> image, const RectF &box)
{
    NoteChange();
    // The image is checked first, so a picture with no size never touches the path.
    if (!hasSize(image.get()) || !SetPictureRectangle(box)) {
        SetFlag(ObjectFlags::Complete, false);
        return false;
    }
    return FinishWithPicture(std::move(image));
}

void CImageLib::Draw(Graphics *g, int mode)
{
    (void)mode;
    // Order matters: an incomplete object shows only its drag box, a ghost shows only its grey
    // path outline, and readouts and handles are drawn only for a selected, complete picture.
    if (!g || !m_visible)
        return;
    if (!IsComplete()) {
        DrawPreview(*g);
        return;
    }
    if (IsGhost()) {
        DrawGhostPath(*g, m_path, true);
        return;
    }
    DrawPicture(*g);
    if (!IsSelected())
        return;
    DrawResizeReadouts(*g);
    DrawHandles(*g);
}

void CImageLib::DrawPreview(Graphics &g)
{
    // Before the second point arrives there is no box to preview.
    if (m_points.size() < 2)
        return;
    g.DrawRectangle(DragBoxPen(), RectFromPoints(m_points[0], m_points[1]));
    DrawCreationReadouts(g);
}

bool CImageLib::CornerMap(Matrix &map) const
{
    const std::span<const PointF> corners = m_path.Points();
    if (!hasSize(m_image.get()) || corners.size() < 3)
        return false;
    // Pixel corners use W - 1 and H - 1, matching the rectangle LoadPicture builds, so an unmoved
    // picture maps by the identity.
    const float right = float(m_image->GetWidth() - 1);
    const float bottom = float(m_image->GetHeight() - 1);
    const PointF from[3] = {{0, 0}, {right, 0}, {right, bottom}};
    const PointF to[3] = {corners[0], corners[1], corners[2]};
    return solveAffine(from, to, map);
}

CDrawObject::RectF CImageLib::PaintedExtent() const
{
    RectF extent = CDrawObject::PaintedExtent();
    const std::span<const PointF> p = m_path.Points();
    // Widths or heights under 2 are excluded because the steps below divide by W - 1 and H - 1.
    if (extent == Unbounded() || !IsVisible() || !hasSize(m_image.get()) || p.size() < 3 || m_image->GetWidth() < 2 ||
        m_image->GetHeight() < 2)
        return extent;
    // The corner map sends pixel (x, y) to p0 + x * across + y * down; asked at every repaint, so
    // worked out directly rather than by solving the map.
    const float w = float(m_image->GetWidth());
    const float h = float(m_image->GetHeight());
    // across is one pixel step along the top edge, from p0 to p1. down is one pixel step along the
    // right edge, from p1 to p2.
    const PointF across((p[1].X - p[0].X) / (w - 1), (p[1].Y - p[0].Y) / (w - 1));
    const PointF down((p[2].X - p[1].X) / (h - 1), (p[2].Y - p[1].Y) / (h - 1));
    float left = p[0].X, top = p[0].Y, right = left, bottom = top;
    // The corners are taken at W and H rather than W - 1, so the last column and row are counted
    // in full; p0 is the fourth corner. With W = 11, H = 6 and path (0,0), (10,0), (10,5), the
    // extent reaches (11,6).
    for (const auto &[x, y] : {std::pair{w, 0.0f}, std::pair{w, h}, std::pair{0.0f, h}}) {
        const PointF c(p[0].X + x * across.X + y * down.X, p[0].Y + x * across.Y + y * down.Y);
        left = std::min(left, c.X);
        top = std::min(top, c.Y);
        right = std::max(right, c.X);
        bottom = std::max(bottom, c.Y);
    }
    RectF::Union(extent, extent, RectF(left, top, right - left, bottom - top));
    return extent;
}

void CImageLib::DrawPicture(Graphics &g)
{
    const std::span<const PointF> corners = m_path.Points();
    if (!hasSize(m_image.get()) || corners.size() < 3)
        return;
    const RectF pixels(0, 0, float(m_image->GetWidth()), float(m_image->GetHeight()));
    const float right = pixels.Width - 1;
    const float bottom = pixels.Height - 1;
    // A path still exactly on the pixel grid is drawn directly, without solving a map.
    if (corners[0] == PointF(0, 0) && corners[1] == PointF(right, 0) && corners[2] == PointF(right, bottom)) {
        g.DrawImage(*m_image, pixels);
        return;
    }
    if (!CornerMap(WorkMatrix()))
        return;
    // The transform is restored so the prepended map, which acts on pixel coordinates before the
    // view transform, does not carry over to later objects.
    const Matrix saved = g.GetTransform();
    g.MultiplyTransform(WorkMatrix(), MatrixOrderPrepend);
    g.DrawImage(*m_image, pixels);
    g.SetTransform(saved);
}

bool CImageLib::HitTest(PointF point, int mode)
{
    (void)mode;
    if (!m_visible)
        return false;
    // Clears any handle chosen earlier; a hit on a picture is always a hit on its body, tested
    // against the path's inside.
    SetHandle(HandleId::None);
    return m_path.IsVisible(point);
}

bool CImageLib::Save(CFile *file) const
{
    // An object without a picture has no record form.
    if (!m_image || !CDrawObject::Save(file))
        return false;
    // The older form stores only the bounds as four floats, so rotation is lost and the user is
    // warned on every such save.
    if (file->version() >= PathRecordVersion) {
        if (!SavePathRecord(*file))
            return false;
    } else {
        ui().message(olderFormatWarning());
        if (!file->WriteFloat(m_bounds.X) || !file->WriteFloat(m_bounds.Y) || !file->WriteFloat(m_bounds.Width) ||
            !file->WriteFloat(m_bounds.Height))
            return false;
    }
    // The image data follows either form.
    return ObjectRecord::WriteImage(*file, *m_image);
}

bool CImageLib::Load(CFile *file)
{
    NoteChange();
    // The image is cleared first, so a failed read never leaves the previous picture attached to a
    // new path.
    m_image.reset();
    if (!CDrawObject::Load(file))
        return false;
    if (file->version() >= PathRecordVersion) {
        // The corner map needs three corners; a shorter path is a damaged record.
        if (!LoadPathRecord(*file) || m_path.GetPointCount() < 3)
            return false;
    } else {
        // An older record's box becomes an unrotated rectangle path.
        RectF box;
        if (!file->ReadFloat(box.X) || !file->ReadFloat(box.Y) || !file->ReadFloat(box.Width) ||
            !file->ReadFloat(box.Height))
            return false;
        m_path.Reset();
        m_path.AddRectangle(box);
        RefreshBounds();
    }
    std::shared_ptr<const Image> image;
    // The image is read into a local first, so m_image stays empty if the read fails.
    if (!ObjectRecord::ReadImage(*file, image))
        return false;
    m_image = std::move(image);
    return true;
}
