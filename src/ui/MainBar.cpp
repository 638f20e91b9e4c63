#include "ui/MainBar.h"

#include "document/LayerCommands.h"
#include "ui/MainMenus.h"

#include <QFontMetrics>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedLayout>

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
    const int height = (large ? LargeHeightUnits : SmallHeightUnits) * metrics.height() / 8;
    const int width = BarWidthUnits * metrics.averageCharWidth() / 4;

    auto *host = new QWidget(this);
    host->setFixedHeight(height);
    host->setMinimumWidth(std::min(width, 400));
    // A disabled static control fills the bar behind the controls, and follows its size.
    auto *layers = new QStackedLayout(host);
    layers->setStackingMode(QStackedLayout::StackAll);
    layers->setContentsMargins(0, 0, 0, 0);
    auto *backdrop = new QFrame(host);
    backdrop->setObjectName(QStringLiteral("Backdrop"));
    backdrop->setEnabled(false);
    auto *controls = new QWidget(host);
    layers->addWidget(backdrop);
    layers->addWidget(controls);
    layers->setCurrentWidget(controls);

    auto *row = new QHBoxLayout(controls);
    row->setContentsMargins(PreviewInset, PreviewInset, PreviewInset, PreviewInset);
    row->setSpacing(large ? 6 : 3);
    // The colour preview is only placed here; the colour palette paints it.
    auto *preview = new QFrame(controls);
    preview->setObjectName(QStringLiteral("ColorPreview"));
    preview->setFrameShape(QFrame::Box);
    preview->setFixedSize(large ? LargePreviewWidth : SmallPreviewWidth, std::max(1, height - 2 * PreviewInset));
    row->addWidget(preview);

    row->addWidget(addButton(controls, ColorPalette, QStringLiteral("Color Palette"), Check));
    row->addWidget(addButton(controls, PatternPalette, QStringLiteral("Pattern Palette"), Check));
    row->addWidget(addButton(controls, ToolPalette, QStringLiteral("Tool Palette"), Check));
    row->addWidget(addButton(controls, LinesPalette, QStringLiteral("Lines Palette"), Check));
    row->addWidget(addButton(controls, LibraryPalette, QStringLiteral("Library Palette"), Check));
    row->addSpacing(large ? 12 : 6);
    row->addWidget(addButton(controls, LayerCommand::Base, QStringLiteral("B"), Radio));
    for (int n = 1; n <= 9; ++n)
        row->addWidget(addButton(controls, LayerCommand::Layer1 + n - 1, QString::number(n), Radio));
    m_layerLabel = new QLabel(QStringLiteral("Base"), controls);
    m_layerLabel->setObjectName(QStringLiteral("1033"));
    m_layerLabel->setMinimumWidth(metrics.averageCharWidth() * 16);
    row->addWidget(m_layerLabel);
    if (large) {
        row->addSpacing(12);
        row->addWidget(addButton(controls, ShiftKey, QStringLiteral("Shift Key"), Check));
        row->addWidget(addButton(controls, CtrlKey, QStringLiteral("Ctrl Key"), Check));
        row->addWidget(addButton(controls, DeleteKey, QStringLiteral("Delete Key"), Push));
    }
    row->addStretch(1);
    addWidget(host);
}

QAbstractButton *CMainBar::addButton(QWidget *host, int command, const QString &text, ButtonKind kind)
{
    QAbstractButton *button = nullptr;
    if (kind == Radio) {
        // Several layers can be displayed at once, so the layer buttons do not exclude each other.
        auto *radio = new QRadioButton(text, host);
        radio->setAutoExclusive(false);
        button = radio;
    } else {
        button = new QPushButton(text, host);
        button->setCheckable(kind == Check);
    }
    button->setObjectName(QString::number(command));
    button->setFocusPolicy(Qt::NoFocus);
    if (kind == Radio) {
        if (m_large)
            button->setMinimumHeight(36);
    } else if (text.size() <= 1) {
        const int side = m_large ? 36 : 24;
        button->setFixedSize(side, side);
    } else if (m_large) {
        button->setMinimumHeight(36);
    }
    // The frame decides the check mark from the state the command leaves behind.
    connect(button, &QAbstractButton::clicked, this, [this, button, command] {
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
