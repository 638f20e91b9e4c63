#include "ui/ImportCommand.h"

#include "interchange/FileImport.h"
#include "ui/FileDialogLayout.h"
#include "ui/dialogs/ImportDialog.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QFileDialog>
#include <QProgressDialog>

namespace
{
const QString ImportFilter = QStringLiteral("Image files (*.bmp *.gif *.jpg *.tif *.png);;"
                                            "Architecture Files (*.aig);;WMF Files (*.wmf);;DXF Files (*.dxf);;"
                                            "All Files (*)");
// An import shorter than this never shows its progress.
constexpr int ProgressDelayMs = 400;
} // namespace

namespace ImportCommand
{
ImportChoice AskFile(QWidget *parent)
{
    QFileDialog dialog(parent, QStringLiteral("Import"), QString(), ImportFilter);
    dialog.setObjectName(QStringLiteral("ImportDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    // The dialog of Qt's own widgets, which takes the check box below its file list.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    auto *trueScale = new QCheckBox(QStringLiteral("&Keep DXF units, text and blocks"), &dialog);
    trueScale->setObjectName(QStringLiteral("TrueScale"));
    trueScale->setToolTip(QStringLiteral("Import a DXF file at its real size on the drawing's scale, where its "
                                         "coordinates put it, with its arcs, text and blocks"));
    if (auto *grid = qobject_cast<QGridLayout *>(dialog.layout()))
        grid->addWidget(trueScale, grid->rowCount(), 0, 1, grid->columnCount());
    FileDialogLayout::restore(dialog);
    const bool chosen = dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
    FileDialogLayout::store(dialog);
    ImportChoice choice;
    if (chosen) {
        choice.path = dialog.selectedFiles().constFirst();
        choice.trueScale = trueScale->isChecked();
    }
    return choice;
}

bool Run(CTarnDoc &doc, QWidget *parent, const ImportChoice &choice)
{
    if (choice.path.isEmpty())
        return false;
    QProgressDialog progress(QStringLiteral("Importing %1...").arg(choice.path), QStringLiteral("Cancel"), 0, 1000,
                             parent);
    progress.setObjectName(QStringLiteral("ImportProgress"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(ProgressDelayMs);
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    const DxfImportProgress report = [&progress](int permille) {
        // A modal progress dialog handles the events that reach it (the Cancel click, repaints)
        // whenever its value changes.
        progress.setValue(permille);
        QCoreApplication::processEvents();
        return !progress.wasCanceled();
    };
    DxfImportOptions options;
    options.trueScale = choice.trueScale;
    // The progress window, once shown, is modal over the frame: the log goes above it, where the
    // user can reach it.
    const CLegacyReader::ShowLog showLog = [&progress](const QString &log) { CImportDialog(log, &progress).exec(); };
    const bool changed = ImportFile(doc, choice.path, options, report, showLog);
    progress.close();
    return changed;
}
} // namespace ImportCommand
