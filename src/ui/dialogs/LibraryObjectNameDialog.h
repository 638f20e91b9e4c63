#pragma once

#include <QDialog>
#include <QString>

class QLineEdit;

// "Enter Library Object Name": edits a name buffer owned by the caller; only OK writes it back.
class CLibraryObjectNameDialog : public QDialog
{
    Q_OBJECT
public:
    CLibraryObjectNameDialog(QString &name, QWidget *parent = nullptr);

    // Runs the dialog modally on `name`; true when the user confirmed.
    static bool Ask(QString &name, QWidget *parent = nullptr);

    void accept() override;

private:
    QString &m_name;
    QLineEdit *m_edit = nullptr;
};
