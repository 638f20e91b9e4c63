/*
 * Checks, case by case, that each command or pointer gesture that edits the selection leaves
 * exactly one undo step whose Undo and Redo bring back the snapshot of before and after. Each case
 * starts from three new boxes, runs its prepare outside the step, then hands its step to
 * expectStep with the case's label. A fake clipboard, scripted property answers and a recording UI
 * stand in for the system's for the whole test. The run ends by checking that no case raised a
 * message.
 */
#include "ArrangeFixture.h"
#include "FakeClipboard.h"

#include "core/RecordingUi.h"
#include "core/UiScope.h"
#include "objects/ObjectPrompts.h"
#include "support/WidgetInput.h"
#include "tools/ArrangeCommands.h"
#include "tools/ClipboardCommands.h"
#include "tools/DuplicateCommand.h"
#include "tools/HitSearch.h"
#include "tools/SelectionCommands.h"

#include <functional>
#include <string>

using platform::PointF;
using Edge = ArrangeCommands::Edge;

// Every command and gesture that edits the selection is exactly one undo step: Undo gives back the
// saved bytes of before, Redo those of after.
class UndoCompleteness : public ArrangeFixture
{
protected:
    // The scripted answer carries a new name, so the double-click in the properties case has an
    // edit to make.
    UndoCompleteness() { answer.newName = QStringLiteral("Table"); }

    // Three boxes on the Base layer: a at the bottom, then b, then c on top.
    struct Boxes {
        CRectangle *a, *b, *c;
    };
    Boxes boxes()
    {
        fresh();
        // Chosen again for every case because the rotate-by-dragging case switches to the rotation
        // tool.
        tools.SelectTool(ToolCode::Pointer);
        // a spans 20..60 each way, b lies 40 to its right on the same row, and c sits lower right
        // at 180..240 by 100..140, so a press at (40, 40) hits only a and one at (300, 250) hits
        // none.
        return {&add(0, {20, 20}, {60, 60}), &add(0, {100, 20}, {140, 60}), &add(0, {180, 100}, {240, 140})};
    }
    // The saved bytes and which objects are hidden: the file does not keep that, but Undo must
    // bring it back.
    QByteArray snapshot() override
    {
        QByteArray bytes = saved();
        // One letter per object, bottom up over every layer, so a hide that Undo failed to undo
        // changes the snapshot even when the file bytes match.
        ForEachBottomUp(store(), SearchLayers::All, [&](CDrawObject &o) { bytes.append(o.IsVisible() ? 'v' : 'h'); });
        return bytes;
    }
    void clickAndPaint(QPoint at)
    {
        click(at);
        // The handles are hit where they were last painted.
        QApplication::processEvents();
    }

    FakeClipboard clipboard;
    PropertiesAnswer answer;
    // Declared after answer: members are built in declaration order, so answer exists before the
    // scope is given it; the same holds for recorder and scope.
    ObjectPromptsScope prompts{answer};
    RecordingUi recorder;
    UiScope scope{recorder};
};

TEST_F(UndoCompleteness, EveryEditIsOneStepThatUndoAndRedoRestoreExactly)
{
    using Step = std::function<bool(Boxes &)>;
    // Wraps input that returns nothing into a Step that always reports true, so these cases are
    // judged by the history and snapshots alone.
    const auto gesture = [](std::function<void(Boxes &)> input) {
        return [input](Boxes &b) {
            input(b);
            return true;
        };
    };
    struct Case {
        const char *label;
        std::function<void(Boxes &)> prepare; // not part of the step
        Step step;
    };
    auto &ctx = context();
    const Case cases[] = {
        {"move", [&](Boxes &) { clickAndPaint({40, 40}); }, gesture([&](Boxes &) { drag({40, 40}, {70, 90}); })},
        {"resize", [&](Boxes &) { clickAndPaint({40, 40}); }, gesture([&](Boxes &) { drag({62, 62}, {90, 100}); })},
        {"reshape",
         [&](Boxes &) {
             clickAndPaint({40, 40});
             // A second, shift-held click on the box that is already selected, then a paint so the
             // handle at (20, 20) is where the drag grabs it.
             click({40, 40}, Qt::ShiftModifier);
             QApplication::processEvents();
         },
         gesture([&](Boxes &) { drag({20, 20}, {8, 12}); })},
        {"rotate by dragging", [&](Boxes &) { tools.SelectTool(ToolCode::Rotation); },
         gesture([&](Boxes &) { drag({40, 40}, {55, 40}); })},
        {"nudge series", [&](Boxes &) { clickAndPaint({40, 40}); },
         gesture([&](Boxes &) {
             // Four arrow keys go to the view, and they must all count as the one step.
             for (Qt::Key key : {Qt::Key_Right, Qt::Key_Right, Qt::Key_Down, Qt::Key_Left})
                 pressKey(view.get(), key);
             click({300, 250}); // the next press closes the series
         })},
        {"delete", [&](Boxes &b) { choose({b.a, b.c}); }, [&](Boxes &) { return SelectionCommands::DeleteSelected(ctx); }},
        {"lock", [&](Boxes &b) { choose({b.b}); }, [&](Boxes &) { return SelectionCommands::SetLocked(ctx, true); }},
        {"unlock",
         [&](Boxes &b) {
             // Locked on the object directly, outside the commands, so only the unlock is the
             // step.
             b.b->SetLocked(true);
             choose({b.b});
         },
         [&](Boxes &) { return SelectionCommands::SetLocked(ctx, false); }},
        {"show only selected", [&](Boxes &b) { choose({b.a}); },
         [&](Boxes &) { return SelectionCommands::ShowOnlySelected(ctx); }},
        {"show all",
         [&](Boxes &b) {
             choose({b.a});
             // Hiding runs here in prepare, so show-all alone is the step under test.
             SelectionCommands::ShowOnlySelected(ctx);
         },
         [&](Boxes &) { return SelectionCommands::ShowAllObjects(ctx); }},
        {"properties edit", [&](Boxes &) { clickAndPaint({40, 40}); },
         gesture([&](Boxes &) {
             // A double-click on box a, answered by the scripted properties answer.
             send(QEvent::MouseButtonDblClick, {40, 40}, Qt::LeftButton, Qt::LeftButton);
             release({40, 40});
         })},
        {"bring to front", [&](Boxes &b) { choose({b.a}); }, [&](Boxes &) { return ArrangeCommands::BringToFront(ctx); }},
        {"send to back", [&](Boxes &b) { choose({b.c}); }, [&](Boxes &) { return ArrangeCommands::SendToBack(ctx); }},
        {"rotate 90 counter-clockwise", [&](Boxes &b) { choose({b.a, b.c}); },
         [&](Boxes &) { return ArrangeCommands::Rotate(ctx, -90); }},
        {"rotate 90 clockwise", [&](Boxes &b) { choose({b.a}); }, [&](Boxes &) { return ArrangeCommands::Rotate(ctx, 90); }},
        {"rotate 1 counter-clockwise", [&](Boxes &b) { choose({b.b}); },
         [&](Boxes &) { return ArrangeCommands::Rotate(ctx, -1); }},
        {"rotate 1 clockwise", [&](Boxes &b) { choose({b.b}); }, [&](Boxes &) { return ArrangeCommands::Rotate(ctx, 1); }},
        {"flip horizontal", [&](Boxes &b) { choose({b.a}); }, [&](Boxes &) { return ArrangeCommands::Flip(ctx, -1, 1); }},
        {"flip vertical", [&](Boxes &b) { choose({b.a}); }, [&](Boxes &) { return ArrangeCommands::Flip(ctx, 1, -1); }},
        {"align left", [&](Boxes &b) { choose({b.a, b.c}); },
         [&](Boxes &) { return ArrangeCommands::Align(ctx, Edge::Left); }},
        {"align right", [&](Boxes &b) { choose({b.a, b.c}); },
         [&](Boxes &) { return ArrangeCommands::Align(ctx, Edge::Right); }},
        {"align top", [&](Boxes &b) { choose({b.a, b.c}); },
         [&](Boxes &) { return ArrangeCommands::Align(ctx, Edge::Top); }},
        {"align bottom", [&](Boxes &b) { choose({b.a, b.c}); },
         [&](Boxes &) { return ArrangeCommands::Align(ctx, Edge::Bottom); }},
        {"group", [&](Boxes &b) { choose({b.a, b.b}); }, [&](Boxes &) { return ArrangeCommands::Group(ctx); }},
        {"ungroup",
         [&](Boxes &b) {
             choose({b.a, b.c});
             // Grouping belongs to prepare, so ungroup alone is counted.
             ArrangeCommands::Group(ctx);
         },
         [&](Boxes &) { return ArrangeCommands::Ungroup(ctx); }},
        {"duplicate", [&](Boxes &b) { choose({b.b, b.a}); },
         [&](Boxes &) { return DuplicateCommand::Duplicate(ctx, {3, {12, 5}}); }},
        {"cut", [&](Boxes &b) { choose({b.b}); }, [&](Boxes &) { return ClipboardCommands::Cut(ctx, clipboard); }},
        {"paste",
         [&](Boxes &b) {
             choose({b.a, b.c});
             // Copy fills the fake clipboard before the step, so paste has something to insert.
             ClipboardCommands::Copy(ctx, clipboard);
         },
         [&](Boxes &) { return ClipboardCommands::Paste(ctx, clipboard); }},
    };
    for (const Case &c : cases) {
        // Each case gets its own boxes; b outlives the step lambda, which captures it by
        // reference.
        Boxes b = boxes();
        c.prepare(b);
        expectStep([&] { return c.step(b); }, true, c.label);
    }
    // The recorder gathers messages across every case, so this single check covers them all.
    EXPECT_TRUE(recorder.messages().empty());
}
