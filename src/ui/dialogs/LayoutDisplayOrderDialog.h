#pragma once

#include <QDialog>

#include <vector>

class CDragAndDropListBox;
class CLayers;
class CLinkList;

// "Layer Display Order": the user drags the names of Layer 1..9 that are in use; OK hands the
// occupied slots their lists in the new order. The Base layer is never shown and never moves.
class LayoutDisplayOrderDialog : public QDialog
{
    Q_OBJECT
public:
    explicit LayoutDisplayOrderDialog(CLayers &layers, QWidget *parent = nullptr);

    // Runs the dialog modally on `layers`.
    static void Edit(CLayers &layers, QWidget *parent = nullptr);

    CDragAndDropListBox *ListBox() const { return m_listBox; }
    // The lists in the order the list box shows them.
    const std::vector<CLinkList *> &Lists() const { return m_lists; }

    void accept() override;

private:
    void MoveList(int from, int to);

    CLayers &m_layers;
    const CLinkList *m_currentList = nullptr;
    std::vector<CLinkList *> m_lists;
    CDragAndDropListBox *m_listBox = nullptr;
};
