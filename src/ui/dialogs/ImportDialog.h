#pragma once

#include <QDialog>

// Import Result: the log of an import from the older architecture program, shown when it met a
// record it cannot bring over, so the user sees what was read and what was left out.
class CImportDialog : public QDialog
{
    Q_OBJECT
public:
    explicit CImportDialog(const QString &log, QWidget *parent = nullptr);
};
