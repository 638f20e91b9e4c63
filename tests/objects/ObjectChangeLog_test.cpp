// Whoever keeps results per object between repaints (the view's paint index) learns of every
// change that moves what an object paints: for every kind and every change made from outside, a
// watched object whose painted extent changed has been logged, and an unwatched one never is.

#include "objects/ObjectChangeLog.h"

#include "ObjectMakers.h"

#include "objects/DrawObject.h"
#include "objects/HandleId.h"
#include "support/ProcessState.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

static void PrintTo(const KindMaker &maker, std::ostream *os)
{
    *os << "kind " << maker.code;
}

namespace
{
using platform::PointF;

bool loggedSince(const ObjectChangeLog::Mark &mark, const CDrawObject *object)
{
    bool logged = false;
    const bool told = ObjectChangeLog::Since(mark, [&](const CDrawObject *o) { logged = logged || o == object; });
    return told && logged;
}

class ObjectChangeLogEveryKind : public ::testing::TestWithParam<KindMaker>
{
protected:
    std::unique_ptr<CDrawObject> make()
    {
        std::mt19937 random(7);
        return GetParam().make({40, 30, 160, 90}, random);
    }
    ProcessState processState;
};

TEST_P(ObjectChangeLogEveryKind, EveryChangeOfWhatAnObjectPaintsIsLogged)
{
    const platform::Pen wide(0xFF802020, 7.0f);
    const platform::Brush fill(0xFF20A040);
    const platform::Font large(QStringLiteral("Arial"), 30.0f);
    const auto drag = [](CDrawObject &o, int handle, PointF delta) {
        o.SetHandle(handle);
        o.MoveHandle(delta, nullptr, false);
    };
    struct Case {
        const char *label;
        std::function<void(CDrawObject &)> change;
    };
    const Case cases[] = {
        {"moved", [&](CDrawObject &o) { drag(o, HandleId::None, PointF(30, 20)); }},
        {"resized", [&](CDrawObject &o) { drag(o, HandleId::BottomRight, PointF(40, 25)); }},
        {"turned", [](CDrawObject &o) { o.Rotate(35.0f, nullptr); }},
        {"flipped", [](CDrawObject &o) { o.Flip(-1, 1, nullptr); }},
        {"a wide pen", [&](CDrawObject &o) { o.SetPen(&wide); }},
        {"arrow heads", [](CDrawObject &o) { o.SetLineCaps(3, 5); }},
        {"a brush", [&](CDrawObject &o) { o.SetBrush(&fill); }},
        {"a large font", [&](CDrawObject &o) { o.SetFont(&large, false); }},
        {"aligned to the right", [](CDrawObject &o) { o.SetTextAlignment(2); }},
        {"selected", [](CDrawObject &o) { o.Select(true); }},
        {"hidden", [](CDrawObject &o) { o.SetVisible(false); }},
    };
    for (const Case &c : cases) {
        const std::unique_ptr<CDrawObject> watched = make();
        const std::unique_ptr<CDrawObject> unwatched = make();
        ASSERT_TRUE(watched && unwatched);
        watched->WatchChanges();
        const platform::RectF before = watched->PaintedExtent();
        const ObjectChangeLog::Mark mark = ObjectChangeLog::Now();
        c.change(*watched);
        c.change(*unwatched);
        if (!(watched->PaintedExtent() == before))
            EXPECT_TRUE(loggedSince(mark, watched.get())) << c.label;
        EXPECT_FALSE(loggedSince(mark, unwatched.get())) << c.label;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryKind, ObjectChangeLogEveryKind, ::testing::ValuesIn(KindMakers()),
                         [](const auto &info) { return "code" + std::to_string(info.param.code); });

// A reader that comes after the log forgot (a watched object was destroyed, which a reader may
// still hold) is told to look at everything.
TEST(ObjectChangeLog, DestroyingAWatchedObjectMakesReadersLookAtEverything)
{
    ProcessState processState;
    std::mt19937 random(1);
    std::unique_ptr<CDrawObject> object = KindMakers().front().make({0, 0, 50, 50}, random);
    const ObjectChangeLog::Mark mark = ObjectChangeLog::Now();
    EXPECT_TRUE(ObjectChangeLog::Since(mark, [](const CDrawObject *) {}));
    object->WatchChanges();
    object.reset();
    EXPECT_FALSE(ObjectChangeLog::Since(mark, [](const CDrawObject *) {}));
}

} // namespace
