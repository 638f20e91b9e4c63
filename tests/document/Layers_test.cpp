/*
 * Tests CLayers, a store of ten slots that each may hold an object list, together with a
 * fixed-size name buffer, display and enabled flags, and a current layer. The fixture creates the
 * Base list as a new drawing has it, fills slots with TestObjects, and builds name requests that
 * count how often they are asked. The tests cover default names and flags, name truncation,
 * ownership of objects, enabling and disabling, choosing layers with ToggleLayer, ShowAllLayers,
 * permutation checks in ReorderLists and Snapshot's deep copy.
 */
#include "document/Layers.h"

#include "TestObject.h"

#include <gtest/gtest.h>

#include <QString>

namespace
{

// A layer store as a new drawing has it (the Base list exists) plus helpers to fill slots.
struct LayersFixture : ::testing::Test {
    CLayers layers;
    // Counts every call of a request built by answer(), including cancelled ones.
    int asked = 0;

    LayersFixture() { layers.lists[0] = std::make_unique<CLinkList>(); }

    // Creates the slot's list on demand and appends a new object tagged with that slot.
    TestObject *add(int slot, int id = 0)
    {
        if (!layers.lists[slot])
            layers.lists[slot] = std::make_unique<CLinkList>();
        auto *object = new TestObject(id);
        object->SetLayer(slot);
        layers.lists[slot]->Append(object);
        return object;
    }

    CLayers::NameRequest answer(const char *name)
    {
        // Captures the raw pointer; a null name makes the request cancel and leave buffer as it
        // was.
        return [this, name](QString &buffer) {
            ++asked;
            if (!name)
                return false;
            buffer = QString::fromUtf8(name);
            return true;
        };
    }

    // Lists the slots whose display flag is set, in ascending order.
    std::vector<int> displayed() const
    {
        std::vector<int> slots;
        for (int s = 0; s < CLayers::SlotCount; ++s) {
            if (layers.displayFlags[s])
                slots.push_back(s);
        }
        return slots;
    }
};

// What displayed() returns in the all-layers mode.
const std::vector<int> allSlots{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};

TEST(Layers, NewStoreHasDefaultNamesAndFlags)
{
    CLayers layers;
    EXPECT_EQ(layers.NameOf(0), QStringLiteral("Base"));
    for (int slot = 1; slot < CLayers::SlotCount; ++slot)
        EXPECT_EQ(layers.NameOf(slot), QStringLiteral("Layer %1").arg(slot));
    for (int slot = 0; slot < CLayers::SlotCount; ++slot) {
        EXPECT_EQ(layers.displayFlags[slot], 1);
        EXPECT_EQ(layers.enabledFlags[slot], 1);
        EXPECT_FALSE(layers.InUse(slot));
        // Unused units of the name buffer are zero, as the file image expects.
        EXPECT_EQ(layers.names[slot][layers.NameOf(slot).size()], u'\0');
        EXPECT_EQ(layers.names[slot][CLayers::NameUnits - 1], u'\0');
    }
    EXPECT_EQ(layers.currentLayer, 0);
    // This store has no list in slot 0 (only the fixture makes one), so there is no current list.
    EXPECT_EQ(layers.CurrentList(), nullptr);
}

// 300 units are cut to 255, with a zero after them. Writing "ab" afterwards must zero the leftover
// 'x' units, at least at 2 and 3.
TEST(Layers, SetNameKeepsAtMost255UnitsAndClearsTheTail)
{
    CLayers layers;
    layers.SetName(4, QString(300, QLatin1Char('x')));
    EXPECT_EQ(layers.NameOf(4).size(), 255);
    EXPECT_EQ(layers.names[4][255], u'\0');
    layers.SetName(4, QStringLiteral("ab"));
    EXPECT_EQ(layers.NameOf(4), QStringLiteral("ab"));
    EXPECT_EQ(layers.names[4][2], u'\0');
    EXPECT_EQ(layers.names[4][3], u'\0');
    // Out-of-range slots are ignored rather than written past the array.
    layers.SetName(10, QStringLiteral("x"));
    layers.SetName(-1, QStringLiteral("x"));
    EXPECT_EQ(layers.NameOf(10), QString());
}

// Six objects are created in a scoped store, and the count returns to its old value when the store
// is destroyed.
TEST_F(LayersFixture, DestroyingStoreDeletesEveryObject)
{
    const int before = CDrawObject::liveCount();
    {
        CLayers scratch;
        for (int slot : {0, 4, 9}) {
            scratch.lists[slot] = std::make_unique<CLinkList>();
            scratch.lists[slot]->Append(new TestObject(slot));
            scratch.lists[slot]->Append(new TestObject(slot));
        }
        EXPECT_EQ(CDrawObject::liveCount(), before + 6);
    }
    EXPECT_EQ(CDrawObject::liveCount(), before);
}

// Disabling unplaces both objects and also deselects b. Current stays on object 1, as Reset left
// it.
TEST_F(LayersFixture, SetLayerEnabledPlacesObjectsAndRecordsFlag)
{
    TestObject *a = add(3, 1);
    TestObject *b = add(3, 2);
    b->Select(true);
    layers.lists[3]->Reset();
    layers.SetLayerEnabled(3, false);
    EXPECT_FALSE(a->placed());
    EXPECT_FALSE(b->placed());
    EXPECT_FALSE(b->selected()); // unplacing deselects
    EXPECT_EQ(layers.enabledFlags[3], 0);
    // The view's cursor is left where it was.
    EXPECT_EQ(idOf(layers.lists[3]->Current()), 1);

    layers.SetLayerEnabled(3, true);
    EXPECT_TRUE(a->placed());
    EXPECT_EQ(layers.enabledFlags[3], 1);
}

// A free slot keeps its enabled flag, and slots -1 and 10 must be ignored without touching memory.
TEST_F(LayersFixture, SetLayerEnabledOnFreeOrInvalidSlotChangesNothing)
{
    layers.SetLayerEnabled(6, false);
    EXPECT_EQ(layers.enabledFlags[6], 1);
    layers.SetLayerEnabled(-1, false);
    layers.SetLayerEnabled(10, false);
}

// Choosing a free slot asks for its name once. Only that slot is then displayed and current, and
// Base objects stay placed while hidden.
TEST_F(LayersFixture, FirstLayerAsksNameAndShowsOnlyThatLayer)
{
    TestObject *base = add(0);
    ASSERT_TRUE(layers.ToggleLayer(3, answer("Walls")));
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(layers.InUse(3));
    EXPECT_EQ(layers.NameOf(3), QStringLiteral("Walls"));
    EXPECT_EQ(displayed(), std::vector<int>{3});
    EXPECT_EQ(layers.currentLayer, 3);
    EXPECT_EQ(layers.CurrentList(), layers.lists[3].get());
    EXPECT_TRUE(base->placed()); // hidden, not ghosted

    // Toggling it off leaves no chosen layer: back to all layers on the Base layer.
    ASSERT_TRUE(layers.ToggleLayer(3, answer("unused")));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(displayed(), allSlots);
    EXPECT_EQ(layers.currentLayer, 0);
}

// The cancelled prompt on 5 is the second call to a request. Slot 5 keeps its default name and the
// display flags and current layer stay as they were.
TEST_F(LayersFixture, CancelledNameLeavesSlotFreeAndFlagsAlone)
{
    ASSERT_TRUE(layers.ToggleLayer(2, answer("Two")));
    const auto flagsBefore = layers.displayFlags;
    EXPECT_FALSE(layers.ToggleLayer(5, answer(nullptr)));
    EXPECT_EQ(asked, 2);
    EXPECT_FALSE(layers.InUse(5));
    EXPECT_EQ(layers.NameOf(5), QStringLiteral("Layer 5"));
    EXPECT_EQ(layers.displayFlags, flagsBefore);
    EXPECT_EQ(layers.currentLayer, 2);
    // Without any way to ask, a free slot cannot come into use.
    EXPECT_FALSE(layers.ToggleLayer(6, {}));
    EXPECT_FALSE(layers.InUse(6));
}

// Slots already in use are chosen without asking. The last one chosen becomes current: after 2, 7
// and 5 it is 5.
TEST_F(LayersFixture, ChosenLayersAddAndRemoveOneByOne)
{
    add(2);
    add(5);
    add(7);
    ASSERT_TRUE(layers.ToggleLayer(2, {}));
    ASSERT_TRUE(layers.ToggleLayer(7, {}));
    ASSERT_TRUE(layers.ToggleLayer(5, {}));
    EXPECT_EQ(displayed(), (std::vector<int>{2, 5, 7}));
    EXPECT_EQ(layers.currentLayer, 5);
    // Removing the current one makes the highest displayed slot current.
    ASSERT_TRUE(layers.ToggleLayer(5, {}));
    EXPECT_EQ(displayed(), (std::vector<int>{2, 7}));
    EXPECT_EQ(layers.currentLayer, 7);
    ASSERT_TRUE(layers.ToggleLayer(7, {}));
    EXPECT_EQ(layers.currentLayer, 2);
    EXPECT_EQ(asked, 0);
}

// Slot 2 is disabled but, while current, its objects stay placed. Once 5 is current they are
// unplaced.
TEST_F(LayersFixture, DisabledCurrentLayerStaysUsableUntilLeft)
{
    TestObject *two = add(2);
    TestObject *five = add(5);
    layers.SetLayerEnabled(2, false);
    ASSERT_TRUE(layers.ToggleLayer(2, {}));
    EXPECT_TRUE(two->placed());
    EXPECT_EQ(layers.enabledFlags[2], 0);

    ASSERT_TRUE(layers.ToggleLayer(5, {})); // 2 and 5 shown, 5 current
    EXPECT_FALSE(two->placed());
    EXPECT_TRUE(five->placed());

    // Back in the all-layers mode every disabled layer is kept usable.
    ASSERT_TRUE(layers.ToggleLayer(2, {})); // only 5 left
    EXPECT_EQ(layers.currentLayer, 5);
    ASSERT_TRUE(layers.ToggleLayer(5, {})); // nothing left
    EXPECT_EQ(displayed(), allSlots);
    EXPECT_TRUE(two->placed());
    EXPECT_EQ(layers.enabledFlags[2], 0);
}

// Unlike leaving the last chosen layer, ShowAllLayers unplaces disabled upper layers. It also
// turns Base back on.
TEST_F(LayersFixture, ShowAllGhostsDisabledLayersAndEnablesBase)
{
    TestObject *base = add(0);
    TestObject *four = add(4);
    layers.SetLayerEnabled(0, false);
    layers.SetLayerEnabled(4, false);
    ASSERT_TRUE(layers.ToggleLayer(4, {})); // current and usable, flag clear
    ASSERT_TRUE(four->placed());

    layers.ShowAllLayers();
    EXPECT_EQ(displayed(), allSlots);
    EXPECT_EQ(layers.currentLayer, 0);
    EXPECT_FALSE(four->placed());
    EXPECT_EQ(layers.enabledFlags[4], 0);
    EXPECT_TRUE(base->placed());
    EXPECT_EQ(layers.enabledFlags[0], 1);
}

// Slots outside 0..9 are refused before the name request is called.
TEST_F(LayersFixture, ToggleRefusesSlotsOutsideTheStore)
{
    EXPECT_FALSE(layers.ToggleLayer(10, answer("x")));
    EXPECT_FALSE(layers.ToggleLayer(-1, answer("x")));
    EXPECT_EQ(asked, 0);
}

// The new order fills the used slots 2, 5 and 7 in ascending order: slot 2 gets l7, slot 5 gets l2
// and slot 7 gets l5. Names follow, and objects take their new slot numbers. Passing l5 as current
// moves the current layer from 5 to 7, where l5 now sits. Flags stay with the slot numbers.
TEST_F(LayersFixture, ReorderMovesListsAndNamesButNotFlags)
{
    TestObject *two = add(2, 2);
    TestObject *five = add(5, 5);
    TestObject *seven = add(7, 7);
    layers.SetName(2, QStringLiteral("Two"));
    layers.SetName(5, QStringLiteral("Five"));
    layers.SetName(7, QStringLiteral("Seven"));
    layers.displayFlags = {0, 0, 1, 0, 0, 0, 0, 1, 0, 0};
    layers.enabledFlags = {1, 1, 0, 1, 1, 1, 1, 1, 1, 1};
    layers.currentLayer = 5;
    const auto display = layers.displayFlags;
    const auto enabled = layers.enabledFlags;
    CLinkList *l2 = layers.lists[2].get();
    CLinkList *l5 = layers.lists[5].get();
    CLinkList *l7 = layers.lists[7].get();

    ASSERT_TRUE(layers.ReorderLists({l7, l2, l5}, {"Seven", "Two", "Five"}, l5));
    EXPECT_EQ(layers.lists[2].get(), l7);
    EXPECT_EQ(layers.lists[5].get(), l2);
    EXPECT_EQ(layers.lists[7].get(), l5);
    EXPECT_EQ(layers.NameOf(2), QStringLiteral("Seven"));
    EXPECT_EQ(layers.NameOf(5), QStringLiteral("Two"));
    EXPECT_EQ(layers.NameOf(7), QStringLiteral("Five"));
    EXPECT_EQ(seven->layer(), 2);
    EXPECT_EQ(two->layer(), 5);
    EXPECT_EQ(five->layer(), 7);
    EXPECT_EQ(layers.currentLayer, 7);
    EXPECT_EQ(layers.displayFlags, display);
    EXPECT_EQ(layers.enabledFlags, enabled);
}

// Each case fails as a whole: too few lists, a repeated list, a list from outside the store, the
// Base list, or fewer names than lists. Lists and names stay as they were.
TEST_F(LayersFixture, ReorderRefusesAnythingButAPermutation)
{
    add(2);
    add(5);
    CLinkList *l2 = layers.lists[2].get();
    CLinkList *l5 = layers.lists[5].get();
    CLinkList stranger;
    struct Case {
        const char *name;
        std::vector<CLinkList *> order;
        std::vector<QString> names;
    };
    const Case cases[] = {
        {"tooFew", {l2}, {"a"}},
        {"duplicate", {l2, l2}, {"a", "b"}},
        {"foreign", {l2, &stranger}, {"a", "b"}},
        {"baseList", {layers.lists[0].get(), l5}, {"a", "b"}},
        {"namesMissing", {l5, l2}, {"a"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(layers.ReorderLists(c.order, c.names, nullptr));
        EXPECT_EQ(layers.lists[2].get(), l2);
        EXPECT_EQ(layers.lists[5].get(), l5);
        EXPECT_EQ(layers.NameOf(2), QStringLiteral("Layer 2"));
    }
}

// Snapshot copies objects, flags, names, current layer and slot use. The copied objects are new
// (three more live) with the same ids and layers, and destroying the copy frees only them.
TEST_F(LayersFixture, SnapshotIsADeepIndependentCopy)
{
    add(0, 10);
    add(3, 30);
    add(3, 31);
    layers.displayFlags[1] = 0;
    layers.enabledFlags[3] = 0;
    layers.SetName(3, QStringLiteral("Doors"));
    layers.currentLayer = 3;
    const int before = CDrawObject::liveCount();

    std::unique_ptr<CLayers> copy = layers.Snapshot();
    EXPECT_EQ(CDrawObject::liveCount(), before + 3);
    EXPECT_EQ(copy->displayFlags, layers.displayFlags);
    EXPECT_EQ(copy->enabledFlags, layers.enabledFlags);
    EXPECT_EQ(copy->names, layers.names);
    EXPECT_EQ(copy->currentLayer, 3);
    for (int slot = 0; slot < CLayers::SlotCount; ++slot)
        EXPECT_EQ(copy->InUse(slot), layers.InUse(slot)) << slot;
    ASSERT_EQ(copy->lists[3]->count(), 2);
    EXPECT_NE(copy->lists[3]->FirstObject(), layers.lists[3]->FirstObject());
    EXPECT_EQ(idOf(copy->lists[3]->FirstObject()), 30);
    EXPECT_EQ(idOf(copy->lists[3]->LastObject()), 31);
    EXPECT_EQ(copy->lists[3]->LastObject()->layer(), 3);

    copy.reset();
    EXPECT_EQ(CDrawObject::liveCount(), before);
    EXPECT_EQ(idOf(layers.lists[3]->FirstObject()), 30);
}

} // namespace
