/*
 * Builds a palette of checkable picture buttons in a grid with a fixed column count, storing each
 * button's command number as its object name. Clicks hand that number to onCommand. updateButtons,
 * button() and commands() read it back from the names, and setButton reuses ShowButton to give an
 * existing button a new command and picture.
 */
#include "ui/palettes/FloatingToolBar.h"

#include "ui/CommandTable.h"
#include "ui/widgets/SvgIcon.h"

#include <QGridLayout>
#include <QToolButton>

namespace
{
constexpr int Margin = 2;
constexpr int Spacing = 1;
} // namespace

CFloatingToolBar::CFloatingToolBar(const QString &title, const std::vector<Button> &buttons, Metrics metrics,
                                   QWidget *frame)
    : CFloatingPalette(frame)
{
    setWindowTitle(title);
    auto *grid = new QGridLayout(body());
    grid->setContentsMargins(Margin, Margin, Margin, Margin);
    grid->setSpacing(Spacing);
    // A fixed-size layout keeps the body exactly as large as the buttons need.
    grid->setSizeConstraint(QLayout::SetFixedSize);
    // A column count of zero or less still gives one column, so the division below never divides
    // by zero.
    const int columns = std::max(1, metrics.columns);
    for (const Button &b : buttons) {
        auto *button = new QToolButton(body());
        button->setFocusPolicy(Qt::NoFocus);
        button->setAutoRaise(true);
        button->setCheckable(true);
        button->setFixedSize(metrics.buttonSide, metrics.buttonSide);
        button->setIconSize(QSize(metrics.iconSide, metrics.iconSide));
        ShowButton(button, b);
        // The check mark shows the state the command leaves behind, not the click itself.
        connect(button, &QToolButton::clicked, this, [this, button] {
            // Undoes the flip the click itself made, so the check changes only when updateButtons
            // sets it.
            button->setChecked(!button->isChecked());
            if (onCommand)
                onCommand(button->objectName().toInt());
        });
        const int index = int(m_buttons.size());
        // Buttons fill rows left to right: with two columns, the fifth button (index 4) lands in
        // row 2, column 0.
        grid->addWidget(button, index / columns, index % columns);
        m_buttons.push_back(button);
    }
}

void CFloatingToolBar::ShowButton(QAbstractButton *button, const Button &b)
{
    button->setObjectName(QString::number(b.command));
    button->setIcon(b.svg.isEmpty() ? SvgIcon(b.picture, button->iconSize())
                                    : SvgIconFromData(b.svg, button->iconSize()));
    if (const CommandRecord *record = CCommandTable::find(b.command)) {
        button->setToolTip(record->toolTip().isEmpty() ? record->statusText() : record->toolTip());
        button->setStatusTip(record->statusText());
    }
}

void CFloatingToolBar::setButton(int index, const Button &button)
{
    if (index >= 0 && index < int(m_buttons.size()))
        ShowButton(m_buttons[size_t(index)], button);
}

QAbstractButton *CFloatingToolBar::button(int command) const
{
    for (QAbstractButton *b : m_buttons)
        if (b->objectName() == QString::number(command))
            return b;
    return nullptr;
}

std::vector<int> CFloatingToolBar::commands() const
{
    std::vector<int> numbers;
    for (const QAbstractButton *b : m_buttons)
        numbers.push_back(b->objectName().toInt());
    return numbers;
}

void CFloatingToolBar::updateButtons(const std::function<bool(int)> &enabled, const std::function<bool(int)> &checked)
{
    bool pressed = false;
    for (QAbstractButton *b : m_buttons) {
        const int command = b->objectName().toInt();
        b->setEnabled(enabled(command));
        // With the group exclusive, once one button is pressed the rest stay up even if their
        // commands report checked: checked states false, true, true press only the second button.
        const bool on = (!m_exclusive || !pressed) && checked(command);
        b->setChecked(on);
        pressed = pressed || on;
    }
}
