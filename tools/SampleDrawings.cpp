#include "SampleDrawings.h"

#include "GenerateDrawing.h"
#include "ObjectMakers.h"

#include "document/DrawingState.h"
#include "document/Layers.h"
#include "document/TarnDoc.h"
#include "objects/Blinds.h"
#include "objects/DrawObject.h"
#include "objects/HollowWall.h"
#include "objects/SpecialLine.h"
#include "objects/StudSettings.h"
#include "objects/Text.h"
#include "objects/TextVector.h"
#include "objects/Wall.h"

namespace
{
using platform::PointF;
using platform::RectF;

// Adds a finished object to the Base layer; false when it could not be finished.
bool place(CLayers &layers, std::unique_ptr<CDrawObject> object)
{
    if (!object || !object->IsComplete())
        return false;
    object->SetLayer(0);
    layers.lists[0]->Append(object.release());
    return true;
}

std::unique_ptr<CDrawObject> label(const RectF &box, const QString &text, float size, int style = 0)
{
    const platform::Brush ink(0xFF202020);
    const platform::Font font(QStringLiteral("Arial"), size, style);
    auto object = std::make_unique<CText>(nullptr, &ink, &font, 1, false);
    object->AddPoint({box.X, box.Y});
    object->TrackPoint({box.X + box.Width, box.Y + box.Height});
    if (!object->FinishCreate(false) || !object->FinishCreateText(text))
        return nullptr;
    return object;
}
} // namespace

bool SampleDrawings::WriteShapes(const QString &path)
{
    CTarnDoc doc(A4PageHooks());
    if (!doc.OnNewDocument())
        return false;
    CLayers &layers = *doc.store();
    std::mt19937 random(7);
    constexpr float CellWidth = 170, CellHeight = 120, Margin = 30;
    const int columns = int((drawingState().drawingWidth - 2 * Margin) / CellWidth);
    int cell = 0;
    for (const KindMaker &maker : KindMakers()) {
        const platform::RectF box(Margin + float(cell % columns) * CellWidth + 20,
                                  Margin + float(cell / columns) * CellHeight + 20, CellWidth - 40, CellHeight - 40);
        if (!place(layers, maker.make(box, random)))
            return false;
        ++cell;
    }
    return doc.OnSaveDocument(path);
}

bool SampleDrawings::WriteHouse(const QString &path)
{
    CTarnDoc doc(A4PageHooks());
    if (!doc.OnNewDocument())
        return false;
    CLayers &layers = *doc.store();
    bool ok = true;

    // The outside: hollow walls of one colour and fill, so their corners join, with the front door
    // left open between x = 324 and 360. Drawing pixels are inches at the sample's 1:96 scale; the
    // long walls run on by half the thickness so that the corners close.
    const platform::Pen outline(0xFF303030, 1.0f);
    const platform::Brush masonry(0xFFD8D0C0);
    const platform::Font dimensionFont(QStringLiteral("Arial"), 9.0f);
    const PointF outside[][2] = {{{80, 160}, {560, 160}},
                                 {{560, 160}, {560, 520}},
                                 {{560, 520}, {360, 520}},
                                 {{324, 520}, {80, 520}},
                                 {{80, 520}, {80, 160}}};
    for (const auto &run : outside) {
        const bool east = run[0].X == 560 && run[1].X == 560;
        // The east wall shows its own dimension line, on its outer (right-hand) side.
        auto wall = std::make_unique<CHollowWall>(&outline, &masonry, &dimensionFont, 0, east);
        wall->SetThickness(10.0f);
        wall->AddPoint(run[0]);
        wall->TrackPoint(run[1]);
        ok &= wall->FinishCreate(false);
        wall->SetShowDimension(east);
        ok &= place(layers, std::move(wall));
    }

    // Inside: solid walls, with a doorway between the living room and the bedroom.
    const platform::Pen partition(0xFF404040, 4.0f);
    const PointF inside[][2] = {{{320, 160}, {320, 380}}, {{320, 416}, {320, 520}}, {{320, 340}, {560, 340}}};
    for (const auto &run : inside) {
        auto wall = DragOut<CWall>(run[0], run[1], &partition, nullptr, &dimensionFont, 0, false);
        if (wall)
            wall->SetPen(&partition); // a new wall starts 3 pixels thick; this one is 4
        ok &= place(layers, std::move(wall));
    }

    // Overall dimensions, arrow-headed, outside the plan.
    const platform::Pen dimensionPen(0xFF000000, 1.0f);
    const platform::Brush dimensionText(0xFF000000);
    const struct {
        PointF from, to;
        int caps;
    } dimensions[] = {{{75, 125}, {565, 125}, 10}, {{45, 155}, {45, 525}, 10}, {{324, 555}, {360, 555}, 7}};
    for (const auto &run : dimensions) {
        auto dimension = DragOut<CSpecialLine>(run.from, run.to, &dimensionPen, &dimensionText);
        if (dimension)
            dimension->SetLineCaps(run.caps, run.caps);
        ok &= place(layers, std::move(dimension));
    }

    ok &= place(layers, label({80, 50, 480, 40}, QStringLiteral("Sample house"), 20.0f, 1));
    ok &= place(layers, label({100, 190, 200, 30}, QStringLiteral("Living room"), 12.0f));
    ok &= place(layers, label({340, 190, 200, 30}, QStringLiteral("Kitchen"), 12.0f));
    ok &= place(layers, label({340, 370, 200, 30}, QStringLiteral("Bedroom"), 12.0f));

    // The dining table with its chairs, and a bed: furniture groups as a library would place them.
    std::mt19937 random(11);
    for (const KindMaker &maker : KindMakers()) {
        if (maker.code == 25) {
            ok &= place(layers, maker.make(RectF(110, 300, 160, 110), random));
            ok &= place(layers, maker.make(RectF(400, 420, 110, 80), random));
        }
        if (maker.code == 22)
            ok &= place(layers, maker.make(RectF(400, 640, 150, 100), random));
    }

    // A deck of joists in front of the house, 2-inch studs every 16 inches at 1:96.
    const StudSettings kept = studSettings();
    studSettings() = {1, 192, 600, 1536};
    const platform::Pen timber(0xFF6A4A2A, 1.0f);
    const platform::Brush deck(0xFFC8A070);
    ok &= place(layers, DragOut<CBlinds>({120, 600}, {320, 720}, &timber, &deck));
    studSettings() = kept;
    ok &= place(layers, label({120, 730, 200, 24}, QStringLiteral("Deck"), 10.0f));

    const platform::Font northFont(QStringLiteral("Arial"), 16.0f, 1);
    auto north = std::make_unique<CTextVector>(nullptr, &dimensionText, &northFont, 1, false);
    north->AddPoint({590, 300});
    north->TrackPoint({690, 330});
    if (north->FinishCreate(false) && north->FinishCreateText(QStringLiteral("North")))
        north->Rotate(-90.0f, nullptr);
    ok &= place(layers, std::move(north));

    return ok && doc.OnSaveDocument(path);
}
