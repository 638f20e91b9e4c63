#include "FakeClipboard.h"
#include "PointerFixture.h"

#include "core/RecordingUi.h"
#include "core/UiScope.h"
#include "objects/Ellipse.h"
#include "objects/HandleId.h"
#include "objects/ImageLib.h"
#include "objects/ObjectFlags.h"
#include "platform/Graphics.h"
#include "tools/ClipboardCommands.h"
#include "tools/ClipboardPort.h"
#include "tools/SelectionCommands.h"

#include <functional>

using platform::PointF;
using platform::RectF;
using Kind = ClipboardPort::Incoming::Kind;

namespace
{
constexpr const char *Opening = "Error Opening Clipboard";
constexpr const char *Emptying = "Error Emptying Clipboard";
constexpr const char *Closing = "Error Closing Clipboard";

ClipboardPort::Incoming offered(Kind kind, QImage picture = {}, QString text = {})
{
    ClipboardPort::Incoming incoming;
    incoming.kind = kind;
    incoming.picture = std::move(picture);
    incoming.text = std::move(text);
    return incoming;
}

QImage solid(int w, int h, QRgb color)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(color);
    return image;
}
} // namespace

class ClipboardFixture : public PointerFixture
{
protected:
    void copy() { ClipboardCommands::Copy(context(), clipboard); }
    bool cut() { return ClipboardCommands::Cut(context(), clipboard); }
    bool paste() { return ClipboardCommands::Paste(context(), clipboard); }
    std::vector<std::unique_ptr<CDrawObject>> &buffer() { return gesture().PasteBuffer; }
    std::vector<QString> shownTexts() const
    {
        std::vector<QString> texts;
        for (const RecordedMessage &m : recorder.messages())
            texts.push_back(m.text);
        return texts;
    }

    FakeClipboard clipboard;
    RecordingUi recorder;
    UiScope scope{recorder};
};

// The picture spans the whole units the bounds reach: floor of the least left and top, ceiling
// of the greatest right and bottom, one pixel more each way than their difference.
TEST(ClipboardBounds, WholeUnitsTheSelectionReaches)
{
    struct Case {
        const char *label;
        std::vector<RectF> bounds;
        QRect expected;
    };
    const Case cases[] = {
        {"nothing: the single point at the origin", {}, QRect(0, 0, 1, 1)},
        {"the example of 10.5, 20.2, 30 by 40", {RectF(10.5f, 20.2f, 30, 40)}, QRect(10, 20, 32, 42)},
        {"whole numbers still gain a pixel", {RectF(10, 20, 30, 40)}, QRect(10, 20, 31, 41)},
        {"the union of several, the first not outermost",
         {RectF(50, 50, 10, 10), RectF(20.5f, 70, 5, 5.5f), RectF(55, 30.9f, 20.1f, 1)},
         QRect(QPoint(20, 30), QPoint(76, 76))},
        {"negative coordinates round outwards", {RectF(-0.5f, -3.2f, 1, 1)}, QRect(QPoint(-1, -4), QPoint(1, -2))},
    };
    for (const Case &c : cases) {
        std::vector<std::unique_ptr<CDrawObject>> owned;
        std::vector<CDrawObject *> objects;
        for (const RectF &b : c.bounds) {
            owned.push_back(outlinedBox({b.X, b.Y}, {b.GetRight(), b.GetBottom()}));
            objects.push_back(owned.back().get());
        }
        EXPECT_EQ(ClipboardCommands::SelectionBounds(objects), c.expected) << c.label;
    }
}

// Copy then Paste three times: the copies lie 10, 20 and 30 units on, and after each Paste only
// that Paste's copies are selected, each in the selection list and marked.
TEST_F(ClipboardFixture, EachPasteLandsTenUnitsFurther)
{
    CRectangle &a = add(0, {20, 30}, {60, 50});
    CRectangle &b = add(0, {100, 40}, {140, 90});
    choose({&b, &a});
    copy();
    ASSERT_EQ(buffer().size(), 2u);
    EXPECT_EQ(doc.history().UndoCount(), 0) << "Copy changes nothing";
    for (int n = 1; n <= 3; ++n) {
        ASSERT_TRUE(paste());
        const std::vector<CDrawObject *> all = objects();
        ASSERT_EQ(all.size(), size_t(2 + 2 * n));
        CDrawObject *first = all[all.size() - 2];
        CDrawObject *second = all[all.size() - 1];
        EXPECT_NEAR(first->GetBounds().X, a.GetBounds().X + 10 * n, 0.01f) << n;
        EXPECT_NEAR(first->GetBounds().Y, a.GetBounds().Y + 10 * n, 0.01f) << n;
        EXPECT_NEAR(second->GetBounds().X, b.GetBounds().X + 10 * n, 0.01f) << "drawing order, not selection order";
        EXPECT_NEAR(second->GetBounds().Width, b.GetBounds().Width, 0.01f) << n;
        EXPECT_EQ(selected(), (std::vector<CDrawObject *>{first, second})) << n;
        for (CDrawObject *object : all)
            EXPECT_EQ(object->IsSelected(), object == first || object == second) << n;
    }
    EXPECT_EQ(doc.history().UndoCount(), 3);
}

// Cut takes the objects themselves out of the drawing; the first Paste puts copies 10 units on.
TEST_F(ClipboardFixture, CutThenPaste)
{
    CRectangle &keep = add(0, {200, 200}, {220, 220});
    CRectangle &gone = add(0, {20, 30}, {60, 50});
    const RectF was = gone.GetBounds();
    choose({&gone});
    ASSERT_TRUE(cut());
    EXPECT_EQ(objects(), (std::vector<CDrawObject *>{&keep}));
    ASSERT_EQ(buffer().size(), 1u);
    EXPECT_EQ(buffer()[0].get(), &gone) << "the object itself, not a copy";
    EXPECT_TRUE(selected().empty());
    EXPECT_EQ(doc.selection().ActiveObject, nullptr);
    ASSERT_EQ(clipboard.pictures.size(), 1u);
    EXPECT_EQ(clipboard.pictures[0].size(), QSize(41, 21));
    ASSERT_TRUE(paste());
    ASSERT_EQ(objects().size(), 2u);
    EXPECT_NEAR(objects()[1]->GetBounds().X, was.X + 10, 0.01f);
    EXPECT_NEAR(objects()[1]->GetBounds().Y, was.Y + 10, 0.01f);
}

// Copies from layers 2 and 5 all land on the current layer 7, those of 2 below those of 5;
// objects of hidden or disabled layers stay behind even when marked selected.
TEST_F(ClipboardFixture, PastedCopiesJoinTheCurrentLayerInDrawingOrder)
{
    for (int slot : {2, 5, 6, 7, 8})
        store().lists[slot] = std::make_unique<CLinkList>();
    CRectangle &upper = add(5, {10, 10}, {20, 20});
    CRectangle &lower = add(2, {30, 30}, {50, 50});
    CRectangle &hidden = add(6, {60, 60}, {70, 70});
    CRectangle &disabled = add(8, {80, 80}, {90, 90});
    store().displayFlags[6] = 0;
    store().enabledFlags[8] = 0;
    choose({&upper, &lower, &hidden, &disabled});
    copy();
    store().currentLayer = 7;
    ASSERT_TRUE(paste());
    const std::vector<CDrawObject *> pasted = layer(7);
    ASSERT_EQ(pasted.size(), 2u);
    EXPECT_NEAR(pasted[0]->GetBounds().X, 40, 0.01f) << "layer 2's copy first";
    EXPECT_NEAR(pasted[1]->GetBounds().X, 20, 0.01f);
    for (CDrawObject *object : pasted)
        EXPECT_EQ(object->layer(), 7);
    EXPECT_EQ(layer(2).size(), 1u);
    EXPECT_EQ(layer(5).size(), 1u);
}

// A copy taken right after a corner drag moves at Paste rather than being stretched; a locked
// copy ignores the move and lands on its original at every Paste.
TEST_F(ClipboardFixture, PasteMovesWholeObjectsAndLockedOnesStay)
{
    // An ellipse's copies keep the handle that is current.
    const platform::Pen pen(0xFF000000, 1);
    auto ellipse = std::make_unique<CEllipse>(&pen, nullptr);
    ellipse->AddPoint({20, 20});
    ellipse->TrackPoint({60, 40});
    ASSERT_TRUE(ellipse->FinishCreate(true));
    CEllipse &resized = put(0, std::move(ellipse));
    CRectangle &locked = add(0, {100, 100}, {120, 130});
    resized.SetHandle(HandleId::BottomRight);
    locked.SetLocked(true);
    choose({&resized, &locked});
    copy();
    paste();
    paste();
    const std::vector<CDrawObject *> all = objects();
    ASSERT_EQ(all.size(), 6u);
    EXPECT_NEAR(all[4]->GetBounds().X, 40, 0.01f);
    EXPECT_NEAR(all[4]->GetBounds().Width, resized.GetBounds().Width, 0.01f) << "moved, not stretched";
    EXPECT_EQ(all[4]->GetCurrentHandle(), HandleId::None);
    EXPECT_NEAR(all[5]->GetBounds().X, 100, 0.01f);
    EXPECT_NEAR(all[5]->GetBounds().Y, 100, 0.01f);
    EXPECT_TRUE(all[5]->IsLocked());
}

// Copy arms the stamp when the stamp is the current tool; Cut never does, nor Copy under another
// tool. Armed, one click places the copied objects.
TEST_F(ClipboardFixture, CopyArmsTheCurrentStamp)
{
    struct Case {
        const char *label;
        int tool;
        bool useCut;
        bool armed;
    };
    const Case cases[] = {
        {"Copy with the stamp", ToolCode::Stamp, false, true},
        {"Cut with the stamp", ToolCode::Stamp, true, false},
        {"Copy with the pointer", ToolCode::Pointer, false, false},
    };
    for (const Case &c : cases) {
        tools.SelectTool(c.tool);
        CRectangle &box = add(0, {20, 20}, {40, 40});
        choose({&box});
        if (c.useCut)
            cut();
        else
            copy();
        EXPECT_EQ(gesture().StampArmed, c.armed) << c.label;
        EXPECT_EQ(buffer().size(), 1u) << c.label;
    }
    tools.SelectTool(ToolCode::Stamp);
    choose({objects().front()});
    copy();
    const size_t before = objects().size();
    click({200, 150});
    EXPECT_EQ(objects().size(), before + 1);
}

// What another program left is pasted only while the buffer is empty: a picture before text, as
// an image object of the picture's size at (40, 40); text left-aligned in the box from (40, 40)
// to (240, 240). Neither is selected; each becomes the active object. Nothing usable, nothing
// pasted and no undo step.
TEST_F(ClipboardFixture, ForeignContentOnlyWhileTheBufferIsEmpty)
{
    struct Case {
        const char *label;
        bool buffered;
        ClipboardPort::Incoming offer;
        int type;        // of the object pasted; 0 for none
        RectF bounds;    // of a pasted picture or text box
    };
    const Case cases[] = {
        {"the buffer wins over a picture", true, offered(Kind::Picture, solid(30, 20, 0xFFFF0000)), 9, {}},
        {"a picture", false, offered(Kind::Picture, solid(30, 20, 0xFFFF0000)), 22, RectF(40, 40, 30, 20)},
        {"a single pixel", false, offered(Kind::Picture, solid(1, 1, 0xFFFFFFFF)), 22, RectF(40, 40, 1, 1)},
        {"text", false, offered(Kind::Text, {}, QStringLiteral("Kitchen, 4.2 by 3.1 metres, north-facing")), 2,
         RectF(40, 40, 200, 200)},
        {"an announced picture that never came", false, offered(Kind::Picture), 0, {}},
        {"empty text", false, offered(Kind::Text, {}, QString()), 0, {}},
        {"nothing at all", false, offered(Kind::Nothing), 0, {}},
    };
    drawingAttributes().TextAlignment = 2;
    for (const Case &c : cases) {
        auto layers = std::make_unique<CLayers>();
        layers->lists[0] = std::make_unique<CLinkList>();
        doc.SetStore(std::move(layers));
        ClipboardCommands::ClearBuffer(gesture());
        if (c.buffered) {
            CRectangle &box = add(0, {20, 20}, {40, 40});
            choose({&box});
            copy();
        }
        clipboard.offer = c.offer;
        clipboard.takes = 0;
        const int steps = doc.history().UndoCount();
        const size_t count = objects().size();
        EXPECT_EQ(paste(), c.type != 0) << c.label;
        EXPECT_EQ(clipboard.takes, c.buffered ? 0 : 1) << c.label;
        if (c.type == 0) {
            EXPECT_EQ(objects().size(), count) << c.label;
            EXPECT_EQ(doc.history().UndoCount(), steps) << c.label;
            continue;
        }
        EXPECT_EQ(doc.history().UndoCount(), steps + 1) << c.label;
        CDrawObject *pasted = objects().back();
        EXPECT_EQ(pasted->GetType(), c.type) << c.label;
        if (c.buffered)
            continue;
        EXPECT_EQ(doc.selection().ActiveObject, pasted) << c.label;
        EXPECT_FALSE(pasted->IsSelected()) << c.label;
        EXPECT_TRUE(selected().empty()) << c.label;
        EXPECT_TRUE(pasted->IsComplete()) << c.label;
        EXPECT_NEAR(pasted->GetBounds().X, c.bounds.X, 0.01f) << c.label;
        EXPECT_NEAR(pasted->GetBounds().Y, c.bounds.Y, 0.01f) << c.label;
        EXPECT_NEAR(pasted->GetBounds().Width, c.bounds.Width, 0.01f) << c.label;
        EXPECT_NEAR(pasted->GetBounds().Height, c.bounds.Height, 0.01f) << c.label;
        if (c.type == 2)
            EXPECT_EQ(pasted->GetTextAlignment(), 0) << "left-aligned whatever the current alignment";
        if (c.type == 22)
            EXPECT_EQ(static_cast<CImageLib *>(pasted)->GetImage()->GetWidth(), c.offer.picture.width());
    }
}

// Copy with nothing selected but a shape just drawn (the active object): the buffer ends empty
// and the clipboard receives one white pixel.
TEST_F(ClipboardFixture, CopyOfTheActiveObjectAloneGivesOneWhitePixel)
{
    tools.SelectTool(ToolCode::Rectangle);
    drag({20, 20}, {80, 60});
    ASSERT_NE(doc.selection().ActiveObject, nullptr);
    ASSERT_TRUE(selected().empty());
    copy();
    EXPECT_TRUE(buffer().empty());
    ASSERT_EQ(clipboard.pictures.size(), 1u);
    EXPECT_EQ(clipboard.pictures[0].size(), QSize(1, 1));
    EXPECT_EQ(clipboard.pictures[0].pixel(0, 0), 0xFFFFFFFFu);
}

// The picture shows the objects 1:1 without their selection marks: the selection's top-left
// unit on pixel (0, 0), white where nothing is drawn.
TEST_F(ClipboardFixture, ThePictureShowsTheSelectionWithoutMarks)
{
    CRectangle &box = add(0, {100.5f, 50.2f}, {140.5f, 80.2f});
    choose({&box});
    copy();
    ASSERT_EQ(clipboard.pictures.size(), 1u);
    const QImage &picture = clipboard.pictures[0];
    EXPECT_EQ(picture.size(), QSize(42, 32));
    EXPECT_EQ(picture.pixel(20, 15), 0xFF80C0FFu) << "the fill in the middle";
    EXPECT_EQ(picture.pixel(2, 2), 0xFF80C0FFu) << "no handle over the corner";
    // The inset outline runs from x = 100.5 to 101.5, in the picture's second column.
    EXPECT_NE(picture.pixel(1, 15), 0xFFFFFFFFu) << "the outline along the left edge";
    EXPECT_NE(picture.pixel(1, 15), 0xFF80C0FFu) << "the outline along the left edge";
    EXPECT_EQ(picture.pixel(41, 31), 0xFFFFFFFFu) << "white beyond the box";
    EXPECT_EQ(picture.pixel(41, 0), 0xFFFFFFFFu);
    EXPECT_TRUE(box.IsSelected()) << "the selection marks come back";
}

// The system clipboard's refusals are told, each once and in order, and the command goes on:
// Copy still fills the buffer, Cut still removes, Paste still places the text it got.
TEST_F(ClipboardFixture, RefusalsAreToldAndTheCommandGoesOn)
{
    struct Case {
        const char *label;
        unsigned refuse;
        std::vector<QString> told;
    };
    const std::vector<Case> cases = {
        {"nothing refused", ClipboardPort::NoFailure, {}},
        {"opening", ClipboardPort::OpenFailed, {Opening}},
        {"emptying", ClipboardPort::EmptyFailed, {Emptying}},
        {"closing", ClipboardPort::CloseFailed, {Closing}},
        {"every step",
         ClipboardPort::OpenFailed | ClipboardPort::EmptyFailed | ClipboardPort::CloseFailed,
         {Opening, Emptying, Closing}},
    };
    for (const Case &c : cases) {
        clipboard.refuse = c.refuse;
        CRectangle &box = add(0, {20, 20}, {40, 40});
        choose({&box});
        recorder.clear();
        copy();
        EXPECT_EQ(shownTexts(), c.told) << "Copy, " << c.label;
        EXPECT_EQ(buffer().size(), 1u) << c.label;

        recorder.clear();
        const size_t count = objects().size();
        EXPECT_TRUE(cut()) << c.label;
        EXPECT_EQ(shownTexts(), c.told) << "Cut, " << c.label;
        EXPECT_EQ(objects().size(), count - 1) << c.label;

        // Paste tells only of opening and closing.
        ClipboardCommands::ClearBuffer(gesture());
        clipboard.offer = offered(Kind::Text, {}, QStringLiteral("Hall"));
        recorder.clear();
        EXPECT_TRUE(paste()) << c.label;
        std::vector<QString> told = c.told;
        std::erase(told, QString::fromLatin1(Emptying));
        EXPECT_EQ(shownTexts(), told) << "Paste, " << c.label;
        for (const RecordedMessage &m : recorder.messages())
            EXPECT_EQ(m.buttons, UiButtons::Ok);
    }
}

// Cut and Paste are one undo step each: Undo gives back the saved bytes of before, Redo those of
// after. Copy, Clear Clipboard and a Paste with nothing to place leave none.
TEST_F(ClipboardFixture, CutAndPasteAreOneUndoStepEach)
{
    CRectangle &a = add(0, {20, 20}, {60, 50});
    add(0, {100, 100}, {150, 120});
    clipboard.offer = offered(Kind::Text, {}, QStringLiteral("Hall"));
    struct Case {
        const char *label;
        std::function<bool()> command;
        bool changes;
    };
    const Case cases[] = {
        {"Copy", [&] { return choose({objects()[0], objects()[1]}), copy(), false; }, false},
        {"Paste of copies", [&] { return paste(); }, true},
        {"Cut", [&] { return choose({objects()[1]}), cut(); }, true},
        {"Paste of the cut object", [&] { return paste(); }, true},
        {"Clear Clipboard", [&] { return ClipboardCommands::ClearBuffer(gesture()), false; }, false},
        {"Paste of another program's text", [&] { return paste(); }, true},
        {"Cut with nothing selected", [&] { return choose({}), cut(); }, false},
        {"Paste of nothing", [&] { return clipboard.offer = offered(Kind::Nothing), paste(); }, false},
    };
    (void)a;
    for (const Case &c : cases) {
        const QByteArray before = saved();
        const int steps = doc.history().UndoCount();
        EXPECT_EQ(c.command(), c.changes) << c.label;
        EXPECT_FALSE(doc.history().InEdit()) << c.label;
        const QByteArray after = saved();
        if (!c.changes) {
            EXPECT_EQ(doc.history().UndoCount(), steps) << c.label;
            EXPECT_EQ(after, before) << c.label;
            continue;
        }
        EXPECT_NE(after, before) << c.label;
        ASSERT_EQ(doc.history().UndoCount(), steps + 1) << c.label;
        ASSERT_TRUE(doc.history().Undo()) << c.label;
        EXPECT_EQ(saved(), before) << c.label;
        ASSERT_TRUE(doc.history().Redo()) << c.label;
        EXPECT_EQ(saved(), after) << c.label;
    }
}
