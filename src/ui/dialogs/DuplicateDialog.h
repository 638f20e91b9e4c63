#pragma once

#include <QDialog>

#include "tools/DuplicateCommand.h"

class QLineEdit;
class QSpinBox;

// "Duplicate": the number of copies (1 to 64) and the offset between them, shown in the current
// unit at the drawing's scale. Starts from the stored settings; OK keeps the values there and
// writes them to the settings store at once.
class CDuplicateDialog : public QDialog
{
    Q_OBJECT
public:
    explicit CDuplicateDialog(QWidget *parent = nullptr);

    // Runs the dialog modally; true when it was confirmed, with the settings then holding its values.
    static bool Ask(QWidget *parent = nullptr);

    // The values as they stand; texts typed but not yet read are read first.
    DuplicateCommand::Copies copies();
    void accept() override;

private:
    // An offset edit with its arrows and the value it shows, in drawing units.
    struct Offset {
        QLineEdit *edit = nullptr;
        float units = 0;
    };

    void addOffsetRow(int row, const QString &label, Offset &offset, const char *editNumber,
                      const char *arrowsNumber);
    void readCount();
    // The edit's text as a length; text that holds none shows the previous offset again.
    void readOffset(Offset &offset);
    void stepOffset(Offset &offset, int steps);
    static void showOffset(Offset &offset);

    QLineEdit *m_countEdit = nullptr;
    QSpinBox *m_countSpin = nullptr;
    Offset m_horizontal;
    Offset m_vertical;
};
