#include "document/UndoHistory.h"

#include "GenerateDrawing.h"
#include "ObjectMakers.h"
#include "TestObject.h"
#include "platform/File.h"
#include "document/DefaultPageSetup.h"
#include "document/DrawingState.h"
#include "document/EditTransaction.h"
#include "document/Layers.h"
#include "document/Selection.h"
#include "document/TarnDoc.h"
#include "support/ProcessState.h"
#include "objects/Group.h"

#include <QBuffer>
#include <QByteArray>
#include <QLocale>
#include <QLoggingCategory>
#include <QStringList>

#include <ostream>

#include <gtest/gtest.h>

namespace
{

// Undo works on a document's live store and selection; each test starts from an empty drawing
// with a Base list and a history of its own, and leaves nothing behind.
struct UndoFixture : ::testing::Test {
    ProcessState processState;
    int liveBefore = CDrawObject::liveCount();
    CTarnDoc doc{A4PageHooks()}; // a fixed page, so no printer is asked
    CUndoHistory &history = doc.history();

    UndoFixture()
    {
        drawingState() = DrawingState{};
        auto layers = std::make_unique<CLayers>();
        layers->lists[0] = std::make_unique<CLinkList>();
        doc.SetStore(std::move(layers));
    }

    CLayers &store() { return *doc.store(); }
    Selection &selection() { return doc.selection(); }

    std::string describeLive();
    std::vector<int> selectedIds();
    int objectsOwned(const CUndoHistory &history);

    TestObject *add(int id, int slot = 0)
    {
        CLayers &layers = store();
        if (!layers.lists[slot])
            layers.lists[slot] = std::make_unique<CLinkList>();
        auto *object = new TestObject(id);
        object->SetLayer(slot);
        layers.lists[slot]->Append(object);
        return object;
    }

    // An immediate edit that appends one object, as paste does.
    void pasteEdit(int id)
    {
        history.EditStart(true);
        add(id);
    }

    TestObject *first(int slot = 0) { return static_cast<TestObject *>(store().lists[slot]->FirstObject()); }
};

// Slot by slot: "slot[id,id*]" for every slot that has a list, * marking selected objects.
std::string describe(const CLayers &layers)
{
    std::string text;
    for (int slot = 0; slot < CLayers::SlotCount; ++slot) {
        if (!layers.lists[slot])
            continue;
        text += (text.empty() ? "" : " ") + std::to_string(slot) + "[";
        for (const CLLNode *node = layers.lists[slot]->head(); node; node = node->next.get()) {
            text += std::to_string(idOf(node->object)) + (node->object->IsSelected() ? "*" : "");
            if (node->next)
                text += ",";
        }
        text += "]";
    }
    return text;
}

std::string UndoFixture::describeLive()
{
    return describe(*doc.store());
}

std::vector<int> UndoFixture::selectedIds()
{
    std::vector<int> ids;
    for (const CDrawObject *object : selection().SelectionList)
        ids.push_back(idOf(object));
    return ids;
}

int objectsIn(const CLayers *layers)
{
    int count = 0;
    for (const auto &list : layers->lists)
        count += list ? list->count() : 0;
    return count;
}

// Every object alive is owned by exactly one store: the live one or a history entry (the test
// objects are kinds a record does not make again, so the entries keep them as copies).
int UndoFixture::objectsOwned(const CUndoHistory &history)
{
    int count = objectsIn(doc.store());
    // An entry is made into a store of its own to count it; the objects counted go with it.
    for (int i = 0; i < history.UndoCount(); ++i)
        count += objectsIn(history.UndoEntry(i).get());
    for (int i = 0; i < history.RedoCount(); ++i)
        count += objectsIn(history.RedoEntry(i).get());
    return count;
}

// S/s: EditStart(true/false), F/f: EditFinished(true/false), u: Undo, r: Redo, X: Flush Undo.
// Every step also changes the drawing, so stores can be told apart.
struct BracketCase {
    const char *name;
    const char *steps;
    int undoCount, redoCount;
    bool inEdit, modified;
};

void PrintTo(const BracketCase &c, std::ostream *out)
{
    *out << c.steps;
}

class UndoBrackets : public UndoFixture, public ::testing::WithParamInterface<BracketCase>
{
};

TEST_P(UndoBrackets, KeepHistoriesAndFlagsConsistent)
{
    const BracketCase &c = GetParam();
    int id = 0;
    for (const char *step = c.steps; *step; ++step) {
        switch (*step) {
        case 'S':
            history.EditStart(true);
            break;
        case 's':
            history.EditStart(false);
            break;
        case 'F':
            history.EditFinished(true);
            break;
        case 'f':
            history.EditFinished(false);
            break;
        case 'u':
            history.Undo();
            break;
        case 'r':
            history.Redo();
            break;
        case 'X':
            history.FlushUndo();
            break;
        }
        add(++id);
    }
    EXPECT_EQ(history.UndoCount(), c.undoCount);
    EXPECT_EQ(history.RedoCount(), c.redoCount);
    EXPECT_EQ(history.InEdit(), c.inEdit);
    EXPECT_EQ(drawingState().modified, c.modified);
    EXPECT_EQ(history.CanUndo(), c.undoCount > 0);
    EXPECT_EQ(history.CanRedo(), c.redoCount > 0);
    EXPECT_EQ(history.CanFlush(), c.undoCount > 0 || c.redoCount > 0);
    EXPECT_EQ(CDrawObject::liveCount() - liveBefore, objectsOwned(history));
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, UndoBrackets,
    ::testing::Values(BracketCase{"nothingToUndoOrRedo", "urX", 0, 0, false, false},
                      BracketCase{"finishWithoutEditIsIgnored", "Ff", 0, 0, false, false},
                      BracketCase{"immediateEditsAccumulate", "SSS", 3, 0, false, true},
                      // Eleven edits keep ten copies: the oldest gave way.
                      BracketCase{"limitDropsOldest", "SSSSSSSSSSS", 10, 0, false, true},
                      BracketCase{"openEditWaits", "s", 1, 0, true, true},
                      BracketCase{"startDuringEditIsIgnored", "sSsS", 1, 0, true, true},
                      BracketCase{"doneEditKeepsItsCopy", "sF", 1, 0, false, true},
                      // Nothing changed: the copy goes, the drawing stays marked as modified.
                      BracketCase{"notDoneEditDropsItsCopy", "Ssf", 1, 0, false, true},
                      BracketCase{"undoMovesToRedo", "SSu", 1, 1, false, true},
                      BracketCase{"undoRedoRoundTrip", "SSuur", 1, 1, false, true},
                      BracketCase{"immediateEditClearsRedo", "SSuS", 2, 0, false, true},
                      BracketCase{"doneEditClearsRedo", "SSusF", 2, 0, false, true},
                      BracketCase{"notDoneEditKeepsRedo", "SSusf", 1, 1, false, true},
                      // Redo gives back what undo took: the limit is not applied.
                      BracketCase{"redoIgnoresLimit", "SSSSSSSSSSusr", 11, 0, false, true},
                      BracketCase{"flushEmptiesBoth", "SSSuX", 0, 0, false, true},
                      // After a flush the open edit has no copy left to drop.
                      BracketCase{"notDoneAfterFlushDropsNothing", "sXf", 0, 0, false, true},
                      // Undo and redo end the open edit: its closing bracket then neither drops an older step
                      // nor clears what can be redone, and the next change is recorded again.
                      BracketCase{"notDoneAfterUndoKeepsOlderStep", "SSsuf", 2, 1, false, true},
                      BracketCase{"doneAfterUndoKeepsRedo", "SSsuF", 2, 1, false, true},
                      BracketCase{"notDoneAfterRedoKeepsEditStep", "SSsurf", 3, 0, false, true},
                      BracketCase{"startAfterUndoIsRecorded", "SsuS", 2, 0, false, true}),
    [](const auto &info) { return info.param.name; });

TEST_F(UndoFixture, SnapshotIsCompleteIndependentCopyOfTheStore)
{
    TestObject *a = add(1);
    add(2)->Select(true);
    add(3, 4)->SetLayer(7); // a stale layer index is corrected in the copy
    store().lists[6] = std::make_unique<CLinkList>();
    store().displayFlags = {0, 0, 0, 0, 1, 0, 0, 0, 0, 0}; // hidden slots are copied too
    store().enabledFlags[4] = 0;
    store().currentLayer = 4;
    store().SetName(4, QStringLiteral("Walls"));
    store().lists[0]->Reset();
    store().lists[0]->SaveBookmark();
    store().lists[0]->ResetToTail();

    EXPECT_EQ(history.limit(), 0);
    history.EditStart(true);
    EXPECT_EQ(history.limit(), 10);
    EXPECT_TRUE(drawingState().modified);

    std::unique_ptr<CLayers> copy = history.UndoEntry(0);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(describe(*copy), "0[1,2*] 4[3] 6[]");
    EXPECT_EQ(copy->displayFlags, store().displayFlags);
    EXPECT_EQ(copy->enabledFlags, store().enabledFlags);
    EXPECT_EQ(copy->currentLayer, 4);
    EXPECT_EQ(copy->NameOf(4), QStringLiteral("Walls"));
    EXPECT_FALSE(copy->lists[1]);
    EXPECT_NE(copy->lists[0]->FirstObject(), a);
    EXPECT_EQ(copy->lists[4]->FirstObject()->layer(), 4);
    // Walking the live lists leaves their cursors on the bookmark.
    EXPECT_EQ(store().lists[0]->Current(), a);

    copy.reset();

    // Changing the live drawing leaves the copy alone.
    a->id = 99;
    store().SetName(4, QStringLiteral("Doors"));
    copy = history.UndoEntry(0);
    EXPECT_EQ(describe(*copy), "0[1,2*] 4[3] 6[]");
    EXPECT_EQ(copy->NameOf(4), QStringLiteral("Walls"));
    copy.reset();
    EXPECT_EQ(CDrawObject::liveCount() - liveBefore, 6);
}

TEST_F(UndoFixture, UndoAndRedoStepBetweenTheKeptStores)
{
    add(1);
    pasteEdit(2);
    pasteEdit(3);
    const int objects = CDrawObject::liveCount();

    struct Step {
        bool undo;
        bool happens;
        const char *drawing;
    };
    const Step steps[] = {
        {true, true, "0[1,2]"},    {true, true, "0[1]"},       {true, false, "0[1]"},  {false, true, "0[1,2]"},
        {false, true, "0[1,2,3]"}, {false, false, "0[1,2,3]"}, {true, true, "0[1,2]"},
    };
    for (const Step &step : steps) {
        drawingState().modified = false;
        EXPECT_EQ(step.undo ? history.Undo() : history.Redo(), step.happens);
        EXPECT_EQ(describeLive(), step.drawing);
        EXPECT_EQ(drawingState().modified, step.happens);
    }
    EXPECT_EQ(describe(*history.RedoEntry(0)), "0[1,2,3]");
    EXPECT_EQ(CDrawObject::liveCount(), objects);
}

TEST_F(UndoFixture, FirstOfElevenEditsCanNoLongerBeUndone)
{
    for (int id = 1; id <= 11; ++id)
        pasteEdit(id);
    int undone = 0;
    while (history.Undo())
        ++undone;
    EXPECT_EQ(undone, 10);
    EXPECT_EQ(describeLive(), "0[1]");
}

TEST_F(UndoFixture, UndoRestoresLayerStateRecordedBeforeTheMove)
{
    add(1);
    store().SetName(3, QStringLiteral("Old"));
    history.EditStart(false);
    first()->id = 10; // the move
    history.EditFinished(true);
    store().SetName(3, QStringLiteral("New")); // takes no snapshot of its own
    store().currentLayer = -1;

    ASSERT_TRUE(history.Undo());
    EXPECT_EQ(first()->id, 1);
    EXPECT_EQ(store().NameOf(3), QStringLiteral("Old"));
    EXPECT_EQ(store().currentLayer, 0);
    EXPECT_FALSE(history.CanUndo());
}

TEST_F(UndoFixture, NudgesUntilTheNextGestureAreOneStep)
{
    add(1);
    for (int nudge = 0; nudge < 3; ++nudge) {
        history.EditStart(false);
        ++first()->id;
    }
    // The click closes the pending nudge edit and opens its own, which ends up changing nothing.
    history.EditFinished(true);
    history.EditStart(false);
    history.EditFinished(false);

    EXPECT_EQ(history.UndoCount(), 1);
    ASSERT_TRUE(history.Undo());
    EXPECT_EQ(first()->id, 1);
}

// Undo in the middle of a nudge run: the delete that follows is a step of its own, and undoing
// it goes back to the state right before it, not further.
TEST_F(UndoFixture, ChangesAfterUndoDuringNudgeRunAreStepsOfTheirOwn)
{
    add(1);
    pasteEdit(2);
    history.EditStart(false);
    first()->id = 10; // the nudge
    ASSERT_TRUE(history.Undo());
    EXPECT_EQ(describeLive(), "0[1,2]");

    history.EditStart(true);
    store().lists[0]->ResetToTail();
    delete store().lists[0]->Remove(); // the delete, of object 2
    EXPECT_EQ(describeLive(), "0[1]");
    history.EditFinished(true); // the next click closes nothing

    ASSERT_TRUE(history.Undo());
    EXPECT_EQ(describeLive(), "0[1,2]");
    ASSERT_TRUE(history.Undo());
    EXPECT_EQ(describeLive(), "0[1]");
    EXPECT_FALSE(history.CanUndo());
}

TEST_F(UndoFixture, UndoAndRedoRebuildSelectionFromSelectedFlags)
{
    add(1)->Select(true);
    add(2);
    add(3, 2)->Select(true);
    add(4, 5)->Select(true); // slot 5 is hidden below: not reselected
    add(5, 2)->Select(true);
    store().displayFlags[5] = 0;
    selection().SelectionList = {first(2), first(0)};
    pasteEdit(6);

    // A different selection by the time of the undo.
    for (CDrawObject *object : selection().SelectionList)
        object->Select(false);
    store().lists[0]->LastObject()->Select(true);
    selection().SelectionList = {store().lists[0]->LastObject()};
    selection().ActiveObject = store().lists[0]->LastObject();

    ASSERT_TRUE(history.Undo());
    EXPECT_EQ(selectedIds(), (std::vector<int>{1, 3, 5}));
    EXPECT_EQ(selection().ActiveObject, nullptr);
    // The objects of the store now live, not those that went to the redo history.
    EXPECT_EQ(selection().SelectionList,
              (std::vector<CDrawObject *>{first(0), first(2), store().lists[2]->LastObject()}));

    ASSERT_TRUE(history.Redo());
    EXPECT_EQ(selectedIds(), (std::vector<int>{6, 5}));
    EXPECT_EQ(selection().SelectionList[0], store().lists[0]->LastObject());
}

// The layer block and slot sections as a drawing file stores them.
QByteArray savedBytes(CLayers &layers)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    CFile file(&buffer);
    EXPECT_TRUE(layers.Write(file));
    return bytes;
}

// Names the object and, inside a group, every member at every depth.
void nameAll(CDrawObject &object, const QString &name)
{
    object.SetName(name);
    if (auto *group = dynamic_cast<CGroup *>(&object)) {
        int member = 0;
        for (const std::unique_ptr<CDrawObject> &inside : group->Members())
            nameAll(*inside, name + QStringLiteral(".%1").arg(++member));
    }
}

} // namespace

static void PrintTo(const KindMaker &maker, std::ostream *os)
{
    *os << "kind " << maker.code;
}

namespace
{

// Undo must give back what Save writes, byte for byte, whatever the kind holds: its name, a lock,
// the ghost state of a disabled layer, the members of a group.
struct UndoKeepsSavedBytes : UndoFixture, ::testing::WithParamInterface<KindMaker> {
    std::unique_ptr<CDrawObject> make(int seed)
    {
        std::mt19937 random(seed);
        return GetParam().make({40, 30, 160, 90}, random);
    }
};

TEST_P(UndoKeepsSavedBytes, AfterAChangeIsUndone)
{
    std::unique_ptr<CDrawObject> plain = make(1), locked = make(2), ghost = make(3);
    ASSERT_TRUE(plain && locked && ghost);
    nameAll(*plain, QStringLiteral("Kitchen"));
    nameAll(*locked, QStringLiteral("Fixed"));
    locked->SetLocked(true);
    nameAll(*ghost, QStringLiteral("Under the floor"));
    store().lists[0]->Append(plain.release());
    store().lists[0]->Append(locked.release());
    store().lists[3] = std::make_unique<CLinkList>();
    ghost->SetLayer(3);
    store().lists[3]->Append(ghost.release());
    store().SetLayerEnabled(3, false);
    const QByteArray before = savedBytes(store());

    history.EditStart(true);
    for (int slot : {0, 3}) {
        CDrawObject *object = store().lists[slot]->FirstObject();
        object->SetName(QStringLiteral("Renamed"));
        object->SetLocked(false);
    }
    store().lists[0]->DeleteObjects();
    ASSERT_NE(savedBytes(store()), before);

    ASSERT_TRUE(history.Undo());
    EXPECT_EQ(savedBytes(store()), before);
    ASSERT_TRUE(history.Redo());
    ASSERT_TRUE(history.Undo());
    EXPECT_EQ(savedBytes(store()), before);
}

INSTANTIATE_TEST_SUITE_P(EveryKind, UndoKeepsSavedBytes, ::testing::ValuesIn(KindMakers()),
                         [](const auto &info) { return "code" + std::to_string(info.param.code); });

// New and Open tear the drawing down through ClearDrawing; the histories of the old drawing and
// an edit it left open must not reach the next one.
TEST_F(UndoFixture, ClearDrawingDiscardsHistoriesOfTheDocument)
{
    CUndoHistory &global = doc.history();
    global.Clear();

    add(1);
    doc.EditStart(true);
    add(2);
    doc.EditStart(true);
    global.Undo();
    doc.EditStart(false);
    ASSERT_TRUE(global.CanUndo() && global.CanRedo() && global.InEdit());

    doc.ClearDrawing();
    EXPECT_FALSE(global.CanFlush());
    EXPECT_FALSE(global.InEdit());
    EXPECT_EQ(CDrawObject::liveCount(), liveBefore);

    doc.InitDrawing();
    doc.EditStart(true);
    EXPECT_EQ(global.UndoCount(), 1);
    doc.EditFinished(false); // no open edit: ignored
    EXPECT_EQ(global.UndoCount(), 1);
    global.Clear();
}

TEST_F(UndoFixture, TraceLinesNameTheBracketAndCount)
{
    static QStringList lines;
    lines.clear();
    QLoggingCategory::setFilterRules(QStringLiteral("vellumet.undo.debug=true"));
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext &, const QString &message) { lines.append(message); });

    history.EditStart(true);
    history.EditStart(false);
    history.EditFinished(false);
    history.EditStart(false);
    history.EditFinished(true);

    qInstallMessageHandler(previous);
    QLoggingCategory::setFilterRules(QString());
    EXPECT_EQ(lines, (QStringList{
                         "EditStart( Shurely ), NOT InEdit UndoCount = 1",
                         "EditStart(  ), InEdit UndoCount = 2",
                         "EditFinished( Edit NOT Done ), NOT InEdit UndoCount = 1",
                         "EditStart(  ), InEdit UndoCount = 2",
                         "EditFinished( EditDone ), NOT InEdit UndoCount = 2",
                     }));
}

// A transaction is one undo step when committed and none when it is left without a commit (an
// early return); either way the bracket is closed, and a commit moves the revision on so the
// view's index is rebuilt.
TEST_F(UndoFixture, ATransactionIsOneStepOnlyWhenCommitted)
{
    add(1);
    struct Case {
        const char *label;
        bool immediate, commit;
        int steps;
        bool revised; // after the scope opened
    };
    const Case cases[] = {
        {"committed", false, true, 1, true},
        // Closing the bracket notes a change: the objects may have moved meanwhile.
        {"left without a commit", false, false, 0, true},
        {"immediate, committed", true, true, 1, true},
        // An immediate edit has changed the drawing once it is open.
        {"immediate, left", true, false, 1, false},
    };
    for (const Case &c : cases) {
        history.FlushUndo();
        std::uint64_t opened = 0;
        {
            EditTransaction edit(doc, c.immediate);
            opened = doc.revision();
            add(2);
            if (c.commit)
                edit.Commit();
        }
        EXPECT_FALSE(history.InEdit()) << c.label;
        EXPECT_EQ(history.UndoCount(), c.steps) << c.label;
        EXPECT_EQ(doc.revision() > opened, c.revised) << c.label;
        store().lists[0]->ResetToTail();
        delete store().lists[0]->Remove();
    }
}

// Code that edits inside another edit's scope must not end it: the outer edit stays open and
// becomes the one step.
TEST_F(UndoFixture, ANestedTransactionLeavesTheOuterEditOpen)
{
    add(1);
    EditTransaction outer(doc);
    add(2);
    {
        EditTransaction inner(doc);
        add(3);
        inner.Commit();
    }
    EXPECT_TRUE(history.InEdit());
    {
        EditTransaction refused(doc);
    }
    EXPECT_TRUE(history.InEdit()) << "a nested scope left without a commit";
    outer.Commit();
    EXPECT_FALSE(history.InEdit());
    EXPECT_EQ(history.UndoCount(), 1);
    ASSERT_TRUE(history.Undo());
    EXPECT_EQ(describeLive(), "0[1]");
}

// Undo and Redo put another store in the live position; whoever holds pointers into the drawing
// hears of it, and by then the selection already refers to the new store.
TEST_F(UndoFixture, UndoAndRedoTellTheListenersTheStoreWasReplaced)
{
    add(1)->Select(true);
    doc.EditStart(true);
    add(2);
    std::vector<const CLayers *> seen;
    std::vector<std::size_t> selected;
    const int id = doc.AddStoreListener([&] {
        seen.push_back(doc.store());
        selected.push_back(selection().SelectionList.size());
        // Object 1, selected, heads the Base list of every copy.
        if (!selection().SelectionList.empty())
            EXPECT_EQ(selection().SelectionList[0], store().lists[0]->FirstObject()) << "refers to the live store";
    });
    const CLayers *before = doc.store();
    ASSERT_TRUE(history.Undo());
    ASSERT_TRUE(history.Redo());
    ASSERT_EQ(seen.size(), 2u);
    // Each step makes a store of its own live.
    EXPECT_NE(seen[0], before);
    EXPECT_NE(seen[1], seen[0]);
    EXPECT_EQ(selected, (std::vector<std::size_t>{1, 1}));

    doc.RemoveStoreListener(id);
    ASSERT_TRUE(history.Undo());
    EXPECT_EQ(seen.size(), 2u) << "a removed listener hears nothing";
}

} // namespace
