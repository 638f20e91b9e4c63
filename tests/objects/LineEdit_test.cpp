/*
 * Checks editing of placed lines: hit testing within a tolerance, marquee selection, end handles
 * and dragging them, scaling inside a group, rotating and flipping, refusing edits when locked or
 * ghosted, cloning, and changing the length and rotation through the properties dialog. Lines come
 * from the fixture's make, and zoom and pointer state are set through viewState. editProperties
 * swaps the dialog's modal run for a hook that fills in fields and presses OK, then removes the
 * hook again.
 */
#include "LineFixture.h"

#include "objects/AngleLine.h"
#include "objects/CapTable.h"
#include "objects/Line.h"
#include "objects/SpecialAngleLine.h"
#include "objects/SpecialLine.h"
#include "support/Listed.h"
#include "ui/dialogs/ObjectPropertiesDialog.h"

#include <QAbstractButton>
#include <QLineEdit>

using namespace platform;

namespace
{

class LineEditTest : public LineTest
{
};

TEST_F(LineEditTest, HitOnTheLineWithinTheTolerance)
{
    struct Case {
        PointF p;
        bool hit;
    };
    // Pen width 1 widened by the tolerance: about 2 units either side of the line.
    const Case cases[] = {
        {{50, 50}, true}, {{50, 51.5f}, true}, {{0, 50}, true}, {{50, 56}, false}, {{120, 50}, false},
    };
    // Both kinds run the same cases, so the dimension line's brush must not widen its hit area.
    auto plain = make<CLine>({0, 50}, {100, 50});
    // The label colour is a brush, yet the dimension line is picked on its outline only.
    auto dimension = make<CSpecialLine>({0, 50}, {100, 50});
    for (const Case &c : cases) {
        EXPECT_EQ(plain->HitTest(c.p, 0), c.hit) << c.p.X << "," << c.p.Y;
        EXPECT_EQ(dimension->HitTest(c.p, 0), c.hit) << c.p.X << "," << c.p.Y;
    }
    // A hidden line must not be hit even on its centre line.
    plain->SetVisible(false);
    EXPECT_FALSE(plain->HitTest({50, 50}, 0));
    // On the middle of a slanted line, where the widened outline's tolerance only just reaches.
    auto slanted = make<CLine>({0, 0}, {100, 100});
    for (float t : {10.0f, 33.3f, 50.0f, 71.7f})
        EXPECT_EQ(slanted->ObjectAt({t, t}), slanted.get()) << t;
    // Six units off the diagonal is beyond the tolerance.
    EXPECT_EQ(slanted->ObjectAt({50, 56}), nullptr);
}

TEST_F(LineEditTest, MarqueeMeetsTheWidenedPath)
{
    auto line = make<CLine>({0, 0}, {100, 100});
    // This box crosses the diagonal at (40,40) to (60,60).
    EXPECT_TRUE(line->IntersectsRect({40, 40, 20, 20}, 0));
    // Inside the bounding box but away from the diagonal.
    EXPECT_FALSE(line->IntersectsRect({70, 5, 20, 20}, 0));
}

TEST_F(LineEditTest, TwoHandleSquaresCentredOnTheEnds)
{
    // The squares stay 6 by 6 at zoom 2, centred on each end.
    viewState().ZoomFactor = 2.0f;
    auto line = make<CLine>({10, 20}, {110, 70});
    const std::span<const RectF> squares = line->GetHandleRects();
    ASSERT_EQ(squares.size(), 2u);
    EXPECT_EQ(squares[0], RectF(7, 17, 6, 6));
    EXPECT_EQ(squares[1], RectF(107, 67, 6, 6));

    struct Case {
        PointF p;
        bool hit;
        int handle;
        PointF handlePoint;
    };
    // Handle 1 is the start and handle 3 the end. A click two units from the end still hits it. A
    // miss leaves handle 0, whose point reads as the start.
    const Case cases[] = {
        {{10, 20}, true, 1, {10, 20}},
        {{112, 72}, true, 3, {110, 70}},
        {{60, 45}, false, 0, {10, 20}},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(line->HitTestHandle(c.p), c.hit);
        EXPECT_EQ(line->GetCurrentHandle(), c.handle);
        EXPECT_EQ(line->GetHandlePoint(), c.handlePoint);
    }
}

TEST_F(LineEditTest, DimensionLinesHaveNoReshapeMode)
{
    // Dimension lines carry a brush (their label colour), yet a click on them must not turn the
    // points of the widened outline into handles that nothing could move.
    auto line = make<CSpecialLine>({0, 50}, {100, 50});
    line->Select(true);
    EXPECT_FALSE(line->HitTestReshape({50, 50}, true));
    EXPECT_FALSE(line->HasFlag(ObjectFlags::Reshape));
    EXPECT_EQ(line->GetHandleRects().size(), 2u);
    EXPECT_TRUE(line->HitTestHandle({100, 50}));
    EXPECT_EQ(line->GetCurrentHandle(), 3);
}

TEST_F(LineEditTest, DraggingAHandleMovesOnlyThatEnd)
{
    struct Case {
        int handle;
        PointF start, end;
    };
    // Handle 3 moves only the end and handle 1 only the start. Handle 0 moves both, shifting the
    // whole line by (10,0).
    const Case cases[] = {
        {3, {0, 0}, {110, 0}},
        {1, {10, 0}, {100, 0}},
        {0, {10, 0}, {110, 0}},
    };
    for (const Case &c : cases) {
        auto line = make<CAngleLine>({0, 0}, {100, 0});
        line->SetHandle(c.handle);
        line->MoveHandle({10, 0}, nullptr, false);
        EXPECT_EQ(line->GetPoints()[0], c.start) << c.handle;
        EXPECT_EQ(line->GetPoints()[1], c.end) << c.handle;
        // The path follows, widened by the tolerance pen and the pen width.
        EXPECT_NEAR(line->GetBounds().X, c.start.X, 1e-3) << c.handle;
        EXPECT_NEAR(line->GetBounds().Height, 4.0f, 1e-3) << c.handle;
    }
}

TEST_F(LineEditTest, AGroupedLineScalesAboutTheGroupsBox)
{
    auto line = make<CLine>({0, 0}, {100, 100});
    line->SetGrouped(true);
    line->SetHandle(1);
    // The group's box (0, 0, 200, 200); dragging its top-left corner by (20, 20) keeps the
    // bottom-right corner (200, 200) and shrinks everything by a tenth towards it.
    const RectF box(0, 0, 200, 200);
    // Scale is (200 - 20) / 200 = 0.9 about (200,200). The start (0,0) goes to 200 - 200 * 0.9 =
    // 20, and the end (100,100) to 200 - 100 * 0.9 = 110.
    line->MoveHandle({20, 20}, &box, false);
    expectPoint(line->GetPoints()[0], {20, 20}, 0.01f, "start");
    expectPoint(line->GetPoints()[1], {110, 110}, 0.01f, "end");
    EXPECT_EQ(line->GetCurrentHandle(), 1);

    // Past the opposite edge the handle changes like a box corner does.
    line->SetHandle(3);
    // Dragging 300 units left carries the handle past the box's far edge, so the current handle
    // number changes from 3 to 2.
    line->MoveHandle({-300, 0}, &box, false);
    EXPECT_EQ(line->GetCurrentHandle(), 2);
}

TEST_F(LineEditTest, RotateAndFlipTurnTheEndPoints)
{
    struct Case {
        const char *label;
        void (*apply)(CDrawObject &);
        PointF start, end;
        float angle;
    };
    // All three cases turn about the centre of this box, (50,50).
    static const RectF centre(0, 0, 100, 100);
    // Rotating 90 sends (0,0) to (100,0) and (100,0) to (100,100). Flips mirror x or y as 100
    // minus the value, and only rotation changes the angle.
    const Case cases[] = {
        {"rotate 90", [](CDrawObject &o) { o.Rotate(90, &centre); }, {100, 0}, {100, 100}, 90.0f},
        {"flip horizontally", [](CDrawObject &o) { o.Flip(-1, 1, &centre); }, {100, 0}, {0, 0}, 0.0f},
        {"flip vertically", [](CDrawObject &o) { o.Flip(1, -1, &centre); }, {0, 100}, {100, 100}, 0.0f},
    };
    for (const Case &c : cases) {
        auto line = make<CSpecialLine>({0, 0}, {100, 0});
        c.apply(*line);
        expectPoint(line->GetPoints()[0], c.start, 1e-3f, c.label);
        expectPoint(line->GetPoints()[1], c.end, 1e-3f, c.label);
        EXPECT_NEAR(line->GetAngle(), c.angle, 1e-4) << c.label;
        // A hit on the new midpoint shows the path was rebuilt from the moved ends.
        EXPECT_TRUE(line->HitTest(PointF((c.start.X + c.end.X) / 2, (c.start.Y + c.end.Y) / 2), 0)) << c.label;
    }
}

TEST_F(LineEditTest, LockedAndGhostLinesKeepTheirGeometry)
{
    // A ghost and a locked line must both ignore handle drags, rotation and flips.
    for (bool ghost : {false, true}) {
        auto line = make<CLine>({0, 0}, {100, 0});
        if (ghost)
            line->SetPlaced(false);
        else
            line->SetLocked(true);
        line->SetHandle(3);
        line->MoveHandle({10, 10}, nullptr, false);
        line->Rotate(45, nullptr);
        line->Flip(-1, 1, nullptr);
        EXPECT_EQ(line->GetPoints()[0], PointF(0, 0)) << ghost;
        EXPECT_EQ(line->GetPoints()[1], PointF(100, 0)) << ghost;
        EXPECT_EQ(line->GetAngle(), 0.0f) << ghost;
    }
}

TEST_F(LineEditTest, DraggingAnEndRemakesTheReadoutsOfPlainLines)
{
    // The pointer counts as held down, as during a real drag.
    viewState().PointerPressed = true;
    auto plain = make<CLine>({0, 0}, {100, 0});
    auto dimension = make<CSpecialLine>({0, 0}, {100, 0});
    for (CDrawObject *line : {static_cast<CDrawObject *>(plain.get()), static_cast<CDrawObject *>(dimension.get())}) {
        line->Select(true);
        line->SetHandle(3);
        // The end goes from (100,0) to (0,100): length 100, straight down, which reads as 90
        // degrees.
        line->MoveHandle({-100, 100}, nullptr, false);
    }
    EXPECT_EQ(plain->GetWidthText(), QStringLiteral("100 pix"));
    EXPECT_EQ(plain->GetHeightText(), QStringLiteral(", 90 deg"));
    // The dimension kind gets no angle text, even after a drag.
    EXPECT_TRUE(dimension->GetHeightText().isEmpty());
}

TEST_F(LineEditTest, CloneCopiesEndsCapsStateAndBounds)
{
    const Pen pen(0xFF112233, 3.0f);
    const Font font(QStringLiteral("Arial"), 18.0f, FontStyleBold);
    // Each setting below changes the source, so the copy must carry it: the font, the finished
    // path, the caps, the rotation, the lock and the selection.
    CSpecialAngleLine line(&pen, nullptr, &font);
    line.AddPoint({5, 6});
    line.TrackPoint({50, 60});
    ASSERT_TRUE(line.FinishCreate(true));
    line.SetLineCaps(CapTable::Arrow, CapTable::Circle);
    line.Rotate(30, nullptr);
    line.SetLocked(true);
    line.Select(true);

    std::unique_ptr<CDrawObject> copy = line.Clone();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetType(), 7);
    EXPECT_EQ(Listed(copy->GetPoints()), Listed(line.GetPoints()));
    EXPECT_EQ(copy->GetPointCount(), 2);
    EXPECT_EQ(Listed(copy->GetPath().Points()), Listed(line.GetPath().Points()));
    EXPECT_EQ(Listed(copy->GetPath().Types()), Listed(line.GetPath().Types()));
    EXPECT_EQ(copy->GetAngle(), line.GetAngle());
    EXPECT_EQ(copy->GetStartCap(), CapTable::Arrow);
    EXPECT_EQ(copy->GetEndCap(), CapTable::Circle);
    // The pen's custom end cap must exist on the copy, not only the cap code.
    EXPECT_NE(copy->GetPen()->GetCustomEndCap(), nullptr);
    EXPECT_EQ(copy->flags(), line.flags());
    ASSERT_NE(copy->GetFont(), nullptr);
    EXPECT_EQ(*copy->GetFont(), font);
    EXPECT_EQ(copy->GetBounds(), line.GetBounds());
    // A marquee around the origin must not catch the copy.
    EXPECT_FALSE(copy->IntersectsRect(RectF(-5, -5, 10, 10), 0));
}

// Opens the properties dialog of the line through its own ShowProperties, checks what it shows,
// then types the length and rotation (when given) after "Change Dimensions" and presses OK.
void editProperties(CDrawObject &line, const QString &shownLength, const QString &shownAngle, const QString &length,
                    const QString &rotation = QString())
{
    // The hook runs in place of the modal dialog. It checks the shown values, fills in the fields,
    // presses OK and returns the dialog's result.
    CObjectPropertiesDialog::setRunHook([&](CObjectPropertiesDialog &d) {
        EXPECT_EQ(d.findChild<QLineEdit *>(QStringLiteral("1080"))->text(), shownLength);
        EXPECT_EQ(d.findChild<QLineEdit *>(QStringLiteral("1079"))->text(), shownAngle);
        d.findChild<QAbstractButton *>(QStringLiteral("5476"))->click();
        d.findChild<QLineEdit *>(QStringLiteral("1080"))->setText(length);
        if (!rotation.isEmpty())
            d.findChild<QLineEdit *>(QStringLiteral("1065"))->setText(rotation);
        d.findChild<QAbstractButton *>(QStringLiteral("1"))->click();
        return d.result();
    });
    line.ShowProperties();
    // An empty hook is set again so later dialogs run normally.
    CObjectPropertiesDialog::setRunHook({});
}

TEST_F(LineEditTest, PropertiesLengthKeepsTheDirection)
{
    UnitSetting = 3; // inches
    struct Case {
        const char *label;
        PointF a, b;
        const char *length, *angle;
        PointF end;
    };
    const Case cases[] = {
        {"left to right", {100, 100}, {196, 100}, "1.00\"", "0 deg", {1060, 100}},
        // Drawn right to left, the end stays on the left of the start.
        {"right to left", {1100, 100}, {1004, 100}, "1.00\"", "0 deg", {140, 100}},
        {"diagonal", {0, 0}, {57.6f, 76.8f}, "1.00\"", "53 deg", {576, 768}},
    };
    for (const Case &c : cases) {
        auto line = make<CAngleLine>(c.a, c.b);
        editProperties(*line, QString::fromUtf8(c.length), QString::fromUtf8(c.angle), QStringLiteral("10"));
        expectPoint(line->GetPoints()[0], c.a, 0.01f, c.label);
        expectPoint(line->GetPoints()[1], c.end, 0.05f, c.label);
        EXPECT_NEAR(line->Length(), 960.0f, 0.05f) << c.label;
    }
}

TEST_F(LineEditTest, PropertiesRotationTurnsTheLineAndScaleDividesTheLength)
{
    UnitSetting = 3;
    // With scale 4, the 24-unit line shows as 1.00 inch. Typing 40 gives 40 / 4 = 10 inches, so
    // 960 units.
    ScaleSetting = 4;
    auto line = make<CSpecialLine>({0, 0}, {24, 0});
    editProperties(*line, QStringLiteral("1.00\""), QStringLiteral("0 deg"), QStringLiteral("40"),
                   QStringLiteral("90"));
    EXPECT_NEAR(line->Length(), 960.0f, 0.05f);
    EXPECT_NEAR(line->GetAngle(), 90.0f, 1e-4);
    EXPECT_NEAR(line->Direction(), 90.0f, 1e-3);
}

TEST_F(LineEditTest, PropertiesOfALockedLineChangeOnlyTheName)
{
    UnitSetting = 3;
    auto line = make<CLine>({0, 0}, {96, 0});
    line->SetLocked(true);
    // The name is set along with a new length, but only the name may take effect on a locked line.
    CObjectPropertiesDialog::setRunHook([](CObjectPropertiesDialog &d) {
        d.findChild<QLineEdit *>(QStringLiteral("1068"))->setText(QStringLiteral("north wall"));
        d.findChild<QAbstractButton *>(QStringLiteral("5476"))->click();
        d.findChild<QLineEdit *>(QStringLiteral("1080"))->setText(QStringLiteral("10"));
        d.findChild<QAbstractButton *>(QStringLiteral("1"))->click();
        return d.result();
    });
    line->ShowProperties();
    CObjectPropertiesDialog::setRunHook({});
    EXPECT_EQ(line->GetName(), QStringLiteral("north wall"));
    EXPECT_EQ(line->GetPoints()[1], PointF(96, 0));
}

} // namespace
