#include "ui/dialogs/ImportDialog.h"
#include "ui/dialogs/DialogControls.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

CImportDialog::CImportDialog(const QString &log, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("218"));
    setWindowTitle(QStringLiteral("Import Result"));
    auto *edit = new QPlainTextEdit(this);
    edit->setObjectName(QStringLiteral("1125"));
    edit->setReadOnly(true);
    edit->setLineWrapMode(QPlainTextEdit::NoWrap);
    edit->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    edit->setPlainText(QString(log).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    edit->setMinimumSize(520, 300);
    // The newest records are at the end: that is where the unsupported one is.
    edit->moveCursor(QTextCursor::End);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(edit);
    QDialogButtonBox *buttons = MakeOkCancelButtons(this);
    layout->addWidget(buttons);
    // Return closes the window, as the log has nothing to type into.
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    buttons->button(QDialogButtonBox::Ok)->setFocus();
}
