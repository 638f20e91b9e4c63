/*
 * Keeps the base drawing object's state: construction takes interned copies of pen and brush, the
 * creation calls (AddPoint, TrackPoint, AddVertex, FinishCreate) fill the point list and then
 * build the path, and the setters change attributes unless the kind flags forbid an outline, fill
 * or font. The public change operations here, apart from SetName, call NoteChange before touching
 * state, so a watched object is logged before it moves. Name, read-out texts and work matrix sit
 * in a side record made on first write and dropped after creation when nothing lasting is in it.
 * CloneBaseInto and CompleteExactCopy split copying between what a paste keeps and what undo
 * restores.
 */
#include "objects/DrawObject.h"

#include "core/Settings.h"
#include "core/Ui.h"
#include "core/ViewState.h"
#include "measure/UnitUtils.h"
#include "objects/CapTable.h"
#include "objects/ObjectChangeLog.h"
#include "objects/ObjectGeometry.h"
#include "objects/ObjectPaintCache.h"
#include "objects/ObjectRecord.h"

#include <algorithm>
#include <cmath>

using namespace platform;
using ObjectGeometry::RectFromPoints;

namespace
{
// Constructed minus destroyed objects; only the default constructor increments it, and the
// pen-and-brush constructor delegates to it.
int g_liveObjects = 0;

// Colour of the ghost pen every object starts with.
constexpr ARGB GhostColor = 0xFF808080;
// Pens of objects that have none still leave the ghost pen a hair width.
constexpr float NoPenGhostWidth = 0.01f;

// The copy of `pen` an object keeps: aligned as a record gives it back, since the record cannot
// hold any other alignment and a closed outline would move from centred to inset on opening.
std::unique_ptr<Pen> keptPen(const Pen &pen)
{
    std::unique_ptr<Pen> copy = pen.Clone();
    copy->SetAlignment(ObjectRecord::StoredPenAlignment);
    // Shares its value with the other objects given an equal pen, as it did before the alignment
    // made it a value of its own.
    copy->Intern();
    return copy;
}
} // namespace

float CDrawObject::ViewZoom()
{
    // A zoom of zero or below falls back to 1, so callers may divide by the result.
    return viewState().ZoomFactor > 0 ? viewState().ZoomFactor : 1.0f;
}

// Starts from a copy of the shared ghost pen; the pen-and-brush constructor then fits its width.
CDrawObject::CDrawObject() : m_ghostPen(GhostPen())
{
    ++g_liveObjects;
}

const Pen &CDrawObject::GhostPen()
{
    // Built once on first use: a 1-wide inset pen in the ghost colour, interned so the copy each
    // object starts with shares its value.
    static const Pen ghost = [] {
        Pen pen(GhostColor, 1.0f);
        pen.SetAlignment(PenAlignmentInset);
        pen.Intern();
        return pen;
    }();
    return ghost;
}

CDrawObject::CDrawObject(const Pen *pen, const Brush *brush) : CDrawObject()
{
    if (pen)
        m_pen = keptPen(*pen);
    // A brush of type None is dropped as in SetBrush, so m_brush stays null instead of holding a
    // brush that paints nothing.
    if (brush && brush->GetType() != BrushTypeNone)
        m_brush = brush->Clone();
    // Runs after the pen is set so the ghost width follows it; without a pen it takes the hair
    // width.
    FitGhostPenWidth();
}

CDrawObject::~CDrawObject()
{
    --g_liveObjects;
    // A reader may still hold the object in what it keeps; it must look at everything again.
    if (m_watch != Unwatched)
        ObjectChangeLog::Forget();
}

void CDrawObject::NoteWatchedChange() const
{
    // Once Logged, NoteChange stops logging until WatchChanges sets Watched again, so the object
    // is logged at most once per watch.
    m_watch = Logged;
    ObjectChangeLog::Note(this);
}

ObjectPaintCache &CDrawObject::PaintCache() const
{
    // Made lazily from const methods, which is why the pointer is mutable.
    if (!m_paintCache)
        m_paintCache = std::make_unique<ObjectPaintCache>();
    return *m_paintCache;
}

CDrawObject::SideRecord &CDrawObject::Side()
{
    // Only writes go through here; the read accessors test m_side directly, so reading never
    // allocates a record.
    if (!m_side)
        m_side = std::make_unique<SideRecord>();
    return *m_side;
}

const QString &CDrawObject::NoText()
{
    // A function-local static, so the getters can hand out a reference to an empty string that
    // outlives every call.
    static const QString none;
    return none;
}

void CDrawObject::SetName(const QString &name)
{
    // Clearing the name of an object without a side record would allocate an empty record, so it
    // is skipped; an existing record just gets the empty name.
    if (name.isEmpty() && !m_side)
        return;
    Side().name = name;
}

int CDrawObject::liveCount()
{
    return g_liveObjects;
}

void CDrawObject::SetVisible(bool visible)
{
    NoteChange();
    m_visible = visible;
}

void CDrawObject::SetPointAt(int index, PointF point)
{
    if (index < 0)
        return;
    // Grows the list to reach `index`, filling new slots with default points. Example: with 1
    // point stored, index 3 makes the list 4 long and writes slot 3.
    if (size_t(index) >= m_points.size())
        m_points.resize(size_t(index) + 1);
    m_points[size_t(index)] = point;
}

void CDrawObject::AddPoint(PointF point)
{
    NoteChange();
    // Writes at m_pointCount and then advances it, so the count tracks committed points while
    // m_points may be longer after a TrackPoint.
    SetPointAt(m_pointCount, point);
    ++m_pointCount;
}

QString CDrawObject::GetPositionText()
{
    // Formats point 0 as "x, y" in label length units; no points gives an empty string.
    if (m_points.empty())
        return QString();
    return FormatLength(m_points[0].X, LengthModeLabel) + QStringLiteral(", ") +
           FormatLength(m_points[0].Y, LengthModeLabel);
}

void CDrawObject::ClearPoints()
{
    NoteChange();
    // Both list and count are reset, so the next AddPoint writes slot 0 again.
    m_points.clear();
    m_pointCount = 0;
}

void CDrawObject::TrackPoint(PointF point)
{
    NoteChange();
    // The moving point goes into the slot after the committed ones without advancing the count, so
    // every mouse move overwrites the same slot.
    SetPointAt(m_pointCount, point);
    // The read-outs measure points 0 and 1, which exist once a drag has begun; keep them defined
    // for a drag that never had its first point.
    if (m_points.size() < 2)
        m_points.resize(2);
    // The box runs from the last committed point to the moving one; before any point is committed
    // it collapses to the point itself.
    const PointF anchor = m_pointCount > 0 ? m_points[size_t(m_pointCount - 1)] : point;
    m_bounds = RectFromPoints(anchor, point);
    // Without the read-outs setting, the bounds are only the drag box and the texts keep their old
    // values.
    if (!settings().ShowDimensions)
        return;
    Side().widthText = FormatLength(std::fabs(m_points[0].X - m_points[1].X), LengthModeLabel);
    Side().heightText = FormatLength(std::fabs(m_points[0].Y - m_points[1].Y), LengthModeLabel);
    // Widened only for repainting: the height read-out is drawn beside point 1.
    const float zoom = ViewZoom();
    // Example: a 6-character height text at zoom 2 adds a box 4.84*6/2 = 14.52 units wide and
    // 11.5/2 = 5.75 high at point 1.
    const RectF label(m_points[1].X, m_points[1].Y, 4.84f * float(GetHeightText().size()) / zoom, 11.5f / zoom);
    RectF::Union(m_bounds, m_bounds, label);
}

void CDrawObject::AddVertex(PointF point)
{
    NoteChange();
    // Commits the vertex and also writes it into the next slot, so the segment being tracked
    // starts as a zero-length copy of it.
    SetPointAt(m_pointCount, point);
    ++m_pointCount;
    SetPointAt(m_pointCount, point);
    // The bounds cover only the newest segment, from the vertex before to the new one; for the
    // first vertex both ends are that point.
    const PointF previous = m_pointCount >= 2 ? m_points[size_t(m_pointCount - 2)] : point;
    m_bounds = RectFromPoints(previous, m_points[size_t(m_pointCount - 1)]);
}

bool CDrawObject::FinishCreateText(const QString &text)
{
    NoteChange();
    (void)text;
    // An object already complete answers true without rebuilding its path.
    if (IsComplete())
        return true;
    m_points.shrink_to_fit();
    // The smaller of count and list size, so the polygon never reads past the stored points; fewer
    // than two points add no polygon.
    const int used = std::min(m_pointCount, int(m_points.size()));
    if (used >= 2)
        m_path.AddPolygon(m_points.data(), used);
    m_points.clear();
    // Completion is judged on m_bounds as the creation steps left it, since no RefreshBounds runs
    // here.
    return CompleteIfNotEmpty();
}

bool CDrawObject::FinishCreate(bool interactive)
{
    NoteChange();
    (void)interactive;
    if (IsComplete())
        return true;
    m_points.shrink_to_fit();
    // Cleared so the path holds only the rectangle built below.
    m_path.Reset();
    if (m_points.size() < 2) {
        // The points were cleared before the finish: nothing to build, refused like an empty shape.
        return RefuseCreation();
    }
    // The rectangle spans points 0 and 1, the drag corners, whatever m_pointCount says.
    m_path.AddRectangle(RectFromPoints(m_points[0], m_points[1]));
    // Order matters: the points are read before this clears them, and the bounds come from the new
    // path before the emptiness check uses them.
    DropCreationState();
    RefreshBounds();
    return CompleteIfNotEmpty();
}

void CDrawObject::DropCreationState()
{
    m_points.clear();
    if (!m_side)
        return;
    // A record that only the read-outs made is freed outright; a name or a non-identity work
    // matrix keeps it, with just the texts emptied.
    if (m_side->name.isEmpty() && m_side->workMatrix.IsIdentity()) {
        m_side.reset();
        return;
    }
    m_side->widthText.clear();
    m_side->heightText.clear();
}

bool CDrawObject::CompleteIfNotEmpty()
{
    // Example: a click without a drag leaves both corners equal, a box of zero width, and the
    // creation is refused.
    if (ObjectGeometry::IsEmptyArea(m_bounds))
        return RefuseCreation();
    SetFlag(ObjectFlags::Complete, true);
    return true;
}

bool CDrawObject::RefuseCreation()
{
    ui().beep();
    SetFlag(ObjectFlags::Complete, false);
    return false;
}

void CDrawObject::SetLayer(int layer)
{
    NoteChange();
    m_layer = layer;
}

void CDrawObject::SetMembers(std::vector<std::unique_ptr<CDrawObject>> &members)
{
    NoteChange();
    (void)members;
}

void CDrawObject::Select(bool selected)
{
    NoteChange();
    // A hidden object ignores selection either way; deselecting also leaves reshape mode, so the
    // next selection starts with the corner handles.
    if (!m_visible)
        return;
    if (selected)
        m_flags |= ObjectFlags::Selected;
    else
        m_flags &= ~(ObjectFlags::Selected | ObjectFlags::Reshape);
}

void CDrawObject::SetPlaced(bool placed)
{
    NoteChange();
    // Placing clears the ghost flag and unplacing sets it; both deselect, though Select leaves a
    // hidden object's flags as they are.
    SetFlag(ObjectFlags::Ghost, !placed);
    Select(false);
}

void CDrawObject::SetGrouped(bool grouped)
{
    NoteChange();
    SetFlag(ObjectFlags::Grouped, grouped);
}

QString CDrawObject::GetTypeName() const
{
    return QStringLiteral("NULL-VOID");
}

void CDrawObject::SetLocked(bool locked)
{
    NoteChange();
    SetFlag(ObjectFlags::Locked, locked);
}

void CDrawObject::SetPen(const Pen *pen)
{
    NoteChange();
    // A NoOutline kind never holds a pen. A null pen removes the pen, and the ghost width then
    // drops to the hair width.
    if (HasFlag(ObjectFlags::NoOutline))
        return;
    m_pen = pen ? keptPen(*pen) : nullptr;
    FitGhostPenWidth();
}

void CDrawObject::FitGhostPenWidth()
{
    m_ghostPen.SetWidth(m_pen ? m_pen->GetWidth() : NoPenGhostWidth);
    // The ghost pens of a drawing differ only in the few widths its pens have.
    m_ghostPen.Intern();
}

void CDrawObject::SetLineCaps(int startKind, int endKind)
{
    NoteChange();
    if (HasFlag(ObjectFlags::NoOutline))
        return;
    // The kinds are stored even without a pen; only an existing pen gets them applied.
    m_startCap = startKind;
    m_endCap = endKind;
    if (m_pen)
        ApplyCapKinds(*m_pen, startKind, endKind);
}

void CDrawObject::SetPenColor(const Pen *fallback, ARGB color)
{
    NoteChange();
    if (HasFlag(ObjectFlags::NoOutline))
        return;
    // A pen present changes only its colour; without one a kept copy of `fallback` becomes the
    // pen, and with neither nothing changes.
    if (m_pen)
        m_pen->SetColor(color);
    else if (fallback)
        m_pen = keptPen(*fallback);
}

void CDrawObject::SetPenStyle(const Pen *pen)
{
    NoteChange();
    if (HasFlag(ObjectFlags::NoOutline) || !pen)
        return;
    // Only width and dash style are taken from `pen`, so colour and caps stay; afterwards m_pen is
    // never null, having existed or just been made.
    if (m_pen) {
        m_pen->SetWidth(pen->GetWidth());
        m_pen->SetDashStyle(pen->GetDashStyle());
    } else {
        m_pen = keptPen(*pen);
    }
    FitGhostPenWidth();
    // The ghost outline dashes like the real pen as well as matching its width.
    m_ghostPen.SetDashStyle(m_pen->GetDashStyle());
}

void CDrawObject::SetBrush(const Brush *brush)
{
    NoteChange();
    if (HasFlag(ObjectFlags::NoFill))
        return;
    // A brush that paints nothing is no brush: it must neither hit-test as a fill nor be stored.
    m_brush = brush && brush->GetType() != BrushTypeNone ? brush->Clone() : nullptr;
}

void CDrawObject::SetFont(const Font *font, bool vertical)
{
    NoteChange();
    if (HasFlag(ObjectFlags::NoFont))
        return;
    // A kind with a font always holds one: the record has no form for a missing font.
    if (font)
        m_font = font->Clone();
    // The vertical flag is set even when `font` is null, so orientation can change without a new
    // font.
    SetFlag(ObjectFlags::VerticalText, vertical);
}

void CDrawObject::SetTextAlignment(int alignment)
{
    NoteChange();
    if (HasFlag(ObjectFlags::NoFont))
        return;
    m_textAlignment = alignment;
}

void CDrawObject::RefreshBounds()
{
    m_bounds = ObjectGeometry::RefreshedBounds(m_bounds, m_path.GetBounds());
}

void CDrawObject::SetKindFlags(quint32 kindFlags)
{
    // Replaces only the bits inside KindMask, leaving state flags such as selection alone, then
    // drops any pen or brush the resulting flags forbid.
    m_flags = (m_flags & ~ObjectFlags::KindMask) | (kindFlags & ObjectFlags::KindMask);
    if (HasFlag(ObjectFlags::NoOutline))
        m_pen.reset();
    if (HasFlag(ObjectFlags::NoFill))
        m_brush.reset();
}

void CDrawObject::SetFlag(quint32 flag, bool on)
{
    if (on)
        m_flags |= flag;
    else
        m_flags &= ~flag;
}

void CDrawObject::CloneBaseInto(CDrawObject &target, unsigned extras) const
{
    constexpr quint32 always = ObjectFlags::Complete | ObjectFlags::Grouped;
    target.m_angle = m_angle;
    // Read-outs are copied only when the source has a side record; name and work matrix stay
    // behind.
    if (m_side) {
        target.Side().widthText = m_side->widthText;
        target.Side().heightText = m_side->heightText;
    }
    target.m_pointCount = m_pointCount;
    // Only the complete and grouped bits come from the source; the target keeps the rest of its
    // own flags.
    target.m_flags = (target.m_flags & ~always) | (m_flags & always);
    // AddPath appends, so the target's path must still be empty for the copy to match.
    target.m_path.AddPath(m_path, false);
    target.m_bounds = m_bounds;
    if (extras & CloneLockAndSelect) {
        constexpr quint32 lockSelect = ObjectFlags::Locked | ObjectFlags::Selected;
        target.m_flags = (target.m_flags & ~lockSelect) | (m_flags & lockSelect);
    }
    if (extras & ClonePoints)
        target.m_points = m_points;
    if (extras & CloneHandle)
        target.m_currentHandle = m_currentHandle;
    if (extras & CloneCaps) {
        target.m_startCap = m_startCap;
        target.m_endCap = m_endCap;
    }
}

std::unique_ptr<CDrawObject> CDrawObject::ExactCopy() const
{
    // Clone builds the kind's own copy, then the base state is overwritten; a null Clone passes
    // through as null.
    std::unique_ptr<CDrawObject> copy = Clone();
    if (copy)
        CompleteExactCopy(*copy);
    return copy;
}

void CDrawObject::CompleteExactCopy(CDrawObject &copy) const
{
    // All flags, replacing what Clone chose, Selected and Ghost among them.
    copy.m_flags = m_flags;
    copy.m_startCap = m_startCap;
    copy.m_endCap = m_endCap;
    copy.m_textAlignment = m_textAlignment;
    copy.m_angle = m_angle;
    copy.m_layer = m_layer;
    // The whole side record, name and work matrix included; a source without one leaves the copy
    // without one even if Clone made it.
    if (m_side)
        copy.Side() = *m_side;
    else
        copy.m_side.reset();
    copy.m_points = m_points;
    copy.m_pointCount = m_pointCount;
    copy.m_currentHandle = m_currentHandle;
    copy.m_visible = m_visible;
}
