/*
 * Checks how a CGroup behaves in the editor. The tests cover how SetMembers orders and flags
 * members, when grouping is refused, and how points are resolved to members and fills. They also
 * check that resizing, rotating, moving, flipping, locking, styling, placing, cloning and
 * ungrouping reach every member, nested groups included. The drawing tests paint onto a QImage
 * through Graphics and read pixels back to see which member is on top. Members are built in
 * argument order with the fixture helpers, and the expected positions follow from SetMembers
 * storing them reversed.
 */
#include "GroupFixture.h"

#include "objects/CapTable.h"
#include "platform/Graphics.h"

#include <QImage>

using namespace platform;

namespace
{

// Fill colours for the members, and a canvas colour that none of them uses, so an unpainted pixel
// can be told apart.
constexpr ARGB Red = 0xFFFF0000;
constexpr ARGB Green = 0xFF00FF00;
constexpr ARGB Yellow = 0xFFFFFF00;
constexpr QRgb Background = 0xFF7F7F7F;

// From the path: a flip leaves an object's stored bounds behind.
PointF centreOf(const CDrawObject &object)
{
    return object.GetPath().GetBounds().GetCenter();
}

TEST_F(GroupTest, MembersAreKeptInReverseSelectionOrderAndTheFirstSelectedIsDrawnOnTop)
{
    // Three overlapping boxes selected A, B, C: C is painted first, A last.
    auto a = shape<CRectangle>({20, 20, 60, 60}, Red);
    auto b = shape<CRectangle>({30, 30, 60, 60}, Green);
    auto c = shape<CRectangle>({40, 40, 60, 60}, Yellow);
    // Raw pointers are kept before the members move into the group.
    CDrawObject *pa = a.get(), *pb = b.get(), *pc = c.get();
    // Selecting A first shows that grouping clears the members' selection.
    a->Select(true);
    auto made = group(list(std::move(a), std::move(b), std::move(c)));

    ASSERT_TRUE(made->IsComplete());
    ASSERT_EQ(made->Members().size(), 3u);
    EXPECT_EQ(made->Members()[0].get(), pc);
    EXPECT_EQ(made->Members()[1].get(), pb);
    EXPECT_EQ(made->Members()[2].get(), pa);
    for (const auto &member : made->Members()) {
        EXPECT_TRUE(member->HasFlag(ObjectFlags::Grouped));
        EXPECT_FALSE(member->IsSelected());
    }
    // A covers 20 to 80 and C covers 40 to 100 on both axes, so their union is 20, 20, 80, 80.
    expectRect(made->GetBounds(), {20, 20, 80, 80}, 0.01f);

    QImage canvas(120, 120, QImage::Format_ARGB32);
    canvas.fill(Background);
    Graphics g(&canvas);
    made->Draw(&g, 0);
    // (50, 50) lies in all three boxes, (85, 85) is past A's edge at 80 but inside B and C, (95,
    // 95) is only in C, and (10, 10) is in none.
    EXPECT_EQ(canvas.pixel(50, 50), QRgb(Red)) << "A covers B and C";
    EXPECT_EQ(canvas.pixel(85, 85), QRgb(Green)) << "B covers C";
    EXPECT_EQ(canvas.pixel(95, 95), QRgb(Yellow));
    EXPECT_EQ(canvas.pixel(10, 10), Background);
}

TEST_F(GroupTest, MembersWithoutAreaTogetherAreRefusedWithABeep)
{
    // A test box with zero width and height at (10, 10) gives the group no area.
    auto flat = std::make_unique<CTestBox>();
    flat->SetBounds({10, 10, 0, 0});
    auto made = group(list(std::move(flat)));
    EXPECT_FALSE(made->IsComplete());
    EXPECT_EQ(recorder.beeps(), 1);

    // An empty member list is refused the same way and adds a second beep.
    auto empty = group({});
    EXPECT_FALSE(empty->IsComplete());
    EXPECT_EQ(recorder.beeps(), 2);
}

TEST_F(GroupTest, ObjectAtAnswersTheDeepestMemberUnderThePoint)
{
    auto inner = shape<CRectangle>({10, 10, 30, 30});
    auto other = shape<CEllipse>({60, 10, 30, 30});
    CDrawObject *innerRect = inner.get();
    CDrawObject *ellipse = other.get();
    // The rectangle sits inside a nested group, yet ObjectAt must answer the rectangle itself.
    auto nested = group(list(std::move(inner)));
    CDrawObject *nestedGroup = nested.get();
    auto outer = group(list(std::move(nested), std::move(other)));

    EXPECT_EQ(outer->ObjectAt({20, 20}), innerRect);
    EXPECT_NE(outer->ObjectAt({20, 20}), nestedGroup);
    EXPECT_EQ(outer->ObjectAt({75, 25}), ellipse);
    EXPECT_TRUE(outer->HitTest({20, 20}, 0));

    // Inside the group's box but on no member, and in a corner the ellipse does not fill.
    EXPECT_EQ(outer->ObjectAt({50, 25}), nullptr);
    EXPECT_FALSE(outer->HitTest({50, 25}, 0));
    EXPECT_EQ(outer->ObjectAt({61, 11}), nullptr);
    EXPECT_EQ(outer->ObjectAt({200, 200}), nullptr);

    // Hiding the group removes it from both lookups.
    outer->SetVisible(false);
    EXPECT_EQ(outer->ObjectAt({20, 20}), nullptr);
    EXPECT_FALSE(outer->HitTest({20, 20}, 0));
}

TEST_F(GroupTest, BrushAtAnswersTheFillOfTheTopMember)
{
    auto bottom = shape<CRectangle>({10, 10, 50, 50}, Red);
    auto top = shape<CRectangle>({30, 30, 50, 50}, Green);
    // Selected top first, so it is the last member and painted over the other.
    auto made = group(list(std::move(top), std::move(bottom)));
    // (40, 40) is in both boxes, so the top fill wins. (15, 15) is only in the bottom box. (75,
    // 15) is right of the bottom box and above the top one, so it has no fill.
    ASSERT_NE(made->BrushAt({40, 40}), nullptr);
    EXPECT_EQ(made->BrushAt({40, 40})->GetColor(), Green);
    ASSERT_NE(made->BrushAt({15, 15}), nullptr);
    EXPECT_EQ(made->BrushAt({15, 15})->GetColor(), Red);
    EXPECT_EQ(made->BrushAt({75, 15}), nullptr);
}

TEST_F(GroupTest, ResizingByACornerScalesEveryMemberInProportion)
{
    // A box and a horizontal line below it; the group is 100 wide.
    auto box = shape<CRectangle>({10, 10, 100, 50});
    auto rule = line({10, 80}, {110, 80});
    CDrawObject *boxMember = box.get();
    CLine *ruleMember = rule.get();
    auto made = group(list(std::move(box), std::move(rule)));
    // The group spans the box's width of 100, from x 10 to 110, and the line spans the same range.
    const RectF before = made->GetBounds();
    ASSERT_NEAR(before.Width, 100.0f, 0.01f);

    // Dragging handle 3 right by the full width doubles the width while the left edge stays at x
    // 10. The box grows to width 200, and the line's end moves from 110 to 210 while its start
    // stays; y and the heights are unchanged.
    made->SetHandle(3);
    made->MoveHandle({before.Width, 0}, nullptr, false);

    expectRect(boxMember->GetBounds(), {10, 10, 200, 50}, 0.02f, "box");
    expectPoint(ruleMember->GetPoints()[0], {10, 80}, 0.02f, "line start");
    expectPoint(ruleMember->GetPoints()[1], {210, 80}, 0.02f, "line end");
    expectRect(made->GetBounds(), {before.X, before.Y, 200, before.Height}, 0.02f, "group");
    // The chosen handle stays set after the drag.
    EXPECT_EQ(made->GetCurrentHandle(), 3);
}

TEST_F(GroupTest, ACornerDraggedOntoTheOppositeEdgeGrowsTheGroupBackByOneUnit)
{
    auto made = group(list(shape<CRectangle>({10, 10, 100, 50})));
    // Moving handle 1 right by the whole width puts that edge onto the opposite one. With no box
    // given, the group gets a width of 1 back and keeps its height of 50.
    made->SetHandle(1);
    made->MoveHandle({100, 0}, nullptr, false);
    EXPECT_NEAR(made->GetBounds().Width, 1.0f, 0.01f);
    EXPECT_NEAR(made->GetBounds().Height, 50.0f, 0.01f);

    // With a box given (the properties dialog, an outer group) the flat result stays.
    auto boxed = group(list(shape<CRectangle>({10, 10, 100, 50})));
    const RectF box = boxed->GetBounds();
    boxed->SetHandle(1);
    boxed->MoveHandle({100, 0}, &box, false);
    EXPECT_LT(boxed->GetBounds().Width, 0.1f);
}

TEST_F(GroupTest, RotationTurnsEveryMemberAboutTheGroupsCentre)
{
    // Two 20-unit boxes with centres at (10, 10) and (90, 10) sit in a group box of 0 to 100 by 0
    // to 20, whose centre is (50, 10).
    auto left = shape<CRectangle>({0, 0, 20, 20});
    auto right = shape<CRectangle>({80, 0, 20, 20});
    CDrawObject *l = left.get(), *r = right.get();
    auto made = group(list(std::move(left), std::move(right)));

    // A quarter turn maps an offset (dx, dy) from the centre to (-dy, dx). The left offset (-40,
    // 0) becomes (0, -40), which puts that centre at (50, -30), and the right centre goes to (50,
    // 50). The members then span x 40 to 60 and y -40 to 60.
    made->Rotate(90, nullptr);

    expectPoint(centreOf(*l), {50, -30}, 0.01f, "left member");
    expectPoint(centreOf(*r), {50, 50}, 0.01f, "right member");
    expectRect(made->GetBounds(), {40, -40, 20, 100}, 0.01f, "group");
    // Both the group and each member record the 90-degree angle.
    EXPECT_FLOAT_EQ(made->GetAngle(), 90.0f);
    EXPECT_FLOAT_EQ(l->GetAngle(), 90.0f);
}

// One transform of the two-box group, together with the centres the members must end at.
struct TransformCase {
    const char *name;
    std::function<void(CGroup &)> apply;
    PointF leftCentre;  // where the left member's centre ends
    PointF rightCentre; // and the right member's
};

TEST_F(GroupTest, MovesAndFlipsActOnEveryMemberAboutTheGroupsBox)
{
    // The members start centred at (10, 10) and (90, 10) inside a group box of 0 to 100 by 0 to
    // 20.
    const TransformCase cases[] = {
        {"move",
         [](CGroup &g) {
             // With no SetHandle call first, the group moves as a whole, so both centres shift by
             // (5, 7).
             g.MoveHandle({5, 7}, nullptr, false);
         },
         {15, 17},
         {95, 17}},
        {"flip horizontally", [](CGroup &g) { g.Flip(-1, 1, nullptr); }, {90, 10}, {10, 10}},
        {"flip vertically", [](CGroup &g) { g.Flip(1, -1, nullptr); }, {10, 10}, {90, 10}},
        {"flip about an outer box",
         [](CGroup &g) {
             // Flipping across the outer box 0 to 200 maps x to 200 - x, so the centres at 10 and
             // 90 go to 190 and 110. Across the group's own box x becomes 100 - x, and a vertical
             // flip leaves y = 10 in place because the box runs from 0 to 20.
             const RectF outer(0, 0, 200, 20);
             g.Flip(-1, 1, &outer);
         },
         {190, 10},
         {110, 10}},
    };
    // Each case builds fresh members so the transforms do not add up.
    for (const TransformCase &c : cases) {
        auto left = shape<CRectangle>({0, 0, 20, 20});
        auto right = shape<CRectangle>({80, 0, 20, 20});
        CDrawObject *l = left.get(), *r = right.get();
        auto made = group(list(std::move(left), std::move(right)));
        c.apply(*made);
        expectPoint(centreOf(*l), c.leftCentre, 0.01f, c.name);
        expectPoint(centreOf(*r), c.rightCentre, 0.01f, c.name);
        // The group still finds its members where they went.
        EXPECT_EQ(made->ObjectAt(c.leftCentre), l) << c.name;
    }
}

TEST_F(GroupTest, LockedGroupsStayAndLockedMembersStayInsideAMovingGroup)
{
    auto free = shape<CRectangle>({0, 0, 20, 20});
    auto locked = shape<CRectangle>({80, 0, 20, 20});
    // Only the right member is locked before grouping.
    locked->SetLocked(true);
    CDrawObject *f = free.get(), *k = locked.get();
    auto made = group(list(std::move(free), std::move(locked)));

    // A move of 10 shifts only the free member, whose centre goes from (10, 10) to (20, 10).
    made->MoveHandle({10, 0}, nullptr, false);
    expectPoint(centreOf(*f), {20, 10}, 0.01f, "free member moves");
    expectPoint(centreOf(*k), {90, 10}, 0.01f, "locked member stays");

    // Once the group itself is locked, move, rotate and flip change nothing, which is checked with
    // zero tolerance.
    made->SetLocked(true);
    const RectF before = made->GetBounds();
    made->MoveHandle({10, 0}, nullptr, false);
    made->Rotate(90, nullptr);
    made->Flip(-1, 1, nullptr);
    expectRect(made->GetBounds(), before, 0.0f, "locked group");
    expectPoint(centreOf(*f), {20, 10}, 0.0f, "member of a locked group");
}

TEST_F(GroupTest, StylingIsForwardedToEveryMemberByItsOwnRules)
{
    auto box = shape<CRectangle>({0, 0, 20, 20});
    auto rule = line({0, 40}, {50, 40});
    CDrawObject *b = box.get(), *l = rule.get();
    auto nested = group(list(std::move(rule)));
    auto made = group(list(std::move(box), std::move(nested)));

    made->SetPenColor(nullptr, Green);
    EXPECT_EQ(b->GetPen()->GetColor(), Green);
    EXPECT_EQ(l->GetPen()->GetColor(), Green) << "through the nested group";
    // The group keeps no pen or brush of its own and only hands them on.
    EXPECT_EQ(made->GetPen(), nullptr);

    const Brush yellow(Yellow);
    made->SetBrush(&yellow);
    ASSERT_NE(b->GetBrush(), nullptr);
    EXPECT_EQ(b->GetBrush()->GetColor(), Yellow);
    EXPECT_EQ(made->GetBrush(), nullptr);

    // SetPenStyle hands on the width and dash but not the colour, so the box keeps the green set
    // above.
    Pen wide(Red, 4.0f);
    wide.SetDashStyle(DashStyleDash);
    made->SetPenStyle(&wide);
    EXPECT_FLOAT_EQ(b->GetPen()->GetWidth(), 4.0f);
    EXPECT_EQ(b->GetPen()->GetDashStyle(), DashStyleDash);
    EXPECT_EQ(b->GetPen()->GetColor(), Green) << "style keeps the colour";

    // The caps reach the line in the nested group, while the group's own start cap still reads 0.
    made->SetLineCaps(1, 2);
    EXPECT_EQ(l->GetStartCap(), 1);
    EXPECT_EQ(l->GetEndCap(), 2);
    EXPECT_EQ(made->GetStartCap(), 0);
}

TEST_F(GroupTest, PlacingAndHandlesReachEveryMember)
{
    auto box = shape<CRectangle>({0, 0, 20, 20});
    CDrawObject *b = box.get();
    auto made = group(list(std::move(box)));
    made->Select(true);

    // Unplacing deselects the group and ghosts both it and its member, and placing it again clears
    // the ghost.
    made->SetPlaced(false);
    EXPECT_TRUE(made->IsGhost());
    EXPECT_TRUE(b->IsGhost());
    EXPECT_FALSE(made->IsSelected());
    made->SetPlaced(true);
    EXPECT_FALSE(b->IsGhost());

    // SetHandle is forwarded to the member.
    made->SetHandle(2);
    EXPECT_EQ(b->GetCurrentHandle(), 2);
    made->GetHandleRects();
    const RectF bounds = made->GetBounds();
    // A point one unit past the bottom-right corner of the bounds hits handle 3, which then
    // becomes current.
    EXPECT_TRUE(made->HitTestHandle({bounds.X + bounds.Width + 1, bounds.Y + bounds.Height + 1}));
    EXPECT_EQ(made->GetCurrentHandle(), 3);
}

TEST_F(GroupTest, AGhostGroupDrawsItsMembersGrey)
{
    auto made = group(list(shape<CRectangle>({10, 10, 40, 40}, Red)));
    made->SetPlaced(false);
    QImage canvas(60, 60, QImage::Format_ARGB32);
    canvas.fill(Background);
    Graphics g(&canvas);
    made->Draw(&g, 0);
    // The centre of the red box is painted grey while the group is unplaced.
    EXPECT_EQ(canvas.pixel(30, 30), 0xFFD0D0D0u);
}

TEST_F(GroupTest, ACloneIsDeepAndItsMembersTakeTheCurrentLayer)
{
    // The store the copy goes into has layer 4 current.
    auto nested = group(list(shape<CRectangle>({0, 0, 20, 20})));
    // The members are stored ellipse first and nested group second, so Members()[1] below is the
    // nested group.
    auto made = group(list(std::move(nested), shape<CEllipse>({40, 0, 20, 20})));
    made->SetLayer(1);
    made->Select(true);
    // The source group is selected and has handle 3; the copy stays selected, but each copied
    // member's handle comes back as 0.
    made->SetHandle(3);

    std::unique_ptr<CDrawObject> copy = made->CloneOnLayer(4);
    auto *copied = dynamic_cast<CGroup *>(copy.get());
    ASSERT_NE(copied, nullptr);
    EXPECT_TRUE(copied->IsSelected());
    expectRect(copied->GetBounds(), made->GetBounds(), 0.0f);
    ASSERT_EQ(copied->Members().size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        const CDrawObject &original = *made->Members()[i];
        const CDrawObject &member = *copied->Members()[i];
        EXPECT_NE(&member, &original);
        EXPECT_EQ(member.GetType(), original.GetType());
        EXPECT_EQ(member.layer(), 4);
        EXPECT_EQ(member.GetCurrentHandle(), 0);
        EXPECT_TRUE(member.HasFlag(ObjectFlags::Grouped));
        expectRect(member.GetBounds(), original.GetBounds(), 0.0f);
    }
    const auto *copiedNested = dynamic_cast<const CGroup *>(copied->Members()[1].get());
    ASSERT_NE(copiedNested, nullptr);
    ASSERT_EQ(copiedNested->Members().size(), 1u);
    // The nested member is a new object too, not the original's.
    EXPECT_NE(copiedNested->Members()[0].get(), dynamic_cast<const CGroup &>(*made->Members()[1]).Members()[0].get());
    EXPECT_EQ(copiedNested->Members()[0]->layer(), 4) << "a nested group's members too";

    // Moving the copy leaves the original where it was.
    copied->SetHandle(0);
    // Members()[0] is the ellipse at x 40, so moving the copy by 30 puts the copied ellipse at 70
    // and leaves the original at 40.
    copied->MoveHandle({30, 0}, nullptr, false);
    expectRect(made->Members()[0]->GetBounds(), {40, 0, 20, 20}, 0.01f);
    expectRect(copied->Members()[0]->GetBounds(), {70, 0, 20, 20}, 0.01f);
}

// A copy made without a store to go into reads no drawing: every member, nested ones too, stays on
// the layer its source member is on.
TEST_F(GroupTest, APlainCloneKeepsItsMembersLayers)
{
    // In stored order Members()[0] is the ellipse and Members()[1] is the nested group, whose
    // rectangle is given layer 3.
    auto made = group(list(group(list(shape<CRectangle>({0, 0, 20, 20}))), shape<CEllipse>({40, 0, 20, 20})));
    made->Members()[0]->SetLayer(2);
    made->Members()[1]->SetLayer(5);
    dynamic_cast<const CGroup &>(*made->Members()[1]).Members()[0]->SetLayer(3);

    std::unique_ptr<CDrawObject> copy = made->Clone();
    const auto &copied = dynamic_cast<const CGroup &>(*copy);
    ASSERT_EQ(copied.Members().size(), 2u);
    for (size_t i = 0; i < 2; ++i)
        EXPECT_EQ(copied.Members()[i]->layer(), made->Members()[i]->layer()) << i;
    const auto *copiedNested = dynamic_cast<const CGroup *>(copied.Members()[1].get());
    ASSERT_NE(copiedNested, nullptr);
    EXPECT_EQ(copiedNested->Members()[0]->layer(), 3);
}

TEST_F(GroupTest, UngroupingHandsTheMembersBack)
{
    auto made = group(list(shape<CRectangle>({0, 0, 20, 20}), shape<CEllipse>({40, 0, 20, 20})));
    const int live = CDrawObject::liveCount();
    // ReleaseMembers gives back ownership in stored order, so the ellipse comes first, and each
    // released member has Grouped cleared.
    MemberList released = made->ReleaseMembers();
    ASSERT_EQ(released.size(), 2u);
    EXPECT_EQ(released[0]->GetType(), 10);
    for (const auto &member : released)
        EXPECT_FALSE(member->HasFlag(ObjectFlags::Grouped));
    EXPECT_TRUE(made->Members().empty());
    EXPECT_FALSE(made->IsComplete());
    // Destroying the emptied group frees only the group itself.
    made.reset();
    EXPECT_EQ(CDrawObject::liveCount(), live - 1) << "the members outlive the emptied group";
}

} // namespace

// A member's arrow head reaches beyond the group's box; a repaint that skips the group by its
// extent must still paint it.
TEST_F(GroupTest, ThePaintedExtentCoversWhatEveryMemberPaints)
{
    auto arrow = line({20, 50}, {100, 50});
    // Large arrow and solid circle caps make the line paint past its end points, and the assert
    // below checks that this reach goes beyond the group's box.
    arrow->SetLineCaps(CapTable::LargeArrow, CapTable::SolidCircle);
    const RectF memberExtent = arrow->PaintedExtent();
    auto made = group(list(std::move(arrow), shape<CRectangle>({40, 40, 20, 20})));
    ASSERT_TRUE(made->IsComplete());
    // The group's painted extent must contain the line's painted extent, not just the group's
    // bounds.
    const RectF extent = made->PaintedExtent();
    ASSERT_LT(memberExtent.X, made->GetBounds().X) << "the cap reaches out of the box";
    EXPECT_TRUE(extent.Contains(memberExtent))
        << extent.X << "," << extent.Y << " " << extent.Width << "x" << extent.Height;

    // Selected, the group adds its handles and loses none of its members' reach.
    made->Select(true);
    EXPECT_TRUE(made->PaintedExtent().Contains(extent));
}
