#include "ArrangeFixture.h"

#include "core/RecordingUi.h"
#include "core/UiScope.h"
#include "objects/Group.h"
#include "objects/HandleId.h"
#include "objects/Line.h"
#include "objects/ObjectFlags.h"
#include "tools/ArrangeCommands.h"
#include "tools/SelectionCommands.h"

#include <functional>

using platform::PointF;
using platform::RectF;
using Edge = ArrangeCommands::Edge;

namespace
{
constexpr const char *TextRefusal = "Cannot rotate normal text. Use the vector text tool to create rotatable text.";

std::unique_ptr<CLine> line(PointF a, PointF b)
{
    const platform::Pen pen(0xFF000000, 1);
    auto l = std::make_unique<CLine>(&pen);
    l->AddPoint(a);
    l->TrackPoint(b);
    EXPECT_TRUE(l->FinishCreate(true));
    return l;
}

void expectBounds(const RectF &b, float x, float y, float w, float h, const char *label)
{
    EXPECT_NEAR(b.X, x, 0.01f) << label;
    EXPECT_NEAR(b.Y, y, 0.01f) << label;
    EXPECT_NEAR(b.Width, w, 0.01f) << label;
    EXPECT_NEAR(b.Height, h, 0.01f) << label;
}
} // namespace

// Bring To Front and Send To Back walk the layer from the object next to the end and move every
// selected one they meet to that end: the last moved ends outermost, the one already there stays.
TEST_F(ArrangeFixture, RestackingOrder)
{
    struct Case {
        const char *label;
        bool front;
        std::vector<int> chosen;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {"front A, C", true, {0, 2}, {1, 3, 2, 0}},
        {"back B, D", false, {1, 3}, {3, 1, 0, 2}},
        {"front B, D (D already on top)", true, {1, 3}, {0, 2, 3, 1}},
        {"front everything", true, {0, 1, 2, 3}, {3, 2, 1, 0}},
        {"front the top one only", true, {3}, {0, 1, 2, 3}},
        {"back the bottom one only", false, {0}, {0, 1, 2, 3}},
    };
    for (const Case &c : cases) {
        fresh();
        std::vector<CDrawObject *> abcd;
        for (int i = 0; i < 4; ++i)
            abcd.push_back(&add(0, PointF(20.0f + 30 * i, 20), PointF(60.0f + 30 * i, 60)));
        for (int i : c.chosen) {
            abcd[size_t(i)]->Select(true);
            selected().push_back(abcd[size_t(i)]);
        }
        const bool moves = c.expected != std::vector<int>{0, 1, 2, 3};
        std::vector<CDrawObject *> expected;
        for (int i : c.expected)
            expected.push_back(abcd[size_t(i)]);
        const auto command = [&] {
            const bool answer =
                c.front ? ArrangeCommands::BringToFront(context()) : ArrangeCommands::SendToBack(context());
            EXPECT_EQ(layer(0), expected) << c.label;
            return answer;
        };
        expectStep(command, moves, c.label);
    }
}

// Objects change places only within their own layer, and only on the displayed, enabled ones.
TEST_F(ArrangeFixture, RestackingStaysWithinEachLayer)
{
    CRectangle &a = add(0, {20, 20}, {60, 60});
    CRectangle &b = add(0, {40, 40}, {80, 80});
    CRectangle &c = add(3, {120, 20}, {160, 60});
    CRectangle &d = add(3, {140, 40}, {180, 80});
    CRectangle &e = add(4, {220, 20}, {260, 60});
    CRectangle &f = add(4, {240, 40}, {280, 80});
    store().SetLayerEnabled(4, false);
    choose({&a, &c, &e});
    EXPECT_TRUE(ArrangeCommands::BringToFront(context()));
    EXPECT_EQ(layer(0), (std::vector<CDrawObject *>{&b, &a}));
    EXPECT_EQ(layer(3), (std::vector<CDrawObject *>{&d, &c}));
    EXPECT_EQ(layer(4), (std::vector<CDrawObject *>{&e, &f})) << "a disabled layer keeps its order";
    EXPECT_EQ(doc.history().UndoCount(), 1);
    EXPECT_TRUE(ArrangeCommands::SendToBack(context()));
    EXPECT_EQ(layer(0), (std::vector<CDrawObject *>{&a, &b}));
    EXPECT_EQ(layer(3), (std::vector<CDrawObject *>{&c, &d}));
}

// The turns and flips act about each object's own centre; a quarter turn of a 100 x 60 box swaps
// its sides about the same centre, a degree widens it, a flip mirrors the path inside the same
// bounds.
TEST_F(ArrangeFixture, TurnsAndFlipsAboutTheOwnCentre)
{
    struct Case {
        const char *label;
        std::function<bool(ToolContext &)> command;
        RectF box;                    // the rectangle's bounds after
        std::vector<PointF> lineEnds; // the line's end points after
    };
    // 1 degree: 100 cos 1 + 60 sin 1 wide and 100 sin 1 + 60 cos 1 high.
    const float w1 = 100 * std::cos(0.0174533f) + 60 * std::sin(0.0174533f);
    const float h1 = 100 * std::sin(0.0174533f) + 60 * std::cos(0.0174533f);
    const Case cases[] = {
        {"90 clockwise",
         [](ToolContext &c) { return ArrangeCommands::Rotate(c, 90); },
         RectF(120, 80, 60, 100),
         {{180, 80}, {120, 180}}},
        {"90 counter-clockwise",
         [](ToolContext &c) { return ArrangeCommands::Rotate(c, -90); },
         RectF(120, 80, 60, 100),
         {{120, 180}, {180, 80}}},
        {"1 clockwise",
         [](ToolContext &c) { return ArrangeCommands::Rotate(c, 1); },
         RectF(150 - w1 / 2, 130 - h1 / 2, w1, h1),
         {}},
        {"flip horizontal",
         [](ToolContext &c) { return ArrangeCommands::Flip(c, -1, 1); },
         RectF(100, 100, 100, 60),
         {{200, 100}, {100, 160}}},
        {"flip vertical",
         [](ToolContext &c) { return ArrangeCommands::Flip(c, 1, -1); },
         RectF(100, 100, 100, 60),
         {{100, 160}, {200, 100}}},
    };
    for (const Case &c : cases) {
        fresh();
        CRectangle &r = add(0, {100, 100}, {200, 160});
        CLine &l = put(0, line({100, 100}, {200, 160}));
        choose({&r, &l});
        expectStep(
            [&] {
                const bool changed = c.command(context());
                expectBounds(r.GetBounds(), c.box.X, c.box.Y, c.box.Width, c.box.Height, c.label);
                const std::span<const PointF> points = l.GetPoints();
                if (!c.lineEnds.empty())
                    EXPECT_EQ(points.size(), c.lineEnds.size()) << c.label;
                for (size_t i = 0; i < c.lineEnds.size() && i < points.size(); ++i) {
                    EXPECT_NEAR(points[i].X, c.lineEnds[i].X, 0.01f) << c.label << " point " << i;
                    EXPECT_NEAR(points[i].Y, c.lineEnds[i].Y, 0.01f) << c.label << " point " << i;
                }
                return changed;
            },
            true, c.label);
    }
}

// Four quarter turns give the box back; locked objects ignore turns and flips, so turning only
// them is no undo step.
TEST_F(ArrangeFixture, QuarterTurnsComeRoundAndLockedObjectsStay)
{
    CRectangle &r = add(0, {100, 100}, {200, 160});
    choose({&r});
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(ArrangeCommands::Rotate(context(), 90));
    expectBounds(r.GetBounds(), 100, 100, 100, 60, "four quarter turns");
    EXPECT_EQ(doc.history().UndoCount(), 4);
    r.SetLocked(true);
    expectStep([&] { return ArrangeCommands::Rotate(context(), 90); }, false, "locked turn");
    expectStep([&] { return ArrangeCommands::Flip(context(), -1, 1); }, false, "locked flip");
    choose({});
    expectStep([&] { return ArrangeCommands::Rotate(context(), 1); }, false, "nothing selected");
}

// Plain text does not turn: the others do, and the user is told once.
TEST_F(ArrangeFixture, PlainTextRefusesToTurn)
{
    RecordingUi recorder;
    UiScope scope(recorder);
    CText &first = put(0, plainText({20, 20}, {120, 50}));
    CText &second = put(0, plainText({20, 200}, {120, 230}));
    CRectangle &r = add(0, {200, 100}, {300, 160});
    const RectF textBox = first.GetBounds();
    choose({&first, &r, &second});
    expectStep(
        [&] {
            const bool turned = ArrangeCommands::Rotate(context(), 90);
            expectBounds(r.GetBounds(), 220, 80, 60, 100, "the box turned");
            expectBounds(first.GetBounds(), textBox.X, textBox.Y, textBox.Width, textBox.Height, "the text did not");
            return turned;
        },
        true, "text and a box");
    ASSERT_EQ(recorder.messages().size(), 1u);
    EXPECT_EQ(recorder.messages()[0].text, QString::fromLatin1(TextRefusal));
    EXPECT_EQ(recorder.messages()[0].buttons, UiButtons::Ok);

    recorder.clear();
    fresh();
    CText &alone = put(0, plainText({20, 20}, {120, 50}));
    choose({&alone});
    expectStep([&] { return ArrangeCommands::Rotate(context(), -1); }, false, "text alone");
    EXPECT_EQ(recorder.messages().size(), 1u);
}

// Each alignment moves the other selected objects' edge onto the outermost one; objects keep
// their size and their other coordinate.
TEST_F(ArrangeFixture, AlignmentsToTheOutermostEdge)
{
    struct Case {
        Edge edge;
        float at; // where every object's edge ends
        const char *label;
    };
    const Case cases[] = {
        {Edge::Left, 10, "left"},
        {Edge::Right, 120, "right"},
        {Edge::Top, 10, "top"},
        {Edge::Bottom, 130, "bottom"},
    };
    for (const Case &c : cases) {
        fresh();
        // Left edges 10, 40 and 10.
        CRectangle &a = add(0, {10, 10}, {50, 30});
        CRectangle &b = add(0, {40, 60}, {120, 80});
        CRectangle &d = add(0, {10, 110}, {70, 130});
        choose({&a, &b, &d});
        CRectangle *objects[] = {&a, &b, &d};
        const RectF sizes[] = {a.GetBounds(), b.GetBounds(), d.GetBounds()};
        expectStep(
            [&] {
                const bool moved = ArrangeCommands::Align(context(), c.edge);
                for (int i = 0; i < 3; ++i) {
                    const RectF r = objects[i]->GetBounds();
                    const float edge = c.edge == Edge::Left    ? r.X
                                       : c.edge == Edge::Right ? r.GetRight()
                                       : c.edge == Edge::Top   ? r.Y
                                                               : r.GetBottom();
                    EXPECT_FLOAT_EQ(edge, c.at) << c.label << " object " << i;
                    EXPECT_FLOAT_EQ(r.Width, sizes[i].Width) << c.label;
                    EXPECT_FLOAT_EQ(r.Height, sizes[i].Height) << c.label;
                    if (c.edge == Edge::Left || c.edge == Edge::Right)
                        EXPECT_FLOAT_EQ(r.Y, sizes[i].Y) << c.label;
                    else
                        EXPECT_FLOAT_EQ(r.X, sizes[i].X) << c.label;
                }
                return moved;
            },
            true, c.label);
    }
}

// Aligning what is aligned already, or only locked objects, is no undo step; one selected object
// has nothing to align to. A corner handle left current by a resize does not turn the move into a
// stretch.
TEST_F(ArrangeFixture, AlignmentEdgeCases)
{
    CRectangle &a = add(0, {10, 10}, {50, 30});
    CRectangle &b = add(0, {10, 60}, {120, 80});
    CRectangle &d = add(0, {40, 110}, {70, 130});
    choose({&a, &b});
    expectStep([&] { return ArrangeCommands::Align(context(), Edge::Left); }, false, "aligned already");
    choose({&d});
    expectStep([&] { return ArrangeCommands::Align(context(), Edge::Left); }, false, "one object");
    d.SetLocked(true);
    choose({&a, &d});
    expectStep([&] { return ArrangeCommands::Align(context(), Edge::Left); }, false, "locked");
    d.SetLocked(false);
    d.SetHandle(HandleId::BottomRight);
    expectStep(
        [&] {
            const bool moved = ArrangeCommands::Align(context(), Edge::Left);
            expectBounds(d.GetBounds(), 10, 110, 30, 20, "moved, not stretched");
            return moved;
        },
        true, "after a resize");
}

// Group takes the selected objects off their layers into one group on the current layer, which
// becomes the selection; Ungroup puts each member back on top of its own layer, selected, and the
// drawing saves as before.
TEST_F(ArrangeFixture, GroupThenUngroupRestoresTheMembers)
{
    store().lists[1] = std::make_unique<CLinkList>();
    store().currentLayer = 1;
    CRectangle &under = add(3, {20, 20}, {80, 80});
    CRectangle &p = add(3, {40, 40}, {100, 100});
    CRectangle &q = add(5, {150, 40}, {220, 120});
    const QByteArray before = saved();
    choose({&p, &q});
    ASSERT_TRUE(ArrangeCommands::Group(context()));
    ASSERT_EQ(layer(1).size(), 1u);
    auto *group = dynamic_cast<CGroup *>(layer(1)[0]);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->layer(), 1);
    EXPECT_EQ(layer(3), (std::vector<CDrawObject *>{&under}));
    EXPECT_TRUE(layer(5).empty());
    EXPECT_EQ(selected(), (std::vector<CDrawObject *>{group}));
    EXPECT_EQ(doc.selection().ActiveObject, group);
    EXPECT_TRUE(group->IsSelected());
    // Collected from layer 9 down; the group draws them in the reverse of that.
    ASSERT_EQ(group->Members().size(), 2u);
    EXPECT_EQ(group->Members()[0].get(), &p);
    EXPECT_EQ(group->Members()[1].get(), &q);
    EXPECT_TRUE(p.HasFlag(ObjectFlags::Grouped) && !p.IsSelected());
    EXPECT_EQ(p.layer(), 3);
    EXPECT_EQ(q.layer(), 5);
    EXPECT_EQ(doc.history().UndoCount(), 1);

    ASSERT_TRUE(ArrangeCommands::Ungroup(context()));
    EXPECT_TRUE(layer(1).empty());
    EXPECT_EQ(layer(3), (std::vector<CDrawObject *>{&under, &p}));
    EXPECT_EQ(layer(5), (std::vector<CDrawObject *>{&q}));
    EXPECT_EQ(selected(), (std::vector<CDrawObject *>{&q, &p}));
    EXPECT_EQ(doc.selection().ActiveObject, &q);
    for (CDrawObject *member : {static_cast<CDrawObject *>(&p), static_cast<CDrawObject *>(&q)}) {
        EXPECT_TRUE(member->IsSelected());
        EXPECT_FALSE(member->HasFlag(ObjectFlags::Grouped));
    }
    EXPECT_EQ(saved(), before);
    EXPECT_EQ(doc.history().UndoCount(), 2);
}

// Group and Ungroup are each one undo step back to the exact bytes, also when another edit came
// between (a store copy numbers every object by the layer it is on).
TEST_F(ArrangeFixture, GroupAndUngroupUndoExactly)
{
    store().lists[1] = std::make_unique<CLinkList>();
    store().currentLayer = 1;
    CRectangle &a = add(0, {20, 20}, {80, 80});
    CRectangle &b = add(0, {120, 20}, {180, 80});
    choose({&a, &b});
    expectStep([&] { return ArrangeCommands::Group(context()); }, true, "group");
    ASSERT_EQ(selected().size(), 1u);
    expectStep([&] { return ArrangeCommands::Rotate(context(), 90); }, true, "turning the group");
    ASSERT_EQ(selected().size(), 1u);
    expectStep([&] { return ArrangeCommands::Ungroup(context()); }, true, "ungroup");
}

// Group needs two selected objects on the displayed, enabled layers; Ungroup needs a selected
// group. Neither changes anything otherwise.
TEST_F(ArrangeFixture, GroupAndUngroupRefuse)
{
    CRectangle &a = add(0, {20, 20}, {80, 80});
    CRectangle &hidden = add(2, {120, 20}, {180, 80});
    choose({&a});
    expectStep([&] { return ArrangeCommands::Group(context()); }, false, "one object");
    store().displayFlags[2] = 0;
    choose({&a, &hidden});
    expectStep([&] { return ArrangeCommands::Group(context()); }, false, "one of two on a hidden layer");
    EXPECT_EQ(layer(0), (std::vector<CDrawObject *>{&a}));
    EXPECT_EQ(layer(2), (std::vector<CDrawObject *>{&hidden}));
    expectStep([&] { return ArrangeCommands::Ungroup(context()); }, false, "no group");
}

// The enabling of the arrange commands follows the selection and the active object.
TEST_F(ArrangeFixture, CommandStates)
{
    CRectangle &a = add(0, {20, 20}, {80, 80});
    CRectangle &b = add(0, {120, 20}, {180, 80});
    struct State {
        const char *label;
        std::function<void()> set;
        bool target, several, ungroup;
    };
    const State states[] = {
        {"nothing", [&] { choose({}); }, false, false, false},
        {"one active, unselected", [&] { doc.selection().ActiveObject = &a; }, true, false, false},
        {"one selected", [&] { choose({&a}); }, true, false, false},
        {"two selected",
         [&] {
             choose({&a, &b});
         },
         true, true, false},
        {"grouped", [&] { ArrangeCommands::Group(context()); }, true, false, true},
        {"group selected, a box active", [&] { doc.selection().ActiveObject = &a; }, true, false, false},
    };
    for (const State &s : states) {
        s.set();
        EXPECT_EQ(SelectionCommands::HasTarget(doc), s.target) << s.label;
        EXPECT_EQ(ArrangeCommands::CanAlignOrGroup(doc), s.several) << s.label;
        EXPECT_EQ(ArrangeCommands::CanUngroup(doc), s.ungroup) << s.label;
    }
}
