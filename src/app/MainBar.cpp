/*
 * Builds the palette bar at the top of the frame: a fixed-height row with the colour preview, five
 * palette buttons, the base and nine layer buttons, a label naming the layer, and in the large
 * form the Shift, Ctrl and Delete key buttons. Its size comes from dialog units scaled by the
 * font. Every button carries its command number as text in its object name, which button and
 * commands read back. A click passes that number to onCommand and leaves the check state to the
 * frame.
 */
#include "app/MainBar.h"

#include "app/MainMenus.h"
#include "document/LayerCommands.h"

#include <QFontMetrics>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace
{
// The bars' dialog templates measure 867 dialog units across, 41 high (large) and 37 (small).
constexpr int BarWidthUnits = 867;
constexpr int LargeHeightUnits = 41;
constexpr int SmallHeightUnits = 37;
constexpr int PreviewInset = 12;
constexpr int LargePreviewWidth = 65;
constexpr int SmallPreviewWidth = 45;
} // namespace

CMainBar::CMainBar(bool large, QWidget *parent) : QToolBar(parent), m_large(large)
{
    using namespace MainMenus::Command;
    setObjectName(large ? QStringLiteral("7198") : QStringLiteral("7200"));
    setMovable(false);
    setFloatable(false);
    setAllowedAreas(Qt::TopToolBarArea);

    // Dialog units follow the font: a quarter of the average character width across, an eighth
    // of the character height down.
    const QFontMetrics metrics(font());
    // Example: a font 16 pixels high gives 41 * 16 / 8 = 82 pixels for the large bar; the integer
    // division drops any fraction.
    const int height = (large ? LargeHeightUnits : SmallHeightUnits) * metrics.height() / 8;
    // With an average character width of 7 this is 867 * 7 / 4 = 1517 pixels.
    const int width = BarWidthUnits * metrics.averageCharWidth() / 4;

    auto *host = new QWidget(this);
    host->setFixedHeight(height);
    // The host may shrink to 400 pixels even when the measured width is larger.
    host->setMinimumWidth(std::min(width, 400));
    // A disabled static control fills the bar behind the controls.
    auto *backdrop = new QFrame(host);
    backdrop->setEnabled(false);
    backdrop->setGeometry(0, 0, width, height);

    auto *row = new QHBoxLayout(host);
    row->setContentsMargins(PreviewInset, PreviewInset, PreviewInset, PreviewInset);
    row->setSpacing(large ? 6 : 3);
    // The colour preview is only placed here; the colour palette paints it.
    auto *preview = new QFrame(host);
    preview->setObjectName(QStringLiteral("ColorPreview"));
    preview->setFrameShape(QFrame::Box);
    // The preview fills the height left inside the two insets, at least 1 pixel: 82 - 24 = 58 for
    // the large bar above.
    preview->setFixedSize(large ? LargePreviewWidth : SmallPreviewWidth, std::max(1, height - 2 * PreviewInset));
    row->addWidget(preview);

    row->addWidget(addButton(host, ColorPalette, QStringLiteral("Color Palette"), true));
    row->addWidget(addButton(host, PatternPalette, QStringLiteral("Pattern Palette"), true));
    row->addWidget(addButton(host, ToolPalette, QStringLiteral("Tool Palette"), true));
    row->addWidget(addButton(host, LinesPalette, QStringLiteral("Lines Palette"), true));
    row->addWidget(addButton(host, LibraryPalette, QStringLiteral("Library Palette"), true));
    row->addSpacing(large ? 12 : 6);
    row->addWidget(addButton(host, LayerCommand::Base, QStringLiteral("B"), true));
    for (int n = 1; n <= 9; ++n)
        row->addWidget(addButton(host, LayerCommand::Layer1 + n - 1, QString::number(n), true));
    m_layerLabel = new QLabel(QStringLiteral("Base"), host);
    m_layerLabel->setObjectName(QStringLiteral("1033"));
    m_layerLabel->setMinimumWidth(metrics.averageCharWidth() * 16);
    row->addWidget(m_layerLabel);
    if (large) {
        row->addSpacing(12);
        row->addWidget(addButton(host, ShiftKey, QStringLiteral("Shift Key"), true));
        row->addWidget(addButton(host, CtrlKey, QStringLiteral("Ctrl Key"), true));
        row->addWidget(addButton(host, DeleteKey, QStringLiteral("Delete Key"), false));
    }
    row->addStretch(1);
    addWidget(host);
}

QAbstractButton *CMainBar::addButton(QWidget *host, int command, const QString &text, bool checkable)
{
    auto *button = new QPushButton(text, host);
    button->setObjectName(QString::number(command));
    button->setCheckable(checkable);
    button->setFocusPolicy(Qt::NoFocus);
    // Single-character captions, the B and digit buttons, get square buttons: 36 pixels on the
    // large bar, 24 on the small one.
    if (text.size() <= 1) {
        const int side = m_large ? 36 : 24;
        button->setFixedSize(side, side);
    } else if (m_large) {
        button->setMinimumHeight(36);
    }
    // The frame decides the check mark from the state the command leaves behind.
    connect(button, &QPushButton::clicked, this, [this, button, command] {
        // Qt has already flipped a checkable button when clicked is emitted; flipping it again
        // restores the state it had before the click.
        if (button->isCheckable())
            button->setChecked(!button->isChecked());
        if (onCommand)
            onCommand(command);
    });
    m_buttons.push_back(button);
    return button;
}

QAbstractButton *CMainBar::button(int command) const
{
    // Linear search by object name; with a command placed twice the first button wins, and an
    // unknown command gives null.
    for (QAbstractButton *b : m_buttons)
        if (b->objectName() == QString::number(command))
            return b;
    return nullptr;
}

std::vector<int> CMainBar::commands() const
{
    std::vector<int> numbers;
    for (const QAbstractButton *b : m_buttons)
        numbers.push_back(b->objectName().toInt());
    return numbers;
}

void CMainBar::setLayerLabel(const QString &text)
{
    m_layerLabel->setText(text);
}

QString CMainBar::layerLabel() const
{
    return m_layerLabel->text();
}
