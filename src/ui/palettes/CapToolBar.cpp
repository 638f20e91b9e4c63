/*
 * Builds the lines palette's button list and swaps its cap buttons when the user double-clicks.
 * ButtonsOf lists the plain line first, then one family's cap buttons from FirstCapButton, then
 * the widths, the dashes and the free-width button. NextFamily rebuilds that list for the next
 * family and replaces only the four buttons at indices 1 to 4. A double click on the bar or,
 * through the event filter, on any button moves to the next family and reports the new cap kind.
 */
#include "ui/palettes/CapToolBar.h"

#include "core/CommandId.h"
#include "tools/LineStyleCommands.h"
#include "ui/palettes/LineIcons.h"

#include <QAbstractButton>
#include <QEvent>

namespace
{
using namespace CommandId;

CFloatingToolBar::Metrics metricsOf(int paletteSize)
{
    // Any palette size other than 1 gets the large metrics.
    return paletteSize == 1 ? CFloatingToolBar::Metrics{1, 24, 18} : CFloatingToolBar::Metrics{1, 40, 32};
}

CFloatingToolBar::Button drawn(int command, QByteArray svg)
{
    // Every button has an empty text and is drawn only by its SVG.
    return {command, QString(), std::move(svg)};
}
} // namespace

std::vector<CFloatingToolBar::Button> CCapToolBar::ButtonsOf(int family)
{
    std::vector<Button> buttons{drawn(CapPlainLine, LineIcons::Caps(0, 0, false))};
    for (const LineStyleCommands::CapChoice &c : LineStyleCommands::FamilyButtons(family))
        buttons.push_back(drawn(c.command, LineIcons::Caps(c.startKind, c.endKind, c.dimension)));
    const struct {
        int command;
        float width;
    } widths[] = {{LineWidth0, 0.0f}, {LineWidth01, 0.1f}, {LineWidth1, 1.0f}, {LineWidth15, 1.5f},
                  {LineWidth2, 2.0f}, {LineWidth3, 3.0f},  {LineWidth4, 4.0f}};
    for (const auto &w : widths)
        buttons.push_back(drawn(w.command, LineIcons::Width(w.width)));
    const struct {
        int command;
        platform::DashStyle style;
    } dashes[] = {{LineDashed, platform::DashStyleDash},
                  {LineDotted, platform::DashStyleDot},
                  {LineDashDot, platform::DashStyleDashDot},
                  {LineDashDotDot, platform::DashStyleDashDotDot}};
    for (const auto &d : dashes)
        buttons.push_back(drawn(d.command, LineIcons::Dash(d.style)));
    buttons.push_back(drawn(SetLineWidth, LineIcons::FreeWidth()));
    return buttons;
}

CCapToolBar::CCapToolBar(int paletteSize, QWidget *frame)
    : CFloatingToolBar(QStringLiteral("Lines"), ButtonsOf(0), metricsOf(paletteSize), frame)
{
    setObjectName(paletteSize == 1 ? QStringLiteral("CapBar2") : QStringLiteral("CapBar1"));
    // The cap, width and dash buttons each show their own choice.
    setExclusive(false);
    for (const int command : commands())
        button(command)->installEventFilter(this);
}

int CCapToolBar::NextFamily()
{
    // Wraps round: from the last family it goes back to 0 and answers 1, since the cap kind is the
    // family plus one.
    m_family = (m_family + 1) % LineStyleCommands::FamilyCount;
    const std::vector<Button> buttons = ButtonsOf(m_family);
    for (int i = 0; i < 4; ++i)
        setButton(FirstCapButton + i, buttons[size_t(FirstCapButton + i)]);
    return m_family + 1;
}

void CCapToolBar::DoubleClicked()
{
    const int kind = NextFamily();
    if (onFamilyChanged)
        onFamilyChanged(kind);
}

bool CCapToolBar::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        DoubleClicked();
        // Returning true consumes the double click, so the button itself never receives it.
        return true;
    }
    return CFloatingToolBar::eventFilter(watched, event);
}

void CCapToolBar::mouseDoubleClickEvent(QMouseEvent *)
{
    DoubleClicked();
}
