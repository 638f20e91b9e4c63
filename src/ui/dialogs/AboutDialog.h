#pragma once
#include <QDialog>
#include <QStringList>

// Help > About: the program's picture, its version, its licence and the libraries it runs on.
class CAboutDialog : public QDialog
{
    Q_OBJECT
public:
    explicit CAboutDialog(QWidget *parent = nullptr);

    // One line per library, with the version in use: Qt's as it runs, the others' as built in.
    static QStringList Libraries();
};
