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
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(Margin, Margin, Margin, Margin);
    grid->setSpacing(Spacing);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    const int columns = std::max(1, metrics.columns);
    for (const Button &b : buttons) {
        auto *button = new QToolButton(this);
        const int command = b.command;
        button->setObjectName(QString::number(command));
        button->setFocusPolicy(Qt::NoFocus);
        button->setAutoRaise(true);
        button->setCheckable(true);
        button->setFixedSize(metrics.buttonSide, metrics.buttonSide);
        button->setIconSize(QSize(metrics.iconSide, metrics.iconSide));
        button->setIcon(SvgIcon(b.picture, button->iconSize()));
        if (const CommandRecord *record = CCommandTable::find(command)) {
            button->setToolTip(record->toolTip().isEmpty() ? record->statusText() : record->toolTip());
            button->setStatusTip(record->statusText());
        }
        // The check mark shows the state the command leaves behind, not the click itself.
        connect(button, &QToolButton::clicked, this, [this, button, command] {
            button->setChecked(!button->isChecked());
            if (onCommand)
                onCommand(command);
        });
        const int index = int(m_buttons.size());
        grid->addWidget(button, index / columns, index % columns);
        m_buttons.push_back(button);
    }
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
        const bool on = !pressed && checked(command);
        b->setChecked(on);
        pressed = pressed || on;
    }
}
