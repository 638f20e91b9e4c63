#include "ToolFixture.h"

#include "core/Settings.h"
#include "objects/AbstractLine.h"
#include "objects/ObjectPrompts.h"
#include "objects/Polygon.h"
#include "tools/PolygonTool.h"
#include "tools/ToolCode.h"

#include <QApplication>
#include <QImage>
#include <QPaintEvent>
#include <QTemporaryDir>

#include <cmath>

using platform::PointF;
using platform::RectF;

namespace
{
// Answers the shapes' questions as a user accepting sensible values would.
class AcceptingPrompts : public ObjectPrompts
{
public:
    QString picture;
    bool AskArcSweep(float &sweep) override
    {
        sweep = 90;
        return true;
    }
    bool AskPolygonSides(int &sides) override
    {
        sides = 6;
        return true;
    }
    bool EditProperties(ObjectPropertiesForm &) override { return false; }
    QString ChoosePictureFile() override { return picture; }
};

void expectPoint(PointF actual, PointF expected, const char *label)
{
    EXPECT_NEAR(actual.X, expected.X, 0.01f) << label;
    EXPECT_NEAR(actual.Y, expected.Y, 0.01f) << label;
}
} // namespace

// Every creating tool draws its kind with a drag, as one undo step that Undo takes back to the
// bytes of the drawing before it.
TEST_F(ToolFixture, EveryCreatingToolDrawsItsKindAsOneUndoStep)
{
    QTemporaryDir dir;
    AcceptingPrompts prompts;
    prompts.picture = dir.filePath(QStringLiteral("tile.png"));
    QImage tile(8, 8, QImage::Format_ARGB32);
    tile.fill(0xFF3366AA);
    ASSERT_TRUE(tile.save(prompts.picture));
    ObjectPromptsScope scope(prompts);

    using namespace ToolCode;
    for (int code : {Line, AngleLine, Freehand, Rectangle, RoundRectangle, Ellipse, Arc, ArcTangent, ArcPie,
                     RegularPolygon, HollowLine, LibraryImage, Wall, HollowWall}) {
        const QByteArray before = saved();
        const int steps = doc.history().UndoCount();
        tools.SelectTool(code);
        drag({100, 100}, {220, 190});
        const std::vector<CDrawObject *> drawn = objects();
        ASSERT_EQ(drawn.size(), 1u) << code;
        EXPECT_EQ(drawn[0]->GetType(), code);
        EXPECT_TRUE(drawn[0]->IsComplete()) << code;
        EXPECT_EQ(doc.history().UndoCount(), steps + 1) << code;
        EXPECT_FALSE(doc.history().InEdit()) << code;
        ASSERT_TRUE(doc.history().Undo()) << code;
        EXPECT_EQ(saved(), before) << code;
        EXPECT_TRUE(objects().empty()) << code;
    }
}

// With Shift the box tools make squares whose side is the mean of the two drag distances, in the
// quadrant of the drag; the line tools keep to horizontal, vertical or an exact diagonal, a slope
// below 1/4 counting as level. The angle line keeps to them without Shift.
TEST_F(ToolFixture, ShiftConstrainsToSquaresAndToAxesAndDiagonals)
{
    struct Case {
        const char *label;
        int tool;
        QPoint to;
        bool shift;
        PointF end; // the far corner of the box, or the line's end
    };
    const Case cases[] = {
        {"square down right", ToolCode::Rectangle, {160, 130}, true, {145, 145}},
        {"square down left", ToolCode::Rectangle, {40, 130}, true, {55, 145}},
        {"square up left", ToolCode::Ellipse, {70, 20}, true, {45, 45}},
        {"no Shift, no square", ToolCode::Rectangle, {160, 130}, false, {160, 130}},
        {"slope below 1/4: level", ToolCode::Line, {200, 124}, true, {200, 100}},
        {"slope above 4: upright", ToolCode::Line, {124, 200}, true, {100, 200}},
        {"in between: diagonal", ToolCode::Line, {200, 170}, true, {185, 185}},
        {"diagonal up left", ToolCode::Line, {30, 50}, true, {40, 40}},
        {"no Shift, free", ToolCode::Line, {200, 124}, false, {200, 124}},
        {"angle line without Shift", ToolCode::AngleLine, {200, 124}, false, {200, 100}},
    };
    for (const Case &c : cases) {
        tools.SelectTool(c.tool);
        drag({100, 100}, c.to, c.shift ? Qt::ShiftModifier : Qt::NoModifier);
        ASSERT_EQ(objects().size(), 1u) << c.label;
        CDrawObject *drawn = objects()[0];
        if (auto *line = dynamic_cast<CAbstractLine *>(drawn)) {
            expectPoint(line->Start(), {100, 100}, c.label);
            expectPoint(line->End(), c.end, c.label);
        } else {
            const RectF box = drawn->GetBounds();
            EXPECT_NEAR(box.X, std::min(100.0f, c.end.X), 0.01f) << c.label;
            EXPECT_NEAR(box.Y, std::min(100.0f, c.end.Y), 0.01f) << c.label;
            EXPECT_NEAR(box.Width, std::fabs(c.end.X - 100), 0.01f) << c.label;
            EXPECT_NEAR(box.Height, std::fabs(c.end.Y - 100), 0.01f) << c.label;
        }
        doc.history().Undo();
    }
}

// A press and release without a move leaves nothing: no object and no undo step, also right after
// a shape was drawn.
TEST_F(ToolFixture, AClickWithoutAMoveLeavesNothing)
{
    tools.SelectTool(ToolCode::Line);
    click({100, 100});
    EXPECT_TRUE(objects().empty());
    EXPECT_EQ(doc.history().UndoCount(), 0);
    drag({100, 100}, {200, 100});
    ASSERT_EQ(objects().size(), 1u);
    click({50, 50});
    EXPECT_EQ(objects().size(), 1u);
    EXPECT_EQ(doc.history().UndoCount(), 1);
    EXPECT_FALSE(doc.history().InEdit());
}

// Under the click-twice method the first click starts the line, the line follows the mouse with
// the button up, and the second press finishes it.
TEST_F(ToolFixture, ClickTwiceDrawsWithTheButtonUp)
{
    settings().DrawingMethod = 1;
    tools.SelectTool(ToolCode::Line);
    click({100, 100});
    EXPECT_TRUE(objects().empty());
    ASSERT_TRUE(gesture().Creating);
    moveFree({180, 140});
    EXPECT_TRUE(gesture().TrackMoved);
    expectPoint(static_cast<CAbstractLine *>(gesture().Creating.get())->End(), {180, 140}, "rubber band");
    press({200, 150});
    ASSERT_EQ(objects().size(), 1u);
    expectPoint(static_cast<CAbstractLine *>(objects()[0])->End(), {200, 150}, "finished");
    release({200, 150});
    EXPECT_EQ(objects().size(), 1u);
    EXPECT_EQ(doc.history().UndoCount(), 1);
    EXPECT_FALSE(gesture().ButtonDown);
}

namespace
{
// Counts what the polygon tool asks of its shape.
class CountingPolygon : public CPolygon
{
public:
    CountingPolygon(int *points, int *vertices) : m_points(points), m_vertices(vertices) {}
    void AddPoint(PointF p) override
    {
        ++*m_points;
        CPolygon::AddPoint(p);
    }
    void AddVertex(PointF p) override
    {
        ++*m_vertices;
        CPolygon::AddVertex(p);
    }

private:
    int *m_points;
    int *m_vertices;
};
} // namespace

// Three clicks and a right click: one AddPoint at the first press, one AddVertex per left
// release, none for the right click, which finishes the polygon onto the current layer as one
// undo step.
TEST_F(ToolFixture, APolygonCollectsAVertexPerClickAndEndsWithTheRightButton)
{
    int points = 0, vertices = 0;
    tools.SetTool(ToolCode::Polygon,
                  std::make_unique<CPolygonTool>(ToolCode::Polygon, [&](DrawingAttributes &a, float) {
                      auto polygon = std::make_unique<CountingPolygon>(&points, &vertices);
                      polygon->SetPen(&a.CurrentPen);
                      return polygon;
                  }));
    const QByteArray before = saved();
    tools.SelectTool(ToolCode::Polygon);
    for (QPoint corner : {QPoint(100, 100), QPoint(200, 100), QPoint(150, 180)}) {
        click(corner);
        EXPECT_TRUE(doc.history().InEdit()) << "one bracket for the whole polygon";
    }
    EXPECT_TRUE(objects().empty());
    rightRelease({150, 180});
    EXPECT_EQ(points, 1);
    EXPECT_EQ(vertices, 3);
    ASSERT_EQ(objects().size(), 1u);
    EXPECT_EQ(objects()[0]->GetType(), ToolCode::Polygon);
    EXPECT_FALSE(gesture().MultiPointInProgress);
    EXPECT_EQ(doc.history().UndoCount(), 1);
    EXPECT_FALSE(doc.history().InEdit());
    doc.history().Undo();
    EXPECT_EQ(saved(), before);
}

// Choosing another tool after two clicks drops the unfinished polygon; back at the polygon tool
// the next click starts a new one.
TEST_F(ToolFixture, SwitchingToolsDropsAnUnfinishedPolygon)
{
    tools.SelectTool(ToolCode::Polygon);
    click({100, 100});
    click({200, 100});
    const CDrawObject *first = gesture().Creating.get();
    ASSERT_TRUE(first);
    tools.SelectTool(ToolCode::Rectangle);
    EXPECT_FALSE(gesture().Creating);
    EXPECT_FALSE(gesture().MultiPointInProgress);
    EXPECT_FALSE(doc.history().InEdit());
    EXPECT_EQ(doc.history().UndoCount(), 0);
    tools.SelectTool(ToolCode::Polygon);
    click({50, 50});
    EXPECT_TRUE(gesture().MultiPointInProgress);
    ASSERT_TRUE(gesture().Creating);
    EXPECT_EQ(gesture().Creating->GetPointCount(), 2) << "a fresh polygon: its first point and a vertex";
    EXPECT_TRUE(objects().empty());
}

// A right release while a rectangle is dragged finishes it as a square and leaves it selected.
TEST_F(ToolFixture, TheRightButtonFinishesASquareAndSelectsIt)
{
    tools.SelectTool(ToolCode::Rectangle);
    press({100, 100});
    moveHeld({130, 115});
    moveHeld({160, 130});
    rightRelease({160, 130}, Qt::NoModifier, Qt::LeftButton);
    release({160, 130});
    ASSERT_EQ(objects().size(), 1u);
    CDrawObject *square = objects()[0];
    EXPECT_NEAR(square->GetBounds().Width, 45, 0.01f);
    EXPECT_NEAR(square->GetBounds().Height, 45, 0.01f);
    EXPECT_TRUE(square->IsSelected());
    ASSERT_EQ(doc.selection().SelectionList.size(), 1u);
    EXPECT_EQ(doc.selection().SelectionList[0], square);
    EXPECT_EQ(doc.history().UndoCount(), 1);
}

// The measuring tape shows while the button is held and leaves neither an object nor an undo
// step; a shape that FinishCreate refuses leaves no undo step either.
TEST_F(ToolFixture, GesturesThatLeaveNothingLeaveNoUndoStep)
{
    tools.SelectTool(ToolCode::Scale);
    press({100, 100});
    moveHeld({200, 150});
    ASSERT_TRUE(gesture().Creating);
    release({200, 150});
    EXPECT_FALSE(gesture().Creating);

    // A regular polygon whose sides question is cancelled is refused.
    tools.SelectTool(ToolCode::RegularPolygon);
    drag({100, 100}, {200, 180});

    EXPECT_TRUE(objects().empty());
    EXPECT_EQ(doc.history().UndoCount(), 0);
    EXPECT_FALSE(doc.history().InEdit());
}

// While a shape is dragged, each move repaints only around the shape, not the window.
TEST_F(ToolFixture, ARubberBandRepaintsOnlyItsArea)
{
    struct PaintWatch : QObject {
        QRect painted;
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Paint)
                painted |= static_cast<QPaintEvent *>(event)->rect();
            return false;
        }
    } watch;
    tools.SelectTool(ToolCode::Rectangle);
    press({100, 100});
    moveHeld({120, 110});
    QApplication::processEvents();
    view->viewport()->installEventFilter(&watch);
    moveHeld({130, 120});
    QApplication::processEvents();
    view->viewport()->removeEventFilter(&watch);
    release({130, 120});
    ASSERT_FALSE(watch.painted.isEmpty());
    EXPECT_TRUE(QRect(80, 80, 90, 90).contains(watch.painted))
        << watch.painted.x() << "," << watch.painted.y() << " " << watch.painted.width() << "x"
        << watch.painted.height();
}
