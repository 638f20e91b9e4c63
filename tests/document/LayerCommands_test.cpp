/*
 * Tests CLayerCommands, which turns menu command ids into changes to a CLayers store and a
 * Selection and reaches the user interface only through its Hooks callbacks. The fixture records
 * every hook call and answers name prompts from a scripted queue, so each test runs commands and
 * then checks layer state, check marks and the recorded calls. A parameterised suite checks which
 * commands set drawingState().modified. One test connects beginEdit to an EditTransaction on a
 * CTarnDoc to show that Delete Selected becomes a single undo step.
 */
#include "document/EditTransaction.h"
#include "document/LayerCommands.h"

#include "TestObject.h"
#include "document/DrawingState.h"
#include "document/Selection.h"
#include "document/TarnDoc.h"
#include "document/UndoHistory.h"
#include "GenerateDrawing.h"
#include "support/ProcessState.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <optional>

namespace
{

// Members are initialised in declaration order, so layers, selection and the recording containers
// already exist when commands is built from references to them and from hooks(), whose lambdas
// capture this.
struct LayerCommandsFixture : ::testing::Test {
    CLayers layers;
    Selection selection;
    // askName takes answers from the front; an empty queue also counts as Cancel.
    std::deque<std::optional<QString>> answers; // nullopt: Cancel
    std::vector<QString> askedWith;
    std::vector<bool> invalidations; // erase flag of each invalidation
    std::vector<QString> labels;
    int textEntryClosed = 0;
    int orderDialogs = 0;
    std::function<void(CLayers &)> reorder; // what the order dialog does, when anything
    CLayerCommands commands;

    // The Base list is created after commands, as a new drawing has it; every other slot stays
    // free until add() fills it.
    LayerCommandsFixture() : commands(layers, selection, hooks()) { layers.lists[0] = std::make_unique<CLinkList>(); }
    // drawingState() is shared beyond one fixture, so clearing modified here stops a test from
    // passing its unsaved-changes mark to the next.
    ~LayerCommandsFixture() override { drawingState().modified = false; }

    CLayerCommands::Hooks hooks()
    {
        CLayerCommands::Hooks h;
        // Records the text the dialog opens with, then either cancels (empty queue, or a nullopt
        // that is popped) or writes the next answer into name and reports OK.
        h.askName = [this](QString &name) {
            askedWith.push_back(name);
            if (answers.empty() || !answers.front()) {
                if (!answers.empty())
                    answers.pop_front();
                return false;
            }
            name = *answers.front();
            answers.pop_front();
            return true;
        };
        // Counts each order dialog and runs reorder only when a test has set it, so an unset
        // reorder stands for a dialog closed without changes.
        h.editDisplayOrder = [this](CLayers &l) {
            ++orderDialogs;
            if (reorder)
                reorder(l);
        };
        h.closeTextEntry = [this] { ++textEntryClosed; };
        h.invalidate = [this](bool erase) { invalidations.push_back(erase); };
        h.setLayerLabel = [this](const QString &text) { labels.push_back(text); };
        return h;
    }

    // Creates the slot's list on first use and appends a new object tagged with that slot; the
    // list keeps the object and the caller gets a pointer only for checks.
    TestObject *add(int slot, int id = 0)
    {
        if (!layers.lists[slot])
            layers.lists[slot] = std::make_unique<CLinkList>();
        auto *object = new TestObject(id);
        object->SetLayer(slot);
        layers.lists[slot]->Append(object);
        return object;
    }

    // Checked items among "Base" and "Layer 1".."Layer 9", as slot numbers.
    std::vector<int> checked() const
    {
        std::vector<int> slots;
        if (CLayerCommands::IsChecked(CommandId::LayerBase, layers))
            slots.push_back(0);
        for (int n = 1; n <= 9; ++n) {
            if (CLayerCommands::IsChecked(CommandId::Layer1 + n - 1, layers))
                slots.push_back(n);
        }
        return slots;
    }

    // ASSERT_TRUE inside a helper returns only from the helper, so the test continues after a
    // failed Execute but still reports it.
    void run(int command) { ASSERT_TRUE(commands.Execute(command)); }
    // For example layerCommand(3) is Layer1 + 2, the same id the parameterised cases write out
    // directly.
    static int layerCommand(int n) { return CommandId::Layer1 + n - 1; }
};

// Handles must accept every id in the first list and reject the second list, which includes 0.
TEST(LayerCommandNumbers, HandlesExactlyTheLayerCommands)
{
    for (int id : {169, 7156, 7160, 7164, 229, 167, 168, 7182, 7183, 7186, 40026})
        EXPECT_TRUE(CLayerCommands::Handles(id)) << id;
    for (int id : {7155, 7165, 7184, 7185, 57600, 0})
        EXPECT_FALSE(CLayerCommands::Handles(id)) << id;
}

// An id outside the layer set returns false and triggers no hook at all.
TEST_F(LayerCommandsFixture, UnknownCommandIsNotConsumed)
{
    EXPECT_FALSE(commands.Execute(7165));
    EXPECT_TRUE(invalidations.empty());
}

TEST_F(LayerCommandsFixture, NewDrawingChecksBaseOnly)
{
    // A fresh store has every display flag set, and in that all-layers state only Base shows a
    // check mark.
    EXPECT_EQ(checked(), std::vector<int>{0});
    EXPECT_EQ(CLayerCommands::LayerLabel(layers), QStringLiteral("Base"));
    EXPECT_FALSE(CLayerCommands::IsChecked(CommandId::LayerDisableAll, layers));
}

// A free slot asks for a name when first chosen. Choosing it again does not ask again and returns
// to all layers.
TEST_F(LayerCommandsFixture, LayerThreeOnThenOffAgain)
{
    TestObject *base = add(0);
    answers.push_back(QStringLiteral("Plumbing"));
    run(layerCommand(3));
    ASSERT_EQ(askedWith.size(), 1u);
    EXPECT_EQ(askedWith[0], QStringLiteral("Layer 3")); // the dialog opens on the slot's name
    EXPECT_EQ(textEntryClosed, 1);
    EXPECT_EQ(checked(), std::vector<int>{3});
    EXPECT_EQ(layers.currentLayer, 3);
    EXPECT_FALSE(layers.Displayed(0)); // the Base objects are no longer drawn
    EXPECT_TRUE(base->placed());
    EXPECT_EQ(labels.back(), QStringLiteral("Plumbing"));
    // The slot change redraws once, with the erase flag false.
    EXPECT_EQ(invalidations, std::vector<bool>{false});

    run(layerCommand(3));
    EXPECT_EQ(askedWith.size(), 1u);
    for (int slot = 0; slot < CLayers::SlotCount; ++slot)
        EXPECT_TRUE(layers.Displayed(slot)) << slot;
    EXPECT_EQ(layers.currentLayer, 0);
    EXPECT_EQ(checked(), std::vector<int>{0});
    EXPECT_EQ(labels.back(), QStringLiteral("Base"));
}

// A cancelled name prompt leaves slot 4 free and the label untouched, but the command still
// invalidates once.
TEST_F(LayerCommandsFixture, CancelKeepsSlotFreeAndLabel)
{
    answers.push_back(std::nullopt);
    run(layerCommand(4));
    EXPECT_FALSE(layers.InUse(4));
    EXPECT_EQ(checked(), std::vector<int>{0});
    EXPECT_EQ(layers.currentLayer, 0);
    EXPECT_TRUE(labels.empty());
    EXPECT_EQ(invalidations.size(), 1u);
}

// Disable All clears the enabled flag of every slot in use and unplaces their objects. The current
// layer is the exception: its objects stay placed until another layer becomes current.
TEST_F(LayerCommandsFixture, DisableAllKeepsCurrentUsableUntilAnotherLayerIsChosen)
{
    TestObject *base = add(0);
    TestObject *two = add(2);
    TestObject *five = add(5);
    run(layerCommand(2));
    run(CommandId::LayerDisableAll);
    EXPECT_FALSE(base->placed());
    EXPECT_FALSE(five->placed());
    EXPECT_TRUE(two->placed());
    for (int slot : {0, 2, 5})
        EXPECT_EQ(layers.enabledFlags[slot], 0) << slot;
    // Free slots have nothing to disable and keep their flag.
    EXPECT_EQ(layers.enabledFlags[7], 1);

    // Slots 2 and 5 are now shown with 5 current, so the disabled slot 2 loses its objects'
    // placement and 5's objects are placed.
    run(layerCommand(5));
    EXPECT_FALSE(two->placed());
    EXPECT_TRUE(five->placed());
    EXPECT_EQ(layers.currentLayer, 5);

    run(CommandId::LayerEnableAll);
    for (TestObject *object : {base, two, five})
        EXPECT_TRUE(object->placed());
    for (int slot : {0, 2, 5})
        EXPECT_EQ(layers.enabledFlags[slot], 1) << slot;
}

// Both commands act on the displayed slots 2 and 5, never on the hidden Base layer, whose flag
// stays 1.
TEST_F(LayerCommandsFixture, EnableAndDisableSelectedTouchDisplayedLayersOnly)
{
    TestObject *base = add(0);
    TestObject *two = add(2);
    TestObject *five = add(5);
    run(layerCommand(2));
    run(layerCommand(5));
    run(CommandId::LayerDisableSelected);
    EXPECT_TRUE(base->placed());
    EXPECT_FALSE(two->placed());
    EXPECT_FALSE(five->placed());
    EXPECT_EQ(layers.enabledFlags[0], 1);
    EXPECT_EQ(layers.enabledFlags[2], 0);

    run(CommandId::LayerEnableSelected);
    EXPECT_TRUE(two->placed());
    EXPECT_TRUE(five->placed());
    EXPECT_EQ(layers.enabledFlags[5], 1);
}

TEST_F(LayerCommandsFixture, DeleteSelectedWithOnlyBaseDisplayedDeletesNothing)
{
    add(0);
    add(4);
    // In the all-layers mode every upper layer counts as selected: Layer 4 goes, and only the
    // Base layer stays displayed.
    run(CommandId::LayerDeleteSelected);
    EXPECT_FALSE(layers.InUse(4));
    ASSERT_EQ(checked(), std::vector<int>{0});
    ASSERT_FALSE(layers.Displayed(4));

    // Only Base is displayed now and Base is never deleted, so nothing is freed even though slot 5
    // is in use.
    add(5); // in use but not displayed
    const int before = CDrawObject::liveCount();
    run(CommandId::LayerDeleteSelected);
    EXPECT_EQ(CDrawObject::liveCount(), before);
    EXPECT_TRUE(layers.InUse(5));
    EXPECT_TRUE(layers.InUse(0));
    EXPECT_EQ(layers.currentLayer, 0);
    // Deleting redraws with erase set even when nothing was removed.
    EXPECT_TRUE(invalidations.back());
}

// Slots 3 and 6 are displayed, so their three objects (30, 31 and 60) are destroyed. Slot 7 and
// Base survive, the selection keeps only survivors, and the active object, which was 60, is
// cleared.
TEST_F(LayerCommandsFixture, DeleteSelectedDropsObjectsAndReferencesToThem)
{
    TestObject *base = add(0);
    TestObject *three = add(3, 30);
    add(3, 31);
    TestObject *six = add(6, 60);
    TestObject *seven = add(7, 70);
    layers.SetName(3, QStringLiteral("Three"));
    run(layerCommand(3));
    run(layerCommand(6));
    selection.SelectionList = {base, three, six, seven};
    selection.ActiveObject = six;
    const int before = CDrawObject::liveCount();

    run(CommandId::LayerDeleteSelected);
    EXPECT_EQ(CDrawObject::liveCount(), before - 3);
    EXPECT_FALSE(layers.InUse(3));
    EXPECT_FALSE(layers.InUse(6));
    EXPECT_TRUE(layers.InUse(7));
    EXPECT_EQ(selection.SelectionList, (std::vector<CDrawObject *>{base, seven}));
    EXPECT_EQ(selection.ActiveObject, nullptr);
    // Names and flags stay with the freed slots; the Base layer becomes current.
    EXPECT_EQ(layers.NameOf(3), QStringLiteral("Three"));
    EXPECT_TRUE(layers.Displayed(3));
    EXPECT_EQ(layers.currentLayer, 0);
    EXPECT_EQ(labels.back(), QStringLiteral("Base"));
    EXPECT_TRUE(invalidations.back());
    EXPECT_EQ(askedWith.size(), 0u);
}

// The active object is cleared because it sits on a deleted layer, even though no list holds it.
TEST_F(LayerCommandsFixture, DeleteSelectedForgetsGrabbedGroupMembers)
{
    add(2, 20);
    run(layerCommand(2));
    // A member of a group on layer 2: referenced, but owned by its group, not by the list.
    TestObject member(21);
    member.SetLayer(2);
    selection.ActiveObject = &member;
    run(CommandId::LayerDeleteSelected);
    EXPECT_EQ(selection.ActiveObject, nullptr);
}

// Rename asks once per displayed upper slot in slot order (1 then 8), not in the order they were
// chosen. Slot 4 is hidden and not asked, and the cancelled second prompt keeps "Layer 8".
TEST_F(LayerCommandsFixture, RenameSelectedAsksPerDisplayedLayerAndNeverForBase)
{
    add(1);
    add(4);
    add(8);
    run(layerCommand(8));
    run(layerCommand(1));
    EXPECT_EQ(askedWith.size(), 0u);

    answers = {QStringLiteral("First"), std::nullopt};
    invalidations.clear();
    run(CommandId::LayerRenameSelected);
    EXPECT_EQ(askedWith, (std::vector<QString>{"Layer 1", "Layer 8"}));
    EXPECT_EQ(layers.NameOf(1), QStringLiteral("First"));
    EXPECT_EQ(layers.NameOf(8), QStringLiteral("Layer 8"));
    EXPECT_EQ(layers.NameOf(4), QStringLiteral("Layer 4"));
    // Renaming changes nothing drawn, so it does not invalidate.
    EXPECT_TRUE(invalidations.empty());
}

TEST_F(LayerCommandsFixture, RenameSelectedWithOnlyBaseDisplayedShowsNoDialog)
{
    add(5);
    // Leaves only Base displayed, which Rename never offers, so no dialog opens.
    layers.displayFlags.fill(0);
    layers.displayFlags[0] = 1;
    run(CommandId::LayerRenameSelected);
    EXPECT_TRUE(askedWith.empty());
}

// LayerBase shows all layers and sets the label to "Base". Display Order opens the dialog once and
// invalidates once, even with no reorder set.
TEST_F(LayerCommandsFixture, ShowAllLabelsBaseAndDisplayOrderInvalidates)
{
    add(6);
    run(layerCommand(6));
    run(CommandId::LayerBase);
    EXPECT_EQ(labels.back(), QStringLiteral("Base"));
    EXPECT_EQ(checked(), std::vector<int>{0});
    invalidations.clear();
    run(CommandId::LayerDisplayOrder);
    EXPECT_EQ(orderDialogs, 1);
    EXPECT_EQ(invalidations.size(), 1u);
}

// A command that changes what the file keeps of the layers (names, display and enabled flags,
// order, slots in use) leaves unsaved changes, so that Exit, New and Open ask to save them.
struct ModifiedCase {
    const char *name;
    // Runs before the modified flag is cleared, so commands used for setup (such as showLayerTwo)
    // do not count toward the result.
    std::function<void(LayerCommandsFixture &)> setUp;
    int command;
    // Copied into the fixture's answer queue just before the command runs.
    std::vector<std::optional<QString>> answers;
    bool modified;
};

// gtest prints the parameter by its case name instead of as raw bytes.
void PrintTo(const ModifiedCase &c, std::ostream *os)
{
    *os << c.name;
}

struct LayerCommandsModify : LayerCommandsFixture, ::testing::WithParamInterface<ModifiedCase> {
};

TEST_P(LayerCommandsModify, MarkTheDrawingOnlyWhenTheyChangeWhatIsSaved)
{
    const ModifiedCase &c = GetParam();
    if (c.setUp)
        c.setUp(*this);
    answers.assign(c.answers.begin(), c.answers.end());
    // Cleared after setUp and the answers, so only the command under test can set it.
    drawingState().modified = false;
    run(c.command);
    EXPECT_EQ(drawingState().modified, c.modified);
}

// Puts an object on slot 2, so it is in use and needs no name, then shows only that slot.
void showLayerTwo(LayerCommandsFixture &f)
{
    f.add(2);
    f.run(LayerCommandsFixture::layerCommand(2));
}

// These cases mark the drawing only when a saved part changes. Answering a rename with the current
// name, Enable All when all are enabled, and Show All when all are shown each leave it unmarked.
// The last lambda names each generated test after its case.
INSTANTIATE_TEST_SUITE_P(
    Commands, LayerCommandsModify,
    ::testing::Values(
        ModifiedCase{"newLayer", {}, CommandId::Layer1 + 2, {QStringLiteral("Plumbing")}, true},
        ModifiedCase{"newLayerCancelled", {}, CommandId::Layer1 + 3, {std::nullopt}, false},
        ModifiedCase{"layerHiddenAgain", showLayerTwo, CommandId::Layer1 + 1, {}, true},
        ModifiedCase{"renamed", showLayerTwo, CommandId::LayerRenameSelected, {QStringLiteral("Doors")}, true},
        ModifiedCase{"renameCancelled", showLayerTwo, CommandId::LayerRenameSelected, {std::nullopt}, false},
        ModifiedCase{"renamedAsItWas", showLayerTwo, CommandId::LayerRenameSelected, {QStringLiteral("Layer 2")},
                     false},
        ModifiedCase{"disableAll", {}, CommandId::LayerDisableAll, {}, true},
        ModifiedCase{"enableAllWhenEnabled", {}, CommandId::LayerEnableAll, {}, false},
        ModifiedCase{"disableSelected", showLayerTwo, CommandId::LayerDisableSelected, {}, true},
        ModifiedCase{"showAllWhenShown", {}, CommandId::LayerBase, {}, false},
        ModifiedCase{"showAllFromOneLayer", showLayerTwo, CommandId::LayerBase, {}, true},
        ModifiedCase{"reordered",
                     [](LayerCommandsFixture &f) {
                         f.add(2);
                         f.add(5);
                         f.reorder = [](CLayers &l) {
                             // Swaps the lists of slots 2 and 5 along with their names; the
                             // nullptr passes no current list.
                             l.ReorderLists({l.lists[5].get(), l.lists[2].get()}, {QStringLiteral("Five"), QStringLiteral("Two")}, nullptr);
                         };
                     },
                     CommandId::LayerDisplayOrder, {}, true},
        ModifiedCase{"orderLeftAlone", [](LayerCommandsFixture &f) { f.add(2); }, CommandId::LayerDisplayOrder, {},
                     false},
        ModifiedCase{"layerDeleted", [](LayerCommandsFixture &f) { f.add(4); }, CommandId::LayerDeleteSelected, {},
                     true}),
    [](const auto &info) { return info.param.name; });

// "Delete Selected" on the live drawing: one step that Undo takes back whole.
TEST(LayerCommandsUndo, DeleteSelectedIsOneUndoStep)
{
    ProcessState processState;
    // Builds a live document whose store has two objects on Base (ids 0 and 1) and two on slot 2
    // (ids 20 and 21).
    CTarnDoc doc{A4PageHooks()};
    auto layers = std::make_unique<CLayers>();
    for (int slot : {0, 2}) {
        layers->lists[slot] = std::make_unique<CLinkList>();
        for (int id : {10 * slot, 10 * slot + 1}) {
            auto *object = new TestObject(id);
            object->SetLayer(slot);
            layers->lists[slot]->Append(object);
        }
    }
    doc.SetStore(std::move(layers));
    CLayers &live = *doc.store();
    CLayerCommands::Hooks hooks;
    // Only the undo test sets beginEdit; the fixture's hooks leave it unset.
    hooks.beginEdit = [&doc] { return std::make_unique<EditTransaction>(doc, true); };
    CLayerCommands commands(live, doc.selection(), hooks);
    // Shows slot 2 so that Delete Selected targets it; the modified mark from this step is cleared
    // so that only the deletion is measured.
    ASSERT_TRUE(commands.Execute(CommandId::Layer1 + 1));
    drawingState().modified = false;

    ASSERT_TRUE(commands.Execute(CommandId::LayerDeleteSelected));
    EXPECT_FALSE(live.InUse(2));
    EXPECT_TRUE(drawingState().modified);
    // Showing slot 2 recorded no undo step: the count is 1 here and nothing is left after one
    // Undo.
    EXPECT_EQ(doc.history().UndoCount(), 1);

    ASSERT_TRUE(doc.history().Undo());
    // Read again from the document after Undo rather than through live.
    const CLayers &back = *doc.store();
    ASSERT_TRUE(back.InUse(2));
    EXPECT_EQ(idOf(back.lists[2]->FirstObject()), 20);
    EXPECT_EQ(idOf(back.lists[2]->LastObject()), 21);
    EXPECT_EQ(back.lists[0]->count(), 2);
    // Undo restores the slot 2 objects in order and also the current layer that was in force
    // before the delete.
    EXPECT_EQ(back.currentLayer, 2);
    EXPECT_FALSE(doc.history().CanUndo());
}

// In these cases a set Base flag means only Base is checked, whatever else is set. Otherwise each
// displayed slot from 1 to 9 is checked, and no flags give no marks.
TEST_F(LayerCommandsFixture, CheckMarksFollowDisplayFlags)
{
    struct Case {
        std::array<std::uint8_t, CLayers::SlotCount> display;
        std::vector<int> checked;
    };
    const Case cases[] = {
        {{1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, {0}},
        {{0, 0, 1, 0, 0, 1, 0, 0, 0, 1}, {2, 5, 9}},
        {{1, 0, 0, 1, 0, 0, 0, 0, 0, 0}, {0}},
        {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {}},
    };
    for (const Case &c : cases) {
        layers.displayFlags = c.display;
        EXPECT_EQ(checked(), c.checked);
    }
}

TEST_F(LayerCommandsFixture, LabelIsEmptyWithoutCurrentLayer)
{
    // A current layer of -1 gives an empty label, not a slot name.
    layers.currentLayer = -1;
    EXPECT_EQ(CLayerCommands::LayerLabel(layers), QString());
    // Disable All must not index the flags with the transient -1.
    run(CommandId::LayerDisableAll);
}

} // namespace
