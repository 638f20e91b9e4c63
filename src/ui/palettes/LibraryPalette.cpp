/*
 * Builds the library palette from one fixed list of buttons, made once and shared by every
 * instance.
 */
#include "ui/palettes/LibraryPalette.h"

#include "core/CommandId.h"

const std::vector<CFloatingToolBar::Button> &CLibraryPalette::Buttons()
{
    static const std::vector<CFloatingToolBar::Button> buttons = [] {
        const char *pictures[] = {"doors",     "windows", "kitchen", "bathroom", "bedroom",
                                  "furniture", "stairs",  "cars",    "trees",    "other"};
        std::vector<CFloatingToolBar::Button> made;
        // The loop needs the library commands numbered consecutively from LibraryDoors to
        // LibraryOther, one per picture name in this order; ten names in two columns give five
        // rows.
        for (int i = 0; i <= CommandId::LibraryOther - CommandId::LibraryDoors; ++i)
            made.push_back({CommandId::LibraryDoors + i,
                            QStringLiteral(":/libraries/%1.svg").arg(QLatin1String(pictures[i]))});
        return made;
    }();
    return buttons;
}

CLibraryPalette::CLibraryPalette(int paletteSize, QWidget *frame)
    : CFloatingToolBar(QStringLiteral("Libraries"), Buttons(),
                       paletteSize == 1 ? Metrics{2, 24, 18} : Metrics{2, 40, 32}, frame)
{
    setObjectName(paletteSize == 1 ? QStringLiteral("LibraryBar2") : QStringLiteral("LibraryBar1"));
}
