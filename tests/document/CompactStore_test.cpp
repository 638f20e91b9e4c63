#include "document/CompactStore.h"

#include "GenerateDrawing.h"
#include "TestObject.h"
#include "document/Layers.h"
#include "objects/DrawObject.h"
#include "platform/File.h"
#include "support/ProcessState.h"

#include <QBuffer>
#include <QByteArray>

#include <algorithm>

#include <gtest/gtest.h>

namespace
{

QByteArray savedBytes(CLayers &layers)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    CFile file(&buffer);
    EXPECT_TRUE(layers.Write(file));
    return bytes;
}

// What a record leaves out, object by object in walk order: the flags with selection and
// reshape mode, visibility, the current handle, the creation points and the read-outs.
std::vector<QString> sessionsOf(const CLayers &layers)
{
    std::vector<QString> sessions;
    for (const auto &list : layers.lists) {
        if (!list)
            continue;
        for (const CLLNode *node = list->head(); node; node = node->next.get()) {
            const CDrawObject &o = *node->object;
            QString text = QStringLiteral("%1 %2 %3 %4 %5/%6")
                               .arg(o.flags())
                               .arg(o.IsVisible())
                               .arg(o.GetCurrentHandle())
                               .arg(o.GetPointCount())
                               .arg(o.GetWidthText(), o.GetHeightText());
            for (const platform::PointF &p : o.GetPoints())
                text += QStringLiteral(" %1,%2").arg(p.X).arg(p.Y);
            sessions.push_back(text);
        }
    }
    return sessions;
}

struct CompactStoreTest : ::testing::Test {
    ProcessState processState;
    CLayers live;
    CCompactStore::Memo memo;

    CompactStoreTest() { GenerateDrawing(live, 120); }

    CDrawObject *objectAt(int slot, int index)
    {
        const CLLNode *node = live.lists[slot]->head();
        for (int i = 0; i < index && node; ++i)
            node = node->next.get();
        return node ? node->object : nullptr;
    }
};

// Every kind comes back saving the same bytes, with the state a record leaves out.
TEST_F(CompactStoreTest, GivesBackEveryObjectAsItWas)
{
    objectAt(0, 3)->Select(true);
    objectAt(1, 5)->SetVisible(false);
    objectAt(2, 7)->SetHandle(3);
    objectAt(2, 8)->Select(true);
    live.SetName(1, QStringLiteral("Doors"));
    live.currentLayer = 2;
    const QByteArray before = savedBytes(live);
    const std::vector<QString> sessions = sessionsOf(live);

    const std::unique_ptr<CCompactStore> kept = CCompactStore::Keep(live, memo);
    std::unique_ptr<CLayers> restored = kept->Restore(nullptr);
    EXPECT_EQ(savedBytes(*restored), before);
    EXPECT_EQ(sessionsOf(*restored), sessions);
    EXPECT_EQ(restored->NameOf(1), QStringLiteral("Doors"));
    EXPECT_EQ(restored->currentLayer, 2);
    EXPECT_NE(restored->lists[0]->FirstObject(), live.lists[0]->FirstObject()) << "objects of its own";
}

// A step after an edit of one object adds the bytes of that object alone; the steps before and
// after it still give back their own drawings.
TEST_F(CompactStoreTest, StepsShareTheBytesOfUnchangedObjects)
{
    const QByteArray before = savedBytes(live);
    const std::unique_ptr<CCompactStore> first = CCompactStore::Keep(live, memo);
    objectAt(1, 4)->SetName(QStringLiteral("Renamed"));
    const QByteArray after = savedBytes(live);
    const std::unique_ptr<CCompactStore> second = CCompactStore::Keep(live, memo);
    const std::unique_ptr<CCompactStore> third = CCompactStore::Keep(live, memo);

    EXPECT_GT(first->AddedBytes(), 0u);
    EXPECT_GT(second->AddedBytes(), 0u);
    EXPECT_LT(second->AddedBytes() * 40, first->AddedBytes());
    EXPECT_EQ(third->AddedBytes(), 0u);
    EXPECT_EQ(savedBytes(*first->Restore(nullptr)), before);
    EXPECT_EQ(savedBytes(*second->Restore(nullptr)), after);

    // A store made live again is known to the memo: keeping it again adds nothing.
    std::unique_ptr<CLayers> back = first->Restore(&memo);
    EXPECT_EQ(CCompactStore::Keep(*back, memo)->AddedBytes(), 0u);
}

// Making a step live again takes over the objects the step after it left alone, and reads back
// only the ones that changed; the donor keeps (and deletes) those.
TEST_F(CompactStoreTest, MakingAStepLiveTakesOverTheObjectsLeftAlone)
{
    const QByteArray before = savedBytes(live);
    const std::unique_ptr<CCompactStore> kept = CCompactStore::Keep(live, memo);
    CDrawObject *untouched = objectAt(0, 2);
    CDrawObject *renamed = objectAt(1, 4);
    renamed->SetName(QStringLiteral("Renamed"));
    CCompactStore::Keep(live, memo); // the live drawing, kept for Redo
    const int alive = CDrawObject::liveCount();

    std::unique_ptr<CLayers> restored = kept->Restore(&memo, &live);
    EXPECT_EQ(savedBytes(*restored), before);
    std::vector<const CDrawObject *> objects;
    for (const auto &list : restored->lists) {
        for (const CLLNode *node = list ? list->head() : nullptr; node; node = node->next.get())
            objects.push_back(node->object);
    }
    EXPECT_NE(std::find(objects.begin(), objects.end(), untouched), objects.end());
    EXPECT_EQ(std::find(objects.begin(), objects.end(), renamed), objects.end());
    EXPECT_EQ(CDrawObject::liveCount(), alive + 1) << "only the renamed object was read back";
    EXPECT_EQ(live.lists[0]->head()->next->next->object, nullptr) << "the donor lets go of what it gave";
}

// A kind that its type code does not make again is kept as an exact copy, in its place.
TEST_F(CompactStoreTest, KeepsAnObjectNoRecordMakesAgainAsACopy)
{
    auto *odd = new TestObject(42);
    odd->SetLayer(0);
    live.lists[0]->Append(odd);
    const int count = live.lists[0]->count();

    std::unique_ptr<CLayers> restored = CCompactStore::Keep(live, memo)->Restore(nullptr);
    ASSERT_EQ(restored->lists[0]->count(), count);
    const auto *copy = dynamic_cast<const TestObject *>(restored->lists[0]->LastObject());
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, odd);
    EXPECT_EQ(copy->id, 42);
}

} // namespace
