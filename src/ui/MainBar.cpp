/*
 * Builds the top palette bar as a row of controls over a disabled backdrop frame, sized in dialog
 * units taken from the font, and keeps the row fitting the window's width. The constructor adds
 * each control through addSlot, which records it with an optional spacer in front of it; addButton
 * makes the buttons, names each after its command number and routes clicks to onCommand. An event
 * filter on the controls' widget calls fit() whenever their width changes; fit() picks the spacing
 * and how many slots show. The overflow button's menu is rebuilt from the hidden slots each time
 * it opens.
 */
#include "ui/MainBar.h"

#include "core/CommandId.h"
#include "ui/CommandTable.h"
#include "ui/widgets/ColorShow.h"

#include <QEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpacerItem>
#include <QStackedLayout>
#include <QToolButton>

#include <algorithm>

namespace
{
using namespace CommandId;

// The bars' dialog templates measure 867 dialog units across, 41 high (large) and 37 (small).
constexpr int BarWidthUnits = 867;
constexpr int LargeHeightUnits = 41;
constexpr int SmallHeightUnits = 37;
constexpr int PreviewInset = 12;
constexpr int LargePreviewWidth = 65;
constexpr int SmallPreviewWidth = 45;
// Spacing between controls, and the gaps between groups, in full and closed-up form.
constexpr int LargeSpacing = 6;
constexpr int SmallSpacing = 3;
constexpr int CompactSpacing = 1;
constexpr int CompactGap = 3;

bool isLayerCommand(int command)
{
    return command == LayerBase || (command >= Layer1 && command <= Layer9);
}
} // namespace

CMainBar::CMainBar(bool large, QWidget *parent) : QToolBar(parent), m_large(large)
{
    setObjectName(large ? QStringLiteral("7198") : QStringLiteral("7200"));
    setMovable(false);
    setFloatable(false);
    setAllowedAreas(Qt::TopToolBarArea);

    // Dialog units follow the font: a quarter of the average character width across, an eighth
    // of the character height down.
    const QFontMetrics metrics(font());
    // With a font 16 pixels high and 7 pixels of average width, the large bar is 41*16/8 = 82
    // pixels high and asks for 867*7/4 = 1517 pixels across, in integer arithmetic.
    const int height = (large ? LargeHeightUnits : SmallHeightUnits) * metrics.height() / 8;
    const int width = BarWidthUnits * metrics.averageCharWidth() / 4;

    auto *host = new QWidget(this);
    host->setFixedHeight(height);
    // The bar asks for the template's width but takes what the window has; fit() does the rest.
    host->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // A disabled static control fills the bar behind the controls, and follows its size.
    auto *layers = new QStackedLayout(host);
    // StackAll keeps the backdrop visible beneath the controls instead of showing only the current
    // widget.
    layers->setStackingMode(QStackedLayout::StackAll);
    layers->setContentsMargins(0, 0, 0, 0);
    auto *backdrop = new QFrame(host);
    backdrop->setObjectName(QStringLiteral("Backdrop"));
    backdrop->setEnabled(false);
    m_controls = new QWidget(host);
    // Narrower than its controls: fit() decides what shows.
    m_controls->setMinimumWidth(1);
    layers->addWidget(backdrop);
    layers->addWidget(m_controls);
    layers->setCurrentWidget(m_controls);

    m_row = new QHBoxLayout(m_controls);
    m_row->setContentsMargins(PreviewInset, PreviewInset, PreviewInset, PreviewInset);
    m_row->setSpacing(large ? LargeSpacing : SmallSpacing);
    // With no constraint the row does not force its controls' minimum width onto m_controls, which
    // lets the window go narrower than the row and leaves fit() to decide.
    m_row->setSizeConstraint(QLayout::SetNoConstraint);
    // The current fill and outline, as the colour and pattern palettes set them.
    auto *preview = new CColorShow(m_controls);
    preview->setObjectName(QStringLiteral("ColorPreview"));
    // The preview fills the bar's height inside the top and bottom margins, but never less than
    // one pixel.
    preview->setFixedSize(large ? LargePreviewWidth : SmallPreviewWidth, std::max(1, height - 2 * PreviewInset));
    addSlot(preview);

    // The gap sets the layer buttons apart from the palette buttons.
    const int gap = large ? 12 : 6;
    addSlot(addButton(m_controls, ColorPalette, QStringLiteral("Color Palette")));
    addSlot(addButton(m_controls, PatternPalette, QStringLiteral("Pattern Palette")));
    addSlot(addButton(m_controls, ToolPalette, QStringLiteral("Tool Palette")));
    addSlot(addButton(m_controls, LinesPalette, QStringLiteral("Lines Palette")));
    addSlot(addButton(m_controls, LibraryPalette, QStringLiteral("Library Palette")));
    addSlot(addButton(m_controls, LayerBase, QStringLiteral("B")), gap);
    for (int n = 1; n <= 9; ++n)
        addSlot(addButton(m_controls, Layer1 + n - 1, QString::number(n)));
    m_layerLabel = new QLabel(QStringLiteral("Base"), m_controls);
    m_layerLabel->setObjectName(QStringLiteral("1033"));
    m_layerLabel->setMinimumWidth(metrics.averageCharWidth() * 16);
    addSlot(m_layerLabel);
    if (large) {
        addSlot(addButton(m_controls, ShiftKey, QStringLiteral("Shift Key")), 12);
        addSlot(addButton(m_controls, CtrlKey, QStringLiteral("Ctrl Key")));
        addSlot(addButton(m_controls, DeleteKey, QStringLiteral("Delete Key")));
    }
    m_overflow = new QToolButton(m_controls);
    m_overflow->setObjectName(QStringLiteral("Overflow"));
    m_overflow->setText(QStringLiteral("\u00BB"));
    m_overflow->setToolTip(QStringLiteral("More"));
    m_overflow->setStatusTip(QStringLiteral("The controls that do not fit into the bar"));
    m_overflow->setFocusPolicy(Qt::NoFocus);
    m_overflow->setPopupMode(QToolButton::InstantPopup);
    m_overflowMenu = new QMenu(m_overflow);
    m_overflow->setMenu(m_overflowMenu);
    // The menu is filled when it opens, so it always copies the buttons' current enabled and
    // checked states.
    connect(m_overflowMenu, &QMenu::aboutToShow, this, &CMainBar::fillOverflowMenu);
    // Hidden until fit() finds that something does not fit.
    m_overflow->hide();
    m_row->addWidget(m_overflow);
    // The stretch after the overflow button keeps the controls packed to the left.
    m_row->addStretch(1);
    m_shown = int(m_slots.size());
    host->setMinimumWidth(1);
    host->resize(width, height);
    // Resizes of the controls' widget reach eventFilter, which runs fit().
    m_controls->installEventFilter(this);
    addWidget(host);
}

// The spacer goes in front of its widget; normalGap keeps the full size so that fit() can shrink
// the spacer and restore it later.
void CMainBar::addSlot(QWidget *widget, int gap)
{
    QSpacerItem *spacer = nullptr;
    if (gap > 0) {
        spacer = new QSpacerItem(gap, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
        m_row->addSpacerItem(spacer);
    }
    m_row->addWidget(widget);
    m_slots.push_back({widget, spacer, gap});
}

QAbstractButton *CMainBar::addButton(QWidget *host, int command, const QString &text)
{
    const CommandRecord *record = CCommandTable::find(command);
    QAbstractButton *button = nullptr;
    // Layer buttons are radio buttons, and only the large bar gives them a 36-pixel minimum
    // height.
    if (isLayerCommand(command)) {
        // Several layers can be displayed at once, so the layer buttons do not exclude each other.
        auto *radio = new QRadioButton(text, host);
        radio->setAutoExclusive(false);
        button = radio;
        if (m_large)
            button->setMinimumHeight(36);
    } else {
        button = new QPushButton(text, host);
        button->setCheckable(record && record->checkable);
        // One-character buttons (the layer digits aside) are square: 36 pixels on the large bar,
        // 24 on the small.
        if (text.size() <= 1) {
            const int side = m_large ? 36 : 24;
            button->setFixedSize(side, side);
        } else if (m_large) {
            button->setMinimumHeight(36);
        }
    }
    // The command number in the object name is what button(), commands() and overflowCommands()
    // read back.
    button->setObjectName(QString::number(command));
    button->setFocusPolicy(Qt::NoFocus);
    // A label is never cut: what does not fit goes to the overflow menu instead.
    button->setMinimumWidth(button->sizeHint().width());
    if (record) {
        button->setStatusTip(record->statusText());
        button->setToolTip(record->toolTip().isEmpty() ? record->statusText() : record->toolTip());
    }
    // The frame decides the check mark from the state the command leaves behind.
    connect(button, &QAbstractButton::clicked, this, [this, button, command] {
        // Qt has already flipped a checkable button by the time clicked arrives; flipping it back
        // keeps the old mark until the frame sets it from the command's result.
        if (button->isCheckable())
            button->setChecked(!button->isChecked());
        if (onCommand)
            onCommand(command);
    });
    m_buttons.push_back(button);
    return button;
}

bool CMainBar::eventFilter(QObject *watched, QEvent *event)
{
    // A resize to the width already fitted is ignored, so the layout's own follow-up resizes do
    // not fit the row again.
    if (watched == m_controls && event->type() == QEvent::Resize && m_controls->width() != m_fittedWidth)
        fit();
    return QToolBar::eventFilter(watched, event);
}

int CMainBar::slotWidth(const Slot &slot) const
{
    // The larger of the minimum and the hinted width, so that a button is never laid out narrower
    // than its label.
    return std::max(slot.widget->minimumWidth(), slot.widget->sizeHint().width());
}

void CMainBar::fit()
{
    // Showing and hiding widgets below can send resize events back through eventFilter; the flag
    // stops fit() from running inside itself.
    if (m_fitting)
        return;
    m_fitting = true;
    const int available = m_controls->width();
    m_fittedWidth = available;
    const QMargins margins = m_row->contentsMargins();
    // For the first `shown` slots, needed adds the margins, each slot's width, the spacing between
    // slots and each gap (capped at 3 when compact), plus the overflow button and one more spacing
    // when anything is left out. For example, margins 12+12 and three 36-pixel buttons at spacing
    // 6 need 24+36+42+42 = 144.
    const auto needed = [&](int shown, bool compact) {
        const int spacing = compact ? CompactSpacing : (m_large ? LargeSpacing : SmallSpacing);
        int total = margins.left() + margins.right();
        for (int i = 0; i < shown; ++i) {
            const Slot &slot = m_slots[size_t(i)];
            total += slotWidth(slot) + (i > 0 ? spacing : 0) +
                     (compact ? std::min(slot.normalGap, CompactGap) : slot.normalGap);
        }
        if (shown < int(m_slots.size()))
            total += spacing + m_overflow->sizeHint().width();
        return total;
    };
    const int all = int(m_slots.size());
    bool compact = false;
    int shown = all;
    // The full spacing is used only when everything fits with it. Otherwise the compact spacing
    // stays on, and slots drop from the right until the rest fits or only the first one is left.
    if (needed(all, false) > available) {
        compact = true;
        // The colour preview always stays.
        while (shown > 1 && needed(shown, true) > available)
            --shown;
    }
    m_compact = compact;
    m_shown = shown;
    m_row->setSpacing(compact ? CompactSpacing : (m_large ? LargeSpacing : SmallSpacing));
    for (int i = 0; i < all; ++i) {
        Slot &slot = m_slots[size_t(i)];
        const bool visible = i < shown;
        // A hidden slot's spacer shrinks to zero so that it takes no room next to the overflow
        // button.
        if (slot.gap)
            slot.gap->changeSize(visible ? (compact ? std::min(slot.normalGap, CompactGap) : slot.normalGap) : 0, 0,
                                 QSizePolicy::Fixed, QSizePolicy::Minimum);
        slot.widget->setVisible(visible);
    }
    m_overflow->setVisible(shown < all);
    // Invalidate makes the row lay itself out again with the new spacer sizes.
    m_row->invalidate();
    m_fitting = false;
}

std::vector<int> CMainBar::overflowCommands() const
{
    std::vector<int> hidden;
    // Slots from m_shown on, left to right; the layer label is not a button and is skipped.
    for (size_t i = size_t(m_shown); i < m_slots.size(); ++i)
        if (auto *b = qobject_cast<QAbstractButton *>(m_slots[i].widget))
            hidden.push_back(b->objectName().toInt());
    return hidden;
}

void CMainBar::fillOverflowMenu()
{
    // Each menu item clicks its hidden button, so a choice from the menu takes the same path as a
    // press of the button, check toggling included.
    m_overflowMenu->clear();
    for (const int command : overflowCommands()) {
        QAbstractButton *b = button(command);
        // One-letter layer buttons say in the menu what they are.
        QString text = b->text();
        // The one-letter layer buttons ("B", "1" to "9") take the command table's text, so the
        // menu says what they are.
        if (const CommandRecord *record = CCommandTable::find(command); record && text.size() <= 1)
            text = record->text;
        QAction *action = m_overflowMenu->addAction(text);
        action->setObjectName(QString::number(command));
        action->setStatusTip(b->statusTip());
        action->setEnabled(b->isEnabled());
        action->setCheckable(b->isCheckable());
        action->setChecked(b->isChecked());
        connect(action, &QAction::triggered, b, &QAbstractButton::click);
    }
}

QAbstractButton *CMainBar::button(int command) const
{
    // A linear search by object name; a number this bar does not carry gives null.
    for (QAbstractButton *b : m_buttons)
        if (b->objectName() == QString::number(command))
            return b;
    return nullptr;
}

std::vector<int> CMainBar::commands() const
{
    std::vector<int> numbers;
    // Numbers come in the order the buttons were created.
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
