/*
 * Keeps the recent files in memory, newest first and capped at the size given at construction. It
 * mirrors them to a QSettings group with one key per slot.
 */
#include "ui/RecentFileList.h"

#include <QFileInfo>
#include <QSettings>

namespace
{
const QString kSection = QStringLiteral("Recent File List");

// Keys are one-based: index 0 is File1.
QString entryName(int index)
{
    return QStringLiteral("File%1").arg(index + 1);
}

QString absolute(const QString &path)
{
    return QFileInfo(path).absoluteFilePath();
}
} // namespace

void CRecentFileList::add(const QString &path)
{
    if (path.isEmpty())
        return;
    // Comparing absolute paths makes a relative name and an absolute name of the same file count
    // as one entry.
    const QString file = absolute(path);
    m_files.removeAll(file);
    m_files.prepend(file);
    // The oldest names are trimmed after the insert; a size of 0 leaves the list empty.
    while (m_files.size() > m_size)
        m_files.removeLast();
}

void CRecentFileList::remove(int index)
{
    if (index >= 0 && index < m_files.size())
        m_files.removeAt(index);
}

void CRecentFileList::load(QSettings &store)
{
    m_files.clear();
    store.beginGroup(kSection);
    // Only File1 to File<size> are read. A gap does not stop the reading, duplicates are skipped,
    // and loaded names are kept as stored.
    for (int i = 0; i < m_size; ++i) {
        const QString file = store.value(entryName(i)).toString();
        if (!file.isEmpty() && !m_files.contains(file))
            m_files.append(file);
    }
    store.endGroup();
}

void CRecentFileList::save(QSettings &store) const
{
    // Entries beyond the current list are removed so that a shorter list does not revive old names.
    store.beginGroup(kSection);
    for (int i = 0; i < m_size; ++i) {
        if (i < m_files.size())
            store.setValue(entryName(i), m_files[i]);
        else
            store.remove(entryName(i));
    }
    store.endGroup();
}
