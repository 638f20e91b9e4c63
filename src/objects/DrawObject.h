#pragma once

#include "objects/DrawMode.h"
#include "objects/HandleId.h"
#include "objects/ObjectFlags.h"
#include "objects/PointList.h"
#include "platform/Brush.h"
#include "platform/Font.h"
#include "platform/Geometry.h"
#include "platform/Held.h"
#include "platform/Matrix.h"
#include "platform/Path.h"
#include "platform/Pen.h"

#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

class CFile;
struct ObjectPaintCache;

namespace platform
{
class Graphics;
class Image;
class TextCache;
} // namespace platform

// The base of every drawing object. It owns the object's geometry (one path in drawing
// coordinates), its pen, brush and font, its creation points and handle state, and writes and
// reads the common part of the object record. The rest of the program uses objects only through
// the virtual operations below, whose order is the same for every kind.
class CDrawObject
{
public:
    using PointF = platform::PointF;
    using RectF = platform::RectF;
    using Pen = platform::Pen;
    using Brush = platform::Brush;
    using Font = platform::Font;
    using Path = platform::Path;
    using Matrix = platform::Matrix;
    using Graphics = platform::Graphics;
    using ARGB = platform::ARGB;

    CDrawObject();
    // Either attribute may be null; the object keeps its own copies.
    CDrawObject(const Pen *pen, const Brush *brush);
    CDrawObject(const CDrawObject &) = delete;
    CDrawObject &operator=(const CDrawObject &) = delete;

    virtual ~CDrawObject();
    virtual int GetType() const = 0;
    // The copy a paste places: no name, and only what a new object on the drawing should keep.
    virtual std::unique_ptr<CDrawObject> Clone() const = 0;
    // The copy undo keeps: everything the object's record stores (its name among it) and its
    // session state, so that the object comes back exactly as it was.
    virtual std::unique_ptr<CDrawObject> ExactCopy() const;
    virtual void ShowProperties() = 0;
    virtual void SetVisible(bool visible);
    virtual void AddPoint(PointF point);
    virtual QString GetPositionText();
    virtual void ClearPoints();
    virtual void TrackPoint(PointF point);
    virtual void AddVertex(PointF point);
    virtual bool FinishCreateText(const QString &text);
    virtual bool FinishCreate(bool interactive);
    virtual void SetLayer(int layer);
    // A group moves the objects out of the vector and owns them; every other kind leaves it alone.
    virtual void SetMembers(std::vector<std::unique_ptr<CDrawObject>> &members);
    // `mode` is one of DrawMode's values.
    virtual void Draw(Graphics *g, int mode);
    virtual bool IntersectsRect(RectF rect, int mode);
    virtual bool HitTest(PointF point, int mode);
    virtual CDrawObject *ObjectAt(PointF point);
    virtual const Brush *BrushAt(PointF point);
    virtual bool HitTestReshape(PointF point, bool select);
    virtual bool HitTestHandle(PointF point);
    virtual PointF GetHandlePoint();
    virtual void Select(bool selected);
    virtual void SetPlaced(bool placed);
    virtual void SetGrouped(bool grouped);
    virtual QString GetTypeName() const;
    virtual void Rotate(float degrees, const RectF *about);
    virtual void MoveHandle(PointF delta, const RectF *box, bool flag);
    virtual void Flip(int sx, int sy, const RectF *about);
    virtual void SetLocked(bool locked);
    // One of HandleId's numbers.
    virtual void SetHandle(int handle);
    // Four squares, in handle order TopLeft..TopRight.
    virtual std::span<const RectF> GetHandleRects();
    // One square per path point, in path order.
    virtual std::span<const RectF> GetPointHandleRects();
    virtual void SetPen(const Pen *pen);
    virtual void SetLineCaps(int startKind, int endKind);
    virtual void SetPenColor(const Pen *fallback, ARGB color);
    virtual void SetPenStyle(const Pen *pen);
    virtual void SetBrush(const Brush *brush);
    virtual void SetFont(const Font *font, bool vertical);
    virtual void SetTextAlignment(int alignment);
    virtual bool Save(CFile *file) const;
    virtual bool Load(CFile *file);
    // Places a finished object that is its path alone (ellipse, arc, polygon, vector text) by an
    // affine transform: the importers make such shapes in a frame of their own and map them.
    void PlaceBy(const Matrix &matrix);
    // What undo keeps beside the record: the state a record leaves out (selection and reshape
    // mode, visibility, the current handle, the creation points and the size read-outs). Loaded
    // after the record, it brings the object back as it was.
    bool SaveSession(CFile &file) const;
    bool LoadSession(CFile &file);

    // Everything Draw may paint, in drawing units: the bounds widened by what is drawn outside
    // them (pen joins and caps, handles when selected). The view skips an object whose extent
    // misses the area being repainted, so an override must never answer less than Draw paints;
    // answering more only costs speed. Anti-aliasing fringes are the caller's to add, since they
    // are a window-pixel amount.
    virtual RectF PaintedExtent() const;
    // What PaintedExtent answers when it cannot bound the painting: every area intersects it.
    static RectF Unbounded();

    // Read access for the view, the document, the dialogs and the writers.
    quint32 flags() const { return m_flags; }
    bool HasFlag(quint32 flag) const { return (m_flags & flag) != 0; }
    bool IsComplete() const { return HasFlag(ObjectFlags::Complete); }
    bool IsSelected() const { return HasFlag(ObjectFlags::Selected); }
    bool IsLocked() const { return HasFlag(ObjectFlags::Locked); }
    bool IsGhost() const { return HasFlag(ObjectFlags::Ghost); }
    bool IsVisible() const { return m_visible; }
    int layer() const { return m_layer; }
    float GetAngle() const { return m_angle; }
    // The angle field as the record keeps it; the automatic dimension lines take their object's.
    void SetAngle(float degrees) { m_angle = degrees; }
    const QString &GetName() const { return m_side ? m_side->name : NoText(); }
    void SetName(const QString &name);
    int GetStartCap() const { return m_startCap; }
    int GetEndCap() const { return m_endCap; }
    int GetTextAlignment() const { return m_textAlignment; }
    const RectF &GetBounds() const { return m_bounds; }
    const Path &GetPath() const { return m_path; }
    const Pen *GetPen() const { return m_pen.get(); }
    const Brush *GetBrush() const { return m_brush.get(); }
    const Font *GetFont() const { return m_font.get(); }
    const Pen &GetGhostPen() const { return m_ghostPen; }
    std::span<const PointF> GetPoints() const { return m_points; }
    int GetPointCount() const { return m_pointCount; }
    int GetCurrentHandle() const { return m_currentHandle; }
    const QString &GetWidthText() const { return m_side ? m_side->widthText : NoText(); }
    const QString &GetHeightText() const { return m_side ? m_side->heightText : NoText(); }

    // Drawing objects alive in the process (constructed and not yet destroyed).
    static int liveCount();

    // From now on every change of this object that may move what it paints is logged
    // (ObjectChangeLog) until a reader has seen it; whoever keeps results per object calls it
    // again when it has taken the object's change into account. A copy is not watched.
    void WatchChanges() const { m_watch = Watched; }

protected:
    // The font and the (black) brush of the size and length read-outs.
    static const Font &ReadoutFont();
    static const Brush &ReadoutBrush();
    // Window pixels per drawing unit, never zero.
    static float ViewZoom();
    // Parts of the base state that Clone copies beyond the ones every kind copies.
    enum CloneExtra : unsigned {
        CloneLockAndSelect = 0x1,
        ClonePoints = 0x4,
        CloneHandle = 0x8,
        CloneCaps = 0x10,
    };
    // Copies into a freshly constructed object of the same kind: angle, read-out texts,
    // pointCount, the complete and grouped flags, the path and the bounds, plus the extras asked
    // for. Name, layer and text alignment stay behind: the caller of Clone sets the layer.
    void CloneBaseInto(CDrawObject &target, unsigned extras) const;
    // Brings a fresh Clone level with this object for ExactCopy: the base state that Clone leaves
    // behind. A kind whose Clone leaves state of its own behind completes it in an override.
    virtual void CompleteExactCopy(CDrawObject &copy) const;

    // Payload building blocks of the kinds.
    bool SavePathRecord(CFile &file) const;
    bool LoadPathRecord(CFile &file);
    bool SaveTwoPoints(CFile &file) const;
    bool LoadTwoPoints(CFile &file);

    void RefreshBounds();
    // The end of every creation: a shape whose bounds have no area is refused; anything else
    // becomes complete.
    bool CompleteIfNotEmpty();
    // Lets go of what only the creation needed once the finished path is built: the defining
    // points and the size read-outs beside the drag (a resize measures its own afresh).
    void DropCreationState();
    // Refuses a creation with the warning beep: the object stays incomplete and the tool then
    // deletes it. Answers false, for FinishCreate to pass on.
    bool RefuseCreation();
    // Moves the texture of a texture brush so the pattern starts at the bounds' top-left corner.
    void AlignTextureToBounds();
    // Runs `paint`, which fills with the object's brush. A texture is first aligned to the bounds
    // and painted without smoothing, which would blur its pixels.
    void PaintWithBrush(Graphics &g, const std::function<void()> &paint);
    void SetKindFlags(quint32 kindFlags);
    void SetFlag(quint32 flag, bool on);
    // Width and height read-outs beside a drag in progress, and beside a box being resized by a
    // handle; kinds with previews of their own draw the same ones.
    void DrawCreationReadouts(Graphics &g) const;
    void DrawResizeReadouts(Graphics &g) const;
    // Measures the bounds for the resize read-outs while a selected object's handle is dragged.
    void UpdateResizeReadouts();
    // A box squeezed narrower or lower than a tenth of a unit is given one unit back by a quiet drag
    // of its bottom-right corner, so it stays visible and keeps a handle the user can grab.
    void GrowBackIfFlat();
    void DrawHandles(Graphics &g);
    // How a ghost shows a path: filled in light grey when `fill`, then outlined with the ghost pen
    // when `outline`.
    void DrawGhostPath(Graphics &g, const Path &path, bool fill, bool outline = true) const;
    void TransformPath(const Matrix &matrix);
    // Accumulates the angle and sets the work matrix to a rotation about the centre of *about (or of
    // the bounds); false for locked and ghost objects, which keep their geometry.
    bool PrepareRotation(float degrees, const RectF *about);
    // The start of every transform about a box: false for locked and ghost objects, which keep
    // their geometry; otherwise the bounds become *box, or are refreshed from the path without one.
    bool TakeWorkBox(const RectF *box);
    // Logs the object as changed if it is watched; every public change calls it first.
    void NoteChange() const
    {
        if (m_watch == Watched)
            NoteWatchedChange();
    }
    // The object's paint cache, made on first use.
    ObjectPaintCache &PaintCache() const;

    // Size of a handle square in drawing units: it keeps its screen size at every zoom.
    static float HandleExtent();
    // How far a stroke of `pen` (width above 0) can paint away from its path: joins and line ends.
    static float PenReach(const Pen &pen);

    quint32 m_flags = ObjectFlags::Default;
    qint32 m_startCap = 0;
    qint32 m_endCap = 0;
    qint32 m_textAlignment = 0;
    float m_angle = 0.0f;
    qint32 m_layer = 0;
    RectF m_bounds;
    std::unique_ptr<std::array<RectF, 4>> m_handleRects;
    std::unique_ptr<std::vector<RectF>> m_pointHandleRects;
    platform::Held<Brush> m_brush;
    platform::Held<Pen> m_pen;
    platform::Held<Font> m_font;
    // What most objects of a drawing never hold, kept aside: the name, the size read-outs and the
    // work matrix of the transforms. Made on the first write.
    struct SideRecord {
        QString name;
        QString widthText;
        QString heightText;
        Matrix workMatrix;
    };
    std::unique_ptr<SideRecord> m_side;
    SideRecord &Side();
    // The matrix the transforms build and apply.
    Matrix &WorkMatrix() { return Side().workMatrix; }
    // The empty text of an object without a side record.
    static const QString &NoText();
    Path m_path;
    PointList m_points;
    int m_pointCount = 0;
    int m_currentHandle = 0;
    Pen m_ghostPen;
    bool m_visible = true;

    // Puts into the work matrix the scaling that drags corner handle `handle` of `box` by `delta` with
    // the opposite corner staying put (any handle but 1..3 counts as 4), and answers the handle
    // being dragged afterwards: a drag across the opposite edge turns it into its neighbour.
    // `unit` is the factor the scaling starts from; `slack`, added to the box's sides, keeps the
    // factors finite for a box without extent.
    int SetCornerDragMatrix(int handle, PointF delta, const RectF &box, float unit, float slack);
    // The corner handle under the mouse after corner `handle` (1..4) of `box` is dragged by `delta`:
    // a drag across the opposite edge turns it into its neighbour. Other handles stay as they are.
    static int HandleAfterDrag(int handle, PointF delta, const RectF &box);
    // Puts into the work matrix the scaling by (sx, sy) about `centre`: a flip with factors of -1.
    void SetScalingAbout(PointF centre, float sx, float sy);
    // Puts into the work matrix the turn by `degrees` about `centre`.
    void SetRotationAbout(PointF centre, float degrees);

private:
    // The ghost pen every object starts with.
    static const Pen &GhostPen();
    // Makes the attributes just read share their values with equal ones of other objects.
    void InternAttributes();
    enum WatchState : std::uint8_t { Unwatched, Watched, Logged };
    void NoteWatchedChange() const;

    mutable WatchState m_watch = Unwatched;
    mutable std::unique_ptr<ObjectPaintCache> m_paintCache;

    // The ghost outline follows the pen's width, or a hair line for an object without a pen.
    void FitGhostPenWidth();
    void MoveBy(PointF delta);
    void ScaleByHandle(PointF delta, const RectF &box);
    void MovePathPoint(int index, PointF delta);
    void DrawPreview(Graphics &g);
    void DrawGhost(Graphics &g);
    void DrawNormal(Graphics &g);
    void SetPointAt(int index, PointF point);
};
