#pragma once
#include <QString>
#include <QStringList>

class QSettings;

// The most recently opened drawings, newest first, kept in the settings store beside the
// "Settings" section under "Recent File List" as "File1", "File2", ...
class CRecentFileList
{
public:
    static constexpr int kSize = 12;

    explicit CRecentFileList(int size = kSize) : m_size(size) {}

    // Puts path at the front; an entry naming the same file moves rather than repeats.
    void add(const QString &path);
    void remove(int index);
    const QStringList &files() const { return m_files; }

    // Reading skips empty entries and stops at the list's size.
    void load(QSettings &store);
    void save(QSettings &store) const;

private:
    int m_size;
    QStringList m_files;
};
