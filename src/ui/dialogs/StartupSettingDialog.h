#pragma once
#include <QDialog>

class QRadioButton;
class QTabWidget;

// Asked once, on the first run: the palette size to start with. Nothing is chosen at first, and
// OK is refused until one size is.
class CStartupSettingDialog : public QDialog
{
    Q_OBJECT
public:
    explicit CStartupSettingDialog(QWidget *parent = nullptr);

    // 1 small, 2 large; 0 while nothing is chosen.
    int paletteZoom() const { return m_choice; }

public Q_SLOTS:
    void accept() override;

private:
    QWidget *createPalettePage();

    QTabWidget *m_tabs;
    QRadioButton *m_small = nullptr;
    QRadioButton *m_large = nullptr;
    int m_choice = 0;
};
