#pragma once

#include "PointerFixture.h"

#include <functional>
#include <string>

// The pointer fixture with fresh drawings for the cases of a table, and the check that a command
// is exactly one undo step.
class ArrangeFixture : public PointerFixture
{
protected:
    // An empty drawing with no history: every case of a table starts from it.
    void fresh()
    {
        auto layers = std::make_unique<CLayers>();
        layers->lists[0] = std::make_unique<CLinkList>();
        doc.SetStore(std::move(layers));
    }
    // What a step must give back: the saved bytes.
    virtual QByteArray snapshot() { return saved(); }
    // Runs `command`, which must answer `changes`: then one undo step that Undo takes back to the
    // snapshot of before and Redo forward to that of after; otherwise none. The drawing's objects
    // are copies after this.
    void expectStep(const std::function<bool()> &command, bool changes, const std::string &label)
    {
        const QByteArray before = snapshot();
        const int steps = doc.history().UndoCount();
        EXPECT_EQ(command(), changes) << label;
        EXPECT_FALSE(doc.history().InEdit()) << label;
        const QByteArray after = snapshot();
        if (!changes) {
            EXPECT_EQ(doc.history().UndoCount(), steps) << label;
            EXPECT_EQ(after, before) << label;
            return;
        }
        EXPECT_NE(after, before) << label;
        ASSERT_EQ(doc.history().UndoCount(), steps + 1) << label;
        ASSERT_TRUE(doc.history().Undo());
        EXPECT_EQ(snapshot(), before) << label;
        ASSERT_TRUE(doc.history().Redo());
        EXPECT_EQ(snapshot(), after) << label;
    }
};
