/*
 * Lets the user reorder the lists of the layer slots that are in use by dragging their names. The
 * constructor fills m_lists and the list-box rows in the same order, and MoveList repeats each
 * drag on m_lists. Only accept passes the new order, the row names and the list that was current
 * at opening to CLayers::ReorderLists, so Cancel changes nothing.
 */
#include "ui/dialogs/LayoutDisplayOrderDialog.h"
#include "ui/dialogs/DialogControls.h"

#include "document/Layers.h"
#include "ui/widgets/DragAndDropListBox.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

LayoutDisplayOrderDialog::LayoutDisplayOrderDialog(CLayers &layers, QWidget *parent)
    : QDialog(parent), m_layers(layers), m_currentList(layers.CurrentList())
{
    setObjectName(QStringLiteral("117"));
    setWindowTitle(QStringLiteral("Layer Display Order"));

    auto *label = new QLabel(QStringLiteral("Drag layer names to change display order."), this);
    m_listBox = new CDragAndDropListBox(this);
    m_listBox->setObjectName(QStringLiteral("1020"));
    // The loop starts at 1, so slot 0 is never listed. Unused slots are skipped, so row i matches
    // m_lists[i].
    for (int slot = 1; slot < CLayers::SlotCount; ++slot) {
        if (!layers.InUse(slot))
            continue;
        m_lists.push_back(layers.lists[slot].get());
        m_listBox->addItem(layers.NameOf(slot));
    }
    connect(m_listBox, &CDragAndDropListBox::ItemMoved, this, &LayoutDisplayOrderDialog::MoveList);

    auto *buttons = MakeOkCancelButtons(this);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(m_listBox);
    layout->addWidget(buttons);
}

void LayoutDisplayOrderDialog::Edit(CLayers &layers, QWidget *parent)
{
    LayoutDisplayOrderDialog dialog(layers, parent);
    dialog.exec();
}

void LayoutDisplayOrderDialog::MoveList(int from, int to)
{
    // Indexes out of range are ignored, which keeps m_lists the same size as the rows.
    if (from < 0 || to < 0 || from >= static_cast<int>(m_lists.size()) || to >= static_cast<int>(m_lists.size()))
        return;
    CLinkList *moved = m_lists[from];
    // Erasing and then inserting at `to`: with A B C, moving 0 to 2 gives B C A.
    m_lists.erase(m_lists.begin() + from);
    m_lists.insert(m_lists.begin() + to, moved);
}

void LayoutDisplayOrderDialog::accept()
{
    std::vector<QString> names;
    for (int row = 0; row < m_listBox->count(); ++row)
        names.push_back(m_listBox->item(row)->text());
    m_layers.ReorderLists(m_lists, names, m_currentList);
    QDialog::accept();
}
