/*
 * Tests CLinkList, a doubly linked list of draw-object pointers with a cursor and a saved
 * bookmark. The fixture owns the objects in a vector and appends raw pointers, so removing a node
 * never frees its object. The helpers walk the list forward or back through the cursor and check
 * that the head, tail, prev and next links and the count agree. Parameterized cases cover where
 * the cursor goes after Remove, how MoveToHead and MoveToTail restack the cursor node, and how
 * RemoveEmptyNodes moves both cursor and bookmark. The last tests check ownership: destroying the
 * list frees no object, DeleteObjects frees them all, and a million-node list can be torn down.
 */
#include "document/LinkList.h"

#include "TestObject.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

// Owns the objects a test puts into a list, as a layer store would.
struct ListFixture : ::testing::Test {
    std::vector<std::unique_ptr<TestObject>> objects;
    CLinkList list;

    void fill(int n)
    {
        // Objects get ids 0 to n-1 in order; each Append puts the new node at the tail and makes
        // it current.
        for (int i = 0; i < n; ++i) {
            objects.push_back(std::make_unique<TestObject>(i));
            list.Append(objects.back().get());
        }
    }

    std::vector<int> forward()
    {
        std::vector<int> ids;
        // Walks head to tail with the cursor itself, so afterwards there is no current node.
        for (list.Reset(); list.HasCurrent(); list.Next())
            ids.push_back(idOf(list.Current()));
        return ids;
    }

    std::vector<int> backward()
    {
        std::vector<int> ids;
        // The same walk from tail to head through Prev.
        for (list.ResetToTail(); list.HasCurrent(); list.Prev())
            ids.push_back(idOf(list.Current()));
        return ids;
    }

    void moveCursorTo(int id)
    {
        // Leaves the cursor on the first node, from the head, whose object has this id.
        for (list.Reset(); list.HasCurrent() && idOf(list.Current()) != id; list.Next()) {
        }
        ASSERT_TRUE(list.HasCurrent());
    }

    // head/tail/prev/next links agree with each other and with count.
    void expectConsistent()
    {
        int n = 0;
        const CLLNode *previous = nullptr;
        // Follows the owning next links from the head; each node's prev must be the node visited
        // just before it, null for the head.
        for (const CLLNode *node = list.head(); node; node = node->next.get()) {
            EXPECT_EQ(node->prev, previous);
            previous = node;
            ++n;
        }
        // The last node reached must be the tail, and the number walked must equal count.
        EXPECT_EQ(list.tail(), previous);
        EXPECT_EQ(list.count(), n);
    }
};

TEST_F(ListFixture, EmptyListHasNothing)
{
    EXPECT_EQ(list.count(), 0);
    EXPECT_EQ(list.head(), nullptr);
    EXPECT_EQ(list.tail(), nullptr);
    EXPECT_FALSE(list.HasCurrent());
    EXPECT_EQ(list.Current(), nullptr);
    EXPECT_EQ(list.FirstObject(), nullptr);
    EXPECT_EQ(list.LastObject(), nullptr);
    // Moving, removing and restacking on an empty list must all be harmless no-ops.
    list.Reset();
    list.Next();
    list.Prev();
    EXPECT_FALSE(list.HasCurrent());
    EXPECT_EQ(list.Remove(), nullptr);
    list.MoveToHead();
    list.MoveToTail();
    EXPECT_EQ(list.count(), 0);
}

TEST_F(ListFixture, AppendToEmptyMakesHeadAndTail)
{
    fill(1);
    EXPECT_EQ(list.count(), 1);
    EXPECT_EQ(list.head(), list.tail());
    // The cursor follows each append, so with one node it is the head.
    EXPECT_EQ(list.cursor(), list.head());
    EXPECT_EQ(list.FirstObject(), objects[0].get());
    EXPECT_EQ(list.LastObject(), objects[0].get());
    expectConsistent();
}

TEST_F(ListFixture, AppendGoesToTailAndMovesCursor)
{
    fill(3);
    // After three appends the cursor is on the last one, id 2.
    EXPECT_EQ(idOf(list.Current()), 2);
    EXPECT_EQ(forward(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(backward(), (std::vector<int>{2, 1, 0}));
    EXPECT_EQ(idOf(list.FirstObject()), 0);
    EXPECT_EQ(idOf(list.LastObject()), 2);
    expectConsistent();
}

TEST_F(ListFixture, TraversalRunsOffBothEnds)
{
    fill(2);
    list.ResetToTail();
    // Next from the tail and Prev from the head both leave no current node; the list never wraps.
    list.Next();
    EXPECT_FALSE(list.HasCurrent());
    list.Reset();
    list.Prev();
    EXPECT_FALSE(list.HasCurrent());
}

struct RemoveCase {
    const char *name;
    int size;
    int removeId;
    int cursorAfter; // -1: no current node
    std::vector<int> remaining;
};

class ListRemove : public ListFixture, public ::testing::WithParamInterface<RemoveCase>
{
};

TEST_P(ListRemove, CursorMovesToPredecessorElseSuccessor)
{
    const RemoveCase &c = GetParam();
    fill(c.size);
    moveCursorTo(c.removeId);
    // Remove unlinks the cursor's node and hands back its object.
    CDrawObject *removed = list.Remove();
    EXPECT_EQ(idOf(removed), c.removeId);
    EXPECT_EQ(idOf(list.Current()), c.cursorAfter);
    EXPECT_EQ(forward(), c.remaining);
    EXPECT_EQ(list.count(), c.size - 1);
    expectConsistent();
    // The list never deletes what it hands back.
    EXPECT_EQ(idOf(objects[c.removeId].get()), c.removeId);
}

// Removing id 1 of {0, 1, 2} moves the cursor back to 0; removing the head 0 has no predecessor,
// so the cursor goes forward to 1.
INSTANTIATE_TEST_SUITE_P(Cases, ListRemove,
                         ::testing::Values(RemoveCase{"only", 1, 0, -1, {}}, RemoveCase{"head", 3, 0, 1, {1, 2}},
                                           RemoveCase{"middle", 3, 1, 0, {0, 2}}, RemoveCase{"tail", 3, 2, 1, {0, 1}}),
                         [](const auto &info) { return info.param.name; });

TEST_F(ListFixture, RemovingOnlyNodeLeavesEverythingNull)
{
    fill(1);
    // A bookmark on the only node is cleared along with it.
    list.SaveBookmark();
    list.Remove();
    EXPECT_EQ(list.head(), nullptr);
    EXPECT_EQ(list.tail(), nullptr);
    EXPECT_EQ(list.cursor(), nullptr);
    EXPECT_EQ(list.bookmark(), nullptr);
    EXPECT_EQ(list.count(), 0);
}

TEST_F(ListFixture, RemoveAllFromTailEmptiesList)
{
    fill(4);
    int removed = 0;
    list.ResetToTail();
    // Each Remove at the tail moves the cursor back to the new tail, so the loop empties the list
    // in four steps.
    while (list.HasCurrent()) {
        list.Remove();
        ++removed;
    }
    EXPECT_EQ(removed, 4);
    EXPECT_EQ(list.count(), 0);
    expectConsistent();
}

struct MoveCase {
    const char *name;
    bool toHead;
    int moveId;
    std::vector<int> order;
};

class ListMove : public ListFixture, public ::testing::WithParamInterface<MoveCase>
{
};

TEST_P(ListMove, RestacksCursorNodeAndKeepsCursorOnIt)
{
    const MoveCase &c = GetParam();
    fill(4);
    moveCursorTo(c.moveId);
    if (c.toHead)
        list.MoveToHead();
    else
        list.MoveToTail();
    // The moved node stays current.
    EXPECT_EQ(idOf(list.Current()), c.moveId);
    EXPECT_EQ(forward(), c.order);
    std::vector<int> reversed(c.order.rbegin(), c.order.rend());
    EXPECT_EQ(backward(), reversed);
    expectConsistent();
}

// Moving the head to the head, or the tail to the tail, keeps the order.
INSTANTIATE_TEST_SUITE_P(
    Cases, ListMove,
    ::testing::Values(MoveCase{"tailToHead", true, 3, {3, 0, 1, 2}}, MoveCase{"middleToHead", true, 2, {2, 0, 1, 3}},
                      MoveCase{"headIsNoOp", true, 0, {0, 1, 2, 3}}, MoveCase{"headToTail", false, 0, {1, 2, 3, 0}},
                      MoveCase{"middleToTail", false, 1, {0, 2, 3, 1}}, MoveCase{"tailIsNoOp", false, 3, {0, 1, 2, 3}}),
    [](const auto &info) { return info.param.name; });

TEST_F(ListFixture, BookmarkRestoresCursor)
{
    fill(3);
    moveCursorTo(1);
    list.SaveBookmark();
    list.ResetToTail();
    // The cursor returns to id 1 after being moved to the tail.
    list.RestoreBookmark();
    EXPECT_EQ(idOf(list.Current()), 1);
    // A bookmark taken with no current node restores "no current node".
    list.Reset();
    // Prev from the head leaves no current node, and that is what gets saved.
    list.Prev();
    list.SaveBookmark();
    list.Reset();
    list.RestoreBookmark();
    EXPECT_FALSE(list.HasCurrent());
}

TEST_F(ListFixture, BookmarkOnRemovedNodeFollowsTheCursor)
{
    fill(3);
    moveCursorTo(1);
    list.SaveBookmark();
    // Removing id 1 moves the cursor to 0, and the bookmark on the removed node follows it there.
    list.Remove();
    list.Reset();
    list.RestoreBookmark();
    EXPECT_EQ(idOf(list.Current()), 0);

    // Removing the head with the bookmark on it moves the bookmark to the new head.
    moveCursorTo(0);
    list.SaveBookmark();
    // The list is {0, 2} here; removing the head leaves 2, and the bookmark lands on it.
    list.Remove();
    list.ResetToTail();
    list.RestoreBookmark();
    EXPECT_EQ(idOf(list.Current()), 2);
}

// Nodes without an object (-1 below) go; a cursor or bookmark on one moves to the live node
// before it, else to the first live node after it, else to none.
TEST_F(ListFixture, RemovingEmptyNodesKeepsTheRestAndMovesCursorAndBookmark)
{
    struct Case {
        const char *label;
        std::vector<int> nodes;
        int cursorAt;    // position in `nodes`
        int bookmarkAt;  // position in `nodes`
        int cursorAfter; // id, -1 for none
        int bookmarkAfter;
    };
    // In {0, -1, 1} the cursor on the empty node moves back to 0 while the bookmark on id 1 stays.
    // In {-1, -1, 2, 3} both lie in the leading run and go forward to 2.
    const Case cases[] = {
        {"empty in the middle", {0, -1, 1}, 1, 2, 0, 1},       {"empty run at the head", {-1, -1, 2, 3}, 0, 1, 2, 2},
        {"empty run at the tail", {0, 1, -1, -1}, 3, 2, 1, 1}, {"only empty nodes", {-1, -1}, 0, 1, -1, -1},
        {"cursor on a live node", {-1, 1, -1}, 1, 0, 1, 1},
    };
    for (const Case &c : cases) {
        CLinkList l;
        std::vector<std::unique_ptr<TestObject>> owned;
        std::vector<int> live;
        for (int id : c.nodes) {
            if (id < 0) {
                // A null object makes an empty node.
                l.Append(nullptr);
                continue;
            }
            owned.push_back(std::make_unique<TestObject>(id));
            l.Append(owned.back().get());
            live.push_back(id);
        }
        l.Reset();
        // The bookmark is placed first and the cursor walked afterwards, because both are set
        // through the one cursor.
        for (int i = 0; i < c.bookmarkAt; ++i)
            l.Next();
        l.SaveBookmark();
        l.Reset();
        for (int i = 0; i < c.cursorAt; ++i)
            l.Next();

        // The return is the number of empty nodes removed.
        EXPECT_EQ(l.RemoveEmptyNodes(), int(c.nodes.size() - live.size())) << c.label;
        EXPECT_EQ(l.HasCurrent() ? idOf(l.Current()) : -1, c.cursorAfter) << c.label;
        l.RestoreBookmark();
        EXPECT_EQ(l.HasCurrent() ? idOf(l.Current()) : -1, c.bookmarkAfter) << c.label;
        std::vector<int> ids;
        int n = 0;
        const CLLNode *previous = nullptr;
        // The same link checks as expectConsistent, run on this local list, which the fixture's
        // helper does not see.
        for (const CLLNode *node = l.head(); node; node = node->next.get(), ++n) {
            EXPECT_EQ(node->prev, previous) << c.label;
            previous = node;
            ids.push_back(idOf(node->object));
        }
        EXPECT_EQ(l.tail(), previous) << c.label;
        EXPECT_EQ(l.count(), n) << c.label;
        EXPECT_EQ(ids, live) << c.label;
    }
}

TEST(LinkList, DestroyingListLeavesObjectsAlive)
{
    const int before = CDrawObject::liveCount();
    auto kept = std::make_unique<TestObject>(7);
    {
        CLinkList scratch;
        // The same object goes in twice; destroying the list must not delete it even once.
        scratch.Append(kept.get());
        scratch.Append(kept.get());
    }
    // Only kept remains alive beyond the starting count.
    EXPECT_EQ(CDrawObject::liveCount(), before + 1);
}

TEST(LinkList, DeleteObjectsDeletesEveryObjectAndEmpties)
{
    const int before = CDrawObject::liveCount();
    CLinkList list;
    for (int i = 0; i < 5; ++i)
        list.Append(new TestObject(i));
    list.SaveBookmark();
    EXPECT_EQ(CDrawObject::liveCount(), before + 5);
    list.DeleteObjects();
    EXPECT_EQ(CDrawObject::liveCount(), before);
    EXPECT_EQ(list.count(), 0);
    EXPECT_EQ(list.head(), nullptr);
    // The bookmark is cleared with the nodes.
    EXPECT_EQ(list.bookmark(), nullptr);
}

TEST(LinkList, LongListIsDestroyedWithoutRecursion)
{
    // Every node shares one object, so only the nodes cost memory.
    TestObject shared;
    auto list = std::make_unique<CLinkList>();
    for (int i = 0; i < 1'000'000; ++i)
        list->Append(&shared);
    EXPECT_EQ(list->count(), 1'000'000);
    // Destroying a million nodes must not take one nested call per node, or the stack could run
    // out.
    list.reset();
}

} // namespace
