/*
 * Groups drawing objects, which it owns through unique_ptr in m_members. Its own path holds one
 * rectangle per member's bounds, so its bounds cover all of them. Transforms run on the group path
 * and are passed to each member together with the group's box, so members move relative to the
 * group as a whole. Attribute setters are forwarded to the members. Save writes the base record,
 * the member count and then each member record. Load reads them back while a depth counter limits
 * nesting.
 */
#include "objects/Group.h"

#include "core/StringTable.h"
#include "objects/ObjectFactory.h"
#include "objects/ObjectGeometry.h"
#include "objects/PropertiesForms.h"
#include "platform/File.h"
#include "platform/Graphics.h"

using namespace platform;

namespace
{
// Nesting depth of the group records being read right now.
int g_loadDepth = 0;

// Holds g_loadDepth raised for its whole lifetime, so every return from LoadMembers undoes the
// increment.
class DepthGuard
{
public:
    DepthGuard() { ++g_loadDepth; }
    ~DepthGuard() { --g_loadDepth; }
    DepthGuard(const DepthGuard &) = delete;
    DepthGuard &operator=(const DepthGuard &) = delete;
};

// Code and length of a member record: the smallest thing a member can take in the file.
constexpr qint64 MemberFramingBytes = 4 + 8;
} // namespace

CGroup::CGroup()
{
    // With every No* flag set, the base record of a group carries no brush, pen or font. Creating
    // the handle squares makes GetHandlePoint use the corners.
    SetKindFlags(ObjectFlags::NoFill | ObjectFlags::NoOutline | ObjectFlags::NoFont);
    GetHandleRects();
}

std::unique_ptr<CDrawObject> CGroup::Clone() const
{
    return CloneMembers(nullptr);
}

std::unique_ptr<CGroup> CGroup::CloneOnLayer(int memberLayer) const
{
    return CloneMembers(&memberLayer);
}

// Nested groups recurse with the same layer override. Each copy loses its handle and takes the
// override layer or the member's own layer. A member whose Clone returns null is skipped.
std::unique_ptr<CGroup> CGroup::CloneMembers(const int *memberLayer) const
{
    auto copy = std::make_unique<CGroup>();
    CloneBaseInto(*copy, CloneLockAndSelect);
    for (const std::unique_ptr<CDrawObject> &member : m_members) {
        const auto *nested = dynamic_cast<const CGroup *>(member.get());
        std::unique_ptr<CDrawObject> memberCopy =
            nested ? std::unique_ptr<CDrawObject>(nested->CloneMembers(memberLayer)) : member->Clone();
        if (!memberCopy)
            continue;
        memberCopy->SetHandle(HandleId::None);
        memberCopy->SetLayer(memberLayer ? *memberLayer : member->layer());
        copy->m_members.push_back(std::move(memberCopy));
    }
    return copy;
}

// Unlike CloneMembers, this copies each member exactly, leaving its handle and layer as they are.
std::unique_ptr<CDrawObject> CGroup::ExactCopy() const
{
    auto copy = std::make_unique<CGroup>();
    CloneBaseInto(*copy, CloneLockAndSelect);
    CompleteExactCopy(*copy);
    for (const std::unique_ptr<CDrawObject> &member : m_members) {
        if (std::unique_ptr<CDrawObject> memberCopy = member->ExactCopy())
            copy->m_members.push_back(std::move(memberCopy));
    }
    return copy;
}

void CGroup::ShowProperties()
{
    ShowBoxProperties(*this, GetTypeName(), false);
}

QString CGroup::GetTypeName() const
{
    return LoadString(IDS_TYPE_GROUP);
}

// Takes ownership of the list's objects in reverse order and skips null entries. Each member is
// marked grouped and deselected, and the caller's list is left empty.
void CGroup::SetMembers(MemberList &members)
{
    NoteChange();
    m_members.clear();
    m_path.Reset();
    // A rectangle of four points per member.
    m_path.Reserve(4 * members.size());
    m_members.reserve(members.size());
    for (auto it = members.rbegin(); it != members.rend(); ++it) {
        if (!*it)
            continue;
        std::unique_ptr<CDrawObject> member = std::move(*it);
        member->SetGrouped(true);
        member->Select(false);
        m_path.AddRectangle(member->GetBounds());
        m_members.push_back(std::move(member));
    }
    members.clear();
    RefreshBounds();
    CompleteIfNotEmpty();
}

// Moves the members out, clears their grouped mark, and leaves the group empty and incomplete.
CGroup::MemberList CGroup::ReleaseMembers()
{
    NoteChange();
    MemberList released = std::move(m_members);
    m_members.clear();
    for (const std::unique_ptr<CDrawObject> &member : released)
        member->SetGrouped(false);
    m_path.Reset();
    SetFlag(ObjectFlags::Complete, false);
    return released;
}

// Swaps the replacement into the slot of `member` and returns the object it replaced. If `member`
// is not found, nullptr is returned and the replacement is destroyed along with the parameter. The
// replacement must not be null.
std::unique_ptr<CDrawObject> CGroup::ReplaceMember(const CDrawObject *member, std::unique_ptr<CDrawObject> replacement)
{
    NoteChange();
    for (std::unique_ptr<CDrawObject> &slot : m_members) {
        if (slot.get() != member)
            continue;
        replacement->SetGrouped(true);
        std::swap(slot, replacement);
        RefreshMemberBoxes();
        return replacement;
    }
    return nullptr;
}

void CGroup::RefreshMemberBoxes()
{
    NoteChange();
    m_path.Reset();
    m_path.Reserve(4 * m_members.size());
    for (const std::unique_ptr<CDrawObject> &member : m_members)
        m_path.AddRectangle(member->GetBounds());
    RefreshBounds();
}

void CGroup::Draw(Graphics *g, int mode)
{
    if (!g || !m_visible)
        return;
    // An incomplete group only fills its bounds, and only when it has a brush.
    if (!IsComplete()) {
        if (m_brush)
            g->FillRectangle(*m_brush, m_bounds);
        return;
    }
    for (const std::unique_ptr<CDrawObject> &member : m_members)
        member->Draw(g, mode);
    if (!IsSelected())
        return;
    DrawResizeReadouts(*g);
    DrawHandles(*g);
}

// A member whose extent is unbounded makes the whole group unbounded. Members with an empty extent
// are skipped.
CDrawObject::RectF CGroup::PaintedExtent() const
{
    RectF extent = CDrawObject::PaintedExtent();
    if (!IsVisible() || extent == Unbounded())
        return extent;
    for (const auto &member : m_members) {
        const RectF reach = member->PaintedExtent();
        if (reach == Unbounded())
            return reach;
        if (!reach.IsEmptyArea())
            RectF::Union(extent, extent, reach);
    }
    return extent;
}

// Clears the handle on the group and every member. The bounds test runs first, so a point outside
// the box never reaches the members.
bool CGroup::HitTest(PointF point, int mode)
{
    if (!m_visible)
        return false;
    SetHandle(HandleId::None);
    if (!ObjectGeometry::PointInRect(m_bounds, point))
        return false;
    for (const std::unique_ptr<CDrawObject> &member : m_members)
        if (member->HitTest(point, mode))
            return true;
    return false;
}

CDrawObject *CGroup::ObjectAt(PointF point)
{
    if (!m_visible || !ObjectGeometry::PointInRect(m_bounds, point))
        return nullptr;
    for (const std::unique_ptr<CDrawObject> &member : m_members)
        if (CDrawObject *hit = member->ObjectAt(point))
            return hit;
    return nullptr;
}

const CDrawObject::Brush *CGroup::BrushAt(PointF point)
{
    if (!m_visible)
        return nullptr;
    SetHandle(HandleId::None);
    // The member painted last is the one the user sees.
    for (auto it = m_members.rbegin(); it != m_members.rend(); ++it)
        if (const Brush *brush = (*it)->BrushAt(point))
            return brush;
    return nullptr;
}

void CGroup::SetPlaced(bool placed)
{
    NoteChange();
    CDrawObject::SetPlaced(placed);
    for (const std::unique_ptr<CDrawObject> &member : m_members) {
        member->SetPlaced(placed);
        member->Select(false);
    }
}

void CGroup::SetHandle(int handle)
{
    CDrawObject::SetHandle(handle);
    for (const std::unique_ptr<CDrawObject> &member : m_members)
        member->SetHandle(handle);
}

void CGroup::Rotate(float degrees, const RectF *about)
{
    NoteChange();
    // The group box is captured after PrepareRotation has set it, so every member shares the same
    // centre.
    if (!PrepareRotation(degrees, about))
        return;
    // Every member turns about the group's centre, not its own.
    const RectF box = m_bounds;
    for (const std::unique_ptr<CDrawObject> &member : m_members)
        member->Rotate(degrees, &box);
    TransformPath(WorkMatrix());
    RefreshBounds();
}

void CGroup::Flip(int sx, int sy, const RectF *about)
{
    NoteChange();
    if (!TakeWorkBox(about))
        return;
    const RectF box = m_bounds;
    for (const std::unique_ptr<CDrawObject> &member : m_members)
        member->Flip(sx, sy, &box);
    SetScalingAbout(box.GetCenter(), float(sx), float(sy));
    TransformPath(WorkMatrix());
    // Hit tests go through the bounds first: a group flipped about someone else's box must find
    // its members where they went.
    RefreshBounds();
}

// Members receive the group's handle and the group's box, and each scales or moves itself to
// match. Member calls pass a box, so their own GrowBackIfFlat never runs. GrowBackIfFlat calls
// back with quiet = true, which stops the recursion.
void CGroup::MoveHandle(PointF d, const RectF *box, bool quiet)
{
    NoteChange();
    if (!TakeWorkBox(box))
        return;
    const RectF r = m_bounds;
    const int handle = m_currentHandle;
    if (HandleId::IsCorner(handle)) {
        // The members scale by the same factors about the same box, each taking the group's
        // handle, so they keep their places inside it.
        const int next = SetCornerDragMatrix(handle, d, r, 1.00001f, 0.0f);
        TransformPath(WorkMatrix());
        for (const std::unique_ptr<CDrawObject> &member : m_members) {
            member->SetHandle(handle);
            member->MoveHandle(d, &r, false);
        }
        m_currentHandle = next;
    } else {
        WorkMatrix().Reset();
        WorkMatrix().Translate(d.X, d.Y, MatrixOrderAppend);
        TransformPath(WorkMatrix());
        for (const std::unique_ptr<CDrawObject> &member : m_members) {
            member->SetHandle(handle);
            member->MoveHandle(d, nullptr, false);
        }
    }
    RefreshBounds();
    if (!box && !quiet)
        GrowBackIfFlat();
    UpdateResizeReadouts();
}

void CGroup::SetPen(const Pen *pen)
{
    NoteChange();
    for (const std::unique_ptr<CDrawObject> &member : m_members)
        member->SetPen(pen);
}

void CGroup::SetLineCaps(int startKind, int endKind)
{
    NoteChange();
    for (const std::unique_ptr<CDrawObject> &member : m_members)
        member->SetLineCaps(startKind, endKind);
}

void CGroup::SetPenColor(const Pen *fallback, ARGB color)
{
    NoteChange();
    for (const std::unique_ptr<CDrawObject> &member : m_members)
        member->SetPenColor(fallback, color);
}

void CGroup::SetPenStyle(const Pen *pen)
{
    NoteChange();
    for (const std::unique_ptr<CDrawObject> &member : m_members)
        member->SetPenStyle(pen);
}

void CGroup::SetBrush(const Brush *brush)
{
    NoteChange();
    for (const std::unique_ptr<CDrawObject> &member : m_members)
        member->SetBrush(brush);
}

void CGroup::SetFont(const Font *font, bool vertical)
{
    NoteChange();
    for (const std::unique_ptr<CDrawObject> &member : m_members)
        member->SetFont(font, vertical);
}

bool CGroup::Save(CFile *file) const
{
    // A null file makes the base Save fail first, so the dereference after it is never reached.
    if (!CDrawObject::Save(file) || !file->WriteInt32(qint32(m_members.size())))
        return false;
    for (const std::unique_ptr<CDrawObject> &member : m_members)
        if (!CObjectFactory::WriteRecord(*file, *member))
            return false;
    return true;
}

bool CGroup::Load(CFile *file)
{
    NoteChange();
    // Clears the members and path first, so a failed read cannot leave old members mixed with new
    // ones.
    m_members.clear();
    m_path.Reset();
    if (!CDrawObject::Load(file))
        return false;
    // When a member read fails, any members read so far are dropped.
    if (!LoadMembers(*file)) {
        m_members.clear();
        return false;
    }
    RefreshBounds();
    return true;
}

bool CGroup::LoadMembers(CFile &file)
{
    const DepthGuard depth;
    if (g_loadDepth > MaxNesting)
        return false;
    qint32 count = 0;
    // Each member takes at least 12 bytes of code and length, so a count needing more than the
    // remaining bytes is rejected before reserve. For example, 100 members need 1200 bytes.
    if (!file.ReadInt32(count) || count < 0 || qint64(count) * MemberFramingBytes > file.Remaining())
        return false;
    m_members.reserve(size_t(count));
    for (qint32 i = 0; i < count; ++i) {
        // A placeholder makes no object, so it has no place among the members.
        std::unique_ptr<CDrawObject> member;
        if (!CObjectFactory::ReadRecord(file, member, false))
            return false;
        AddMemberRectangle(*member);
        m_members.push_back(std::move(member));
    }
    return true;
}

void CGroup::AddMemberRectangle(CDrawObject &member)
{
    // Whatever a kind's reader left in its bounds, a member read back takes them from its path.
    // RefreshBounds is protected, so it is reached through a pointer to the base's member.
    void (CDrawObject::*refresh)() = &CGroup::RefreshBounds;
    (member.*refresh)();
    m_path.AddRectangle(member.GetBounds());
}
