// What objects keep for painting between repaints (Qt paths, glyph outlines of texts and labels)
// and what the view's index keeps of where they paint is never stale: after every kind of edit, a
// repaint of the edited drawing, tile by tile from the index that served the repaints before the
// edit, shows exactly what a freshly opened copy of the same drawing shows.

#include "GenerateDrawing.h"
#include "TileRepaint.h"

#include "core/RecordingUi.h"
#include "core/Settings.h"
#include "core/UiScope.h"
#include "document/DrawingState.h"
#include "document/EditTransaction.h"
#include "document/LLNode.h"
#include "document/Layers.h"
#include "document/LinkList.h"
#include "document/TarnDoc.h"
#include "document/UndoHistory.h"
#include "measure/UnitUtils.h"
#include "objects/AbstractText.h"
#include "objects/DrawObject.h"
#include "objects/HandleId.h"
#include "support/ProcessState.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace
{
using platform::PointF;

class PaintCaches : public ::testing::Test
{
protected:
    static constexpr float Zoom = 1.5f;
    static constexpr int Tile = 40;

    PaintCaches()
    {
        settings().ShowDimensions = false;
        UnitSetting = UnitPixel;
        ScaleSetting = 1;
        // Every kind twice, groups and joined hollow walls among them, on three layers, as a
        // drawing opened from its file.
        {
            CTarnDoc generated(A4PageHooks());
            generated.OnNewDocument();
            const QSize sheet = GenerateDrawing(*generated.store(), 42);
            drawingState().drawingWidth = sheet.width();
            drawingState().drawingHeight = sheet.height();
            EXPECT_TRUE(generated.OnSaveDocument(dir.filePath(QStringLiteral("plan.vdw"))));
        }
        EXPECT_TRUE(doc.OnOpenDocument(dir.filePath(QStringLiteral("plan.vdw"))));
        for (int slot = 0; slot < CLayers::SlotCount; ++slot)
            if (doc.store()->InUse(slot))
                for (const CLLNode *node = doc.store()->lists[slot]->head(); node; node = node->next.get())
                    objects.push_back(node->object);
    }

    // The first object of the kind.
    CDrawObject *kind(int type) const
    {
        for (CDrawObject *object : objects)
            if (object->GetType() == type)
                return object;
        ADD_FAILURE() << "no object of kind " << type;
        return objects.front();
    }

    // Every tile of the drawing repainted from the kept index, against a whole paint of the
    // drawing saved and opened again.
    std::string differenceFromFreshCopy()
    {
        const QString path = dir.filePath(QStringLiteral("copy.vdw"));
        if (!doc.OnSaveDocument(path))
            return "the drawing could not be saved";
        CTarnDoc fresh;
        if (!fresh.OnOpenDocument(path))
            return "the copy could not be opened";
        const QSize size(int(float(drawingState().drawingWidth) * Zoom),
                         int(float(drawingState().drawingHeight) * Zoom));
        const QImage whole = wholePaint(*fresh.store(), Zoom, size);
        return tileDifference(doc, index, Zoom, whole, Tile);
    }

    ProcessState processState;
    RecordingUi recorder;
    UiScope scope{recorder};
    QTemporaryDir dir;
    CTarnDoc doc;
    CPaintIndex index;
    std::vector<CDrawObject *> objects;
};

// Each edit is one undo step, as the editor makes it.
void edit(CTarnDoc &doc, const std::function<void()> &change)
{
    EditTransaction transaction(doc);
    change();
    transaction.Commit();
}

void moveBy(CDrawObject *object, int handle, PointF delta)
{
    object->SetHandle(handle);
    object->MoveHandle(delta, nullptr, false);
    object->SetHandle(HandleId::None);
}

TEST_F(PaintCaches, EveryEditShowsAsAFreshCopyOfTheDrawingDoes)
{
    constexpr int Text = 2, VectorText = 3, Dimension = 6, Box = 9, Ellipse = 10, Studs = 20, Group = 25,
                  HollowWall = 27;
    struct Case {
        const char *label;
        std::function<void()> change;
    };
    const platform::Pen widePen(0xFFC02020, 5.0f);
    const platform::Brush green(0xFF20A040);
    const platform::Font large(QStringLiteral("Arial"), 22.0f);
    const Case cases[] = {
        {"a box moved", [&] { edit(doc, [&] { moveBy(kind(Box), HandleId::None, PointF(70, 40)); }); }},
        {"a box resized by a corner",
         [&] { edit(doc, [&] { moveBy(kind(Box), HandleId::BottomRight, PointF(30, 25)); }); }},
        {"an ellipse turned", [&] { edit(doc, [&] { kind(Ellipse)->Rotate(30.0f, nullptr); }); }},
        {"studs flipped", [&] { edit(doc, [&] { kind(Studs)->Flip(-1, 1, nullptr); }); }},
        {"a dimension line moved, its label with it",
         [&] { edit(doc, [&] { moveBy(kind(Dimension), HandleId::None, PointF(-50, 35)); }); }},
        {"a dimension line lengthened, its label saying so",
         [&] { edit(doc, [&] { moveBy(kind(Dimension), HandleId::LineEnd, PointF(60, 0)); }); }},
        {"a wide pen", [&] { edit(doc, [&] { kind(Box)->SetPenStyle(&widePen); }); }},
        {"a new brush", [&] { edit(doc, [&] { kind(Ellipse)->SetBrush(&green); }); }},
        {"a text retyped",
         [&] {
             edit(doc, [&] {
                 auto *text = static_cast<CAbstractText *>(kind(Text));
                 text->ReopenText();
                 text->FinishCreateText(QStringLiteral("Dining"));
             });
         }},
        {"a text in a larger font", [&] { edit(doc, [&] { kind(Text)->SetFont(&large, false); }); }},
        {"a vector text in a larger font", [&] { edit(doc, [&] { kind(VectorText)->SetFont(&large, false); }); }},
        {"a text moved", [&] { edit(doc, [&] { moveBy(kind(Text), HandleId::None, PointF(25, 60)); }); }},
        {"a hollow wall moved onto others",
         [&] { edit(doc, [&] { moveBy(kind(HollowWall), HandleId::None, PointF(64, 0)); }); }},
        {"a group moved", [&] { edit(doc, [&] { moveBy(kind(Group), HandleId::None, PointF(-30, -45)); }); }},
        {"undone", [&] { doc.history().Undo(); }},
        {"undone again", [&] { doc.history().Undo(); }},
        {"redone", [&] { doc.history().Redo(); }},
        {"a layer hidden",
         [&] {
             doc.store()->displayFlags[1] = 0;
             doc.NoteDrawingChanged();
         }},
        {"the layer shown again",
         [&] {
             doc.store()->displayFlags[1] = 1;
             doc.NoteDrawingChanged();
         }},
    };
    ASSERT_EQ(differenceFromFreshCopy(), "") << "before any edit";
    for (const Case &c : cases) {
        c.change();
        ASSERT_EQ(differenceFromFreshCopy(), "") << c.label;
    }
}

// Moving one object measures that object again, not the whole drawing.
TEST_F(PaintCaches, AMoveMeasuresOnlyTheObjectThatMoved)
{
    ASSERT_EQ(differenceFromFreshCopy(), "");
    const int builds = index.builds();
    const int remeasured = index.remeasured();
    edit(doc, [&] { moveBy(kind(9), HandleId::None, PointF(70, 40)); });
    ASSERT_EQ(differenceFromFreshCopy(), "");
    EXPECT_EQ(index.builds(), builds);
    EXPECT_EQ(index.remeasured() - remeasured, 1);
}

} // namespace
