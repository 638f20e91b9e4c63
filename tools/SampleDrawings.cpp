#include "SampleDrawings.h"

#include "GenerateDrawing.h"
#include "ObjectMakers.h"
#include "SamplePlan.h"

#include "document/DrawingState.h"
#include "document/Layers.h"
#include "document/PageGeometry.h"
#include "document/TarnDoc.h"
#include "measure/UnitUtils.h"
#include "objects/DrawObject.h"

#include <utility>
#include <vector>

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

namespace
{
// A wall, door or dimension line from one point to another.
struct Run {
    PointF from, to;
};

// A piece of furniture (or a window) from a shipped library: the library, the object's name, the
// top left corner of its box as placed and how far it is turned.
struct Piece {
    const char *library, *name;
    PointF corner;
    float degrees = 0.0f;
};

struct Label {
    RectF box;
    const char *text;
    float size = 11.0f;
    int style = 0;
};

// What a plan is made of, in the order it is built: the outside walls (hollow), the inside walls
// (solid), the doors cut into them, the windows set into the outside walls, the furniture on its
// own layer, then dimension lines and labels on the Base layer.
struct PlanSheet {
    std::vector<Run> outside;
    float outsideThickness;
    std::vector<Run> inside;
    float insideWidth;
    std::vector<Run> doors; // hinge, latch
    std::vector<Piece> windows;
    std::vector<Piece> furniture;
    std::vector<Run> dimensions;
    std::vector<Label> labels;
};

bool WritePlan(const PlanSheet &sheet, bool landscape, const QString &libraries, const QString &path)
{
    CTarnDoc doc(A4PageHooks());
    if (!doc.OnNewDocument())
        return false;
    UnitSetting = UnitFeetInches;
    ScaleSetting = 96;
    DrawingState &state = drawingState();
    if (landscape) {
        // The page setup's answer for the same paper turned: its sides and margins change places.
        PageSetupRecord turned = state.pageSetup;
        std::swap(turned.paperWidth, turned.paperHeight);
        const PageSetupRecord::Margins m = turned.margins;
        turned.margins = {m.top, m.left, m.bottom, m.right};
        if (!PageGeometry::ApplyPageSetup(state, turned, true, UnitSetting))
            return false;
    }
    SamplePlan plan(doc, libraries);
    plan.addLayer(1, QStringLiteral("Furniture"));
    for (const Run &run : sheet.outside)
        plan.hollowWall(run.from, run.to, sheet.outsideThickness);
    for (const Run &run : sheet.inside)
        plan.wall(run.from, run.to, sheet.insideWidth);
    for (const Run &run : sheet.doors)
        plan.door(run.from, run.to);
    for (const Piece &piece : sheet.windows)
        plan.furniture(QString::fromUtf8(piece.library), QString::fromUtf8(piece.name), piece.corner, piece.degrees);
    plan.onLayer(1);
    for (const Piece &piece : sheet.furniture)
        plan.furniture(QString::fromUtf8(piece.library), QString::fromUtf8(piece.name), piece.corner, piece.degrees);
    plan.onLayer(0);
    for (const Run &run : sheet.dimensions)
        plan.dimension(run.from, run.to);
    for (const Label &label : sheet.labels)
        plan.label(label.box, QString::fromUtf8(label.text), label.size, label.style);
    doc.store()->currentLayer = 0;
    return plan.ok() && doc.OnSaveDocument(path);
}
} // namespace

bool SampleDrawings::WriteHouse(const QString &libraries, const QString &path)
{
    // 40' by 30' outside: a living and dining room on the west, the kitchen, a bedroom, a laundry
    // and a bathroom on the east. Outside walls are 6" hollow walls (the windows of the library
    // are made for them), inside walls 4" solid ones. The north and south walls run on by half the
    // thickness, so that the corners close.
    PlanSheet house;
    house.outside = {{{77, 160}, {563, 160}}, {{560, 160}, {560, 520}}, {{563, 520}, {77, 520}}, {{80, 520}, {80, 160}}};
    house.outsideThickness = 6;
    house.inside = {{{320, 160}, {320, 520}}, {{320, 330}, {560, 330}}, {{460, 330}, {460, 520}}, {{460, 400}, {560, 400}}};
    house.insideWidth = 4;
    house.doors = {
        {{140, 520}, {176, 520}}, // the front door, 36"
        {{320, 200}, {320, 232}}, // living room to kitchen
        {{320, 386}, {320, 356}}, // living room to bedroom, in the same wall
        {{500, 330}, {470, 330}}, // kitchen to laundry
        {{460, 448}, {460, 420}}, // bedroom to bathroom
    };
    house.windows = {
        {"Windows Plan View", "Fixed window 48\"", {184, 157}},
        {"Windows Plan View", "Fixed window 48\"", {77, 392}, 90},
        {"Windows Plan View", "Fixed window 36\"", {557, 216}, 90},
        {"Windows Plan View", "Fixed window 36\"", {368, 517}, 180},
        {"Windows Plan View", "Fixed window 24\"", {557, 436}, 90},
    };
    house.furniture = {
        {"Lounge room", "Three-seat sofa", {86, 236}, -90},
        {"Lounge room", "Coffee table", {148, 254}, 90},
        {"Lounge room", "Armchair", {196, 168}},
        {"Lounge room", "TV unit", {299, 248}, 90},
        {"Lounge room", "Bookcase", {100, 164}},
        {"Lounge room", "Round table for four", {200, 400}},
        {"Kitchen", "Refrigerator", {325, 163}},
        {"Kitchen", "Counter 72\"", {361, 163}},
        {"Kitchen", "Double sink", {380, 164}},
        {"Kitchen", "Four-burner range", {433, 163}},
        {"Kitchen", "Dishwasher", {464, 164}},
        {"Kitchen", "Breakfast table", {430, 240}},
        {"Bedroom", "Queen bed", {360, 436}, 180},
        {"Bedroom", "Nightstand with lamp", {337, 500}, 180},
        {"Bedroom", "Nightstand with lamp", {423, 500}, 180},
        {"Bedroom", "Dresser", {360, 333}},
        {"Bathroom", "Washer", {529, 336}, 90},
        {"Bathroom", "Dryer", {529, 368}, 90},
        {"Bathroom", "Toilet", {528, 408}, 90},
        {"Bathroom", "Basin", {490, 403}},
        {"Bathroom", "Bathtub 60\"", {494, 486}, 180},
        {"Trees Plan View", "Deciduous tree 12'", {90, 600}},
        {"Trees Plan View", "Shrub 36\"", {270, 610}},
        {"Trees Plan View", "Shrub 24\"", {300, 660}},
        {"Cars", "Sedan", {370, 600}, 90},
    };
    house.dimensions = {
        {{80, 125}, {560, 125}},
        {{45, 160}, {45, 520}},
        {{80, 550}, {320, 550}},
        {{320, 550}, {460, 550}},
        {{460, 550}, {560, 550}},
        {{595, 160}, {595, 330}},
        {{595, 330}, {595, 400}},
        {{595, 400}, {595, 520}},
    };
    house.labels = {
        {{80, 50, 480, 40}, "Sample house", 20, 1},
        {{100, 340, 200, 20}, "Living room"},
        {{330, 300, 120, 20}, "Kitchen"},
        {{330, 392, 130, 20}, "Bedroom"},
        {{462, 374, 66, 16}, "Laundry", 8},
        {{462, 452, 66, 16}, "Bath", 8},
        {{80, 790, 480, 20}, "Scale 1:96 (1/8\" to the foot)", 10},
    };
    return WritePlan(house, false, libraries, path);
}

bool SampleDrawings::WriteApartment(const QString &libraries, const QString &path)
{
    // 56' by 34': the living and dining room on the west; the kitchen and the second bedroom north
    // of a hall that the front door opens into from the east; the bathroom and the main bedroom
    // south of it. Walls as in the house.
    PlanSheet flat;
    flat.outside = {{{97, 130}, {775, 130}}, {{772, 130}, {772, 538}}, {{775, 538}, {97, 538}}, {{100, 538}, {100, 130}}};
    flat.outsideThickness = 6;
    flat.inside = {{{380, 130}, {380, 538}}, {{380, 300}, {772, 300}}, {{560, 130}, {560, 300}},
                   {{380, 360}, {772, 360}}, {{520, 360}, {520, 538}}};
    flat.insideWidth = 4;
    flat.doors = {
        {{772, 346}, {772, 310}}, // the front door, 36"
        {{380, 170}, {380, 202}}, // living room to kitchen
        {{380, 346}, {380, 314}}, // living room to hall, in the same wall
        {{600, 300}, {632, 300}}, // hall to the second bedroom
        {{448, 360}, {420, 360}}, // hall to bathroom
        {{592, 360}, {560, 360}}, // hall to the main bedroom, in the same wall
    };
    flat.windows = {
        {"Windows Plan View", "Fixed window 48\"", {97, 254}, 90},
        {"Windows Plan View", "Fixed window 36\"", {196, 535}},
        {"Windows Plan View", "Fixed window 36\"", {436, 127}},
        {"Windows Plan View", "Fixed window 48\"", {636, 127}},
        {"Windows Plan View", "Fixed window 48\"", {618, 535}},
        {"Windows Plan View", "Fixed window 24\"", {426, 535}},
    };
    flat.furniture = {
        {"Lounge room", "Rug 8' x 5'", {145, 394}, 90},
        {"Lounge room", "Three-seat sofa", {104, 400}, -90},
        {"Lounge room", "Coffee table", {170, 418}, 90},
        {"Lounge room", "Armchair", {157, 350}},
        {"Lounge room", "TV unit", {359, 412}, 90},
        {"Lounge room", "Dining table for six", {160, 170}},
        {"Lounge room", "Bookcase", {290, 133}},
        {"Kitchen", "Counter 96\"", {424, 133}},
        {"Kitchen", "Double sink", {460, 134}},
        {"Kitchen", "Refrigerator", {520, 133}},
        {"Kitchen", "Four-burner range", {530, 190}, 90},
        {"Kitchen", "Dishwasher", {532, 224}, 90},
        {"Kitchen", "Island with stools", {424, 212}},
        {"Bedroom", "Full bed", {694, 170}, 90},
        {"Bedroom", "Nightstand with lamp", {752, 148}, 90},
        {"Bedroom", "Nightstand with lamp", {752, 228}, 90},
        {"Bedroom", "Desk and chair", {580, 134}},
        {"Bedroom", "Wardrobe 48\"", {640, 274}, 180},
        {"Bathroom", "Bathtub 60\"", {386, 505}, 180},
        {"Bathroom", "Toilet", {383, 414}, -90},
        {"Bathroom", "Vanity 36\"", {497, 400}, 90},
        {"Bathroom", "Shower tray 36\" x 36\"", {479, 496}},
        {"Bedroom", "King bed", {689, 410}, 90},
        {"Bedroom", "Nightstand with lamp", {752, 388}, 90},
        {"Bedroom", "Nightstand with lamp", {752, 490}, 90},
        {"Bedroom", "Wardrobe 72\"", {523, 420}, -90},
        {"Bedroom", "Dresser", {610, 363}},
    };
    flat.dimensions = {
        {{100, 100}, {772, 100}},
        {{65, 130}, {65, 538}},
        {{100, 570}, {380, 570}},
        {{380, 570}, {520, 570}},
        {{520, 570}, {772, 570}},
        {{805, 130}, {805, 300}},
        {{805, 300}, {805, 360}},
        {{805, 360}, {805, 538}},
    };
    flat.labels = {
        {{100, 35, 672, 40}, "Sample apartment", 20, 1},
        {{130, 300, 200, 20}, "Living room"},
        {{400, 275, 140, 20}, "Kitchen"},
        {{575, 240, 110, 20}, "Bedroom 2"},
        {{600, 320, 80, 18}, "Hall", 9},
        {{400, 455, 80, 16}, "Bath", 9},
        {{560, 440, 120, 20}, "Bedroom 1"},
        {{100, 600, 672, 20}, "Scale 1:96 (1/8\" to the foot)", 10},
    };
    return WritePlan(flat, true, libraries, path);
}
