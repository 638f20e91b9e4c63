/*
 * Saves and restores one shared size and column state for file dialogs; restore falls back to a
 * default size, then fits it to the screen and the dialog's minimum.
 */
#include "ui/FileDialogLayout.h"

#include "core/SettingsSection.h"

#include <QFileDialog>
#include <QScreen>

namespace
{
const QString Group = QStringLiteral("FileDialog");
const QString SizeKey = QStringLiteral("Size");
const QString StateKey = QStringLiteral("State");
// Wide enough for a long name beside the size, type and date columns.
constexpr QSize FirstSize(860, 540);
} // namespace

namespace FileDialogLayout
{
void restore(QFileDialog &dialog)
{
    const std::unique_ptr<QSettings> store = SettingsSection::openStore();
    store->beginGroup(Group);
    QSize size = store->value(SizeKey).toSize();
    const QByteArray state = store->value(StateKey).toByteArray();
    store->endGroup();
    if (!state.isEmpty())
        dialog.restoreState(state);
    // A missing or zero size means first use.
    if (!size.isValid() || size.isEmpty())
        size = FirstSize;
    if (const QScreen *screen = dialog.screen())
        size = size.boundedTo(screen->availableGeometry().size());
    // The minimum size hint wins over the screen bound: an 860-wide size on an 800-wide screen
    // becomes 800, unless the hint is wider.
    dialog.resize(size.expandedTo(dialog.minimumSizeHint()));
}

void store(const QFileDialog &dialog)
{
    const std::unique_ptr<QSettings> store = SettingsSection::openStore();
    store->beginGroup(Group);
    store->setValue(SizeKey, dialog.size());
    store->setValue(StateKey, dialog.saveState());
    store->endGroup();
}
} // namespace FileDialogLayout
