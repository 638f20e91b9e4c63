#pragma once

#include <QDialog>

class QLabel;
class QSpinBox;

// "Drawing Size": the sheet as whole printer pages across and down (1 to 100 each), with the
// page setup's orientation shown and the resulting size written below.
class CPageSizeDialog : public QDialog
{
    Q_OBJECT
public:
    CPageSizeDialog(int drawingWidth, int drawingHeight, int pageWidth, int pageHeight, int orientation,
                    QWidget *parent = nullptr);

    int pagesAcross() const;
    int pagesDown() const;
    // "W: ... X H: ..." of the size the pages make.
    QString sizeText() const;

private:
    void showSize();

    QSpinBox *m_across;
    QSpinBox *m_down;
    QLabel *m_size;
    int m_pageWidth;
    int m_pageHeight;
};
