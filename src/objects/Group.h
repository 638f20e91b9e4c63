#pragma once

#include "objects/DrawObject.h"

#include <memory>
#include <vector>

// Objects that act as one: drawn, hit-tested, moved, resized, rotated, flipped and restyled
// together, and stored inside the group's own record. A member may itself be a group. The group's
// path holds one rectangle per member (the member's bounds), so its bounds cover all of them.
class CGroup : public CDrawObject
{
public:
    using MemberList = std::vector<std::unique_ptr<CDrawObject>>;

    CGroup();

    int GetType() const override { return 25; }
    // A deep copy whose members keep the layers of the source's members.
    std::unique_ptr<CDrawObject> Clone() const override;
    // A deep copy whose members, nested groups' members included, are all on `memberLayer`:
    // the layer of the store the copy goes into.
    std::unique_ptr<CGroup> CloneOnLayer(int memberLayer) const;
    // Members keep their names and everything else too, where Clone makes them paste copies.
    // Each member is copied once, exactly, rather than first as a paste copy.
    std::unique_ptr<CDrawObject> ExactCopy() const override;
    void ShowProperties() override;
    // The objects in selection order; the group keeps them in reverse, so the first one selected
    // is drawn last and ends on top.
    void SetMembers(MemberList &members) override;
    void Draw(Graphics *g, int mode) override;
    // The group's own handles and everything its members paint, which can reach beyond the box.
    RectF PaintedExtent() const override;
    bool HitTest(PointF point, int mode) override;
    // The deepest member under the point, never the group itself.
    CDrawObject *ObjectAt(PointF point) override;
    const Brush *BrushAt(PointF point) override;
    void SetPlaced(bool placed) override;
    QString GetTypeName() const override;
    void Rotate(float degrees, const RectF *about) override;
    void MoveHandle(PointF delta, const RectF *box, bool quiet) override;
    void Flip(int sx, int sy, const RectF *about) override;
    void SetHandle(int handle) override;
    void SetPen(const Pen *pen) override;
    void SetLineCaps(int startKind, int endKind) override;
    void SetPenColor(const Pen *fallback, ARGB color) override;
    void SetPenStyle(const Pen *pen) override;
    void SetBrush(const Brush *brush) override;
    void SetFont(const Font *font, bool vertical) override;
    bool Save(CFile *file) const override;
    bool Load(CFile *file) override;

    // Members in drawing order (the first is painted first).
    const MemberList &Members() const { return m_members; }
    // Ungroup: hands the members over in drawing order with their grouped flag cleared and leaves
    // the group empty and incomplete.
    MemberList ReleaseMembers();
    // Puts `replacement` in the place of `member`, one of this group's own members, and answers the
    // member taken out; null, with nothing changed, when `member` is not one of them.
    std::unique_ptr<CDrawObject> ReplaceMember(const CDrawObject *member, std::unique_ptr<CDrawObject> replacement);
    // Takes the members' boxes again, after a member's geometry changed in place.
    void RefreshMemberBoxes();

    // Groups inside groups deeper than this are refused on reading: every level costs the reader
    // stack, and no drawing nests anywhere near it.
    static constexpr int MaxNesting = 64;

private:
    // Members on `memberLayer`, or on their source's layers without one.
    std::unique_ptr<CGroup> CloneMembers(const int *memberLayer) const;

    bool LoadMembers(CFile &file);
    void AddMemberRectangle(CDrawObject &member);

    MemberList m_members;
};
