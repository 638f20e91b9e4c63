/*
 * Checks the recent-file list: newest first, capped at `kSize`, no duplicates, removal by index,
 * and a round trip through a QSettings store. A shorter list saved over a longer one must not
 * bring back the stale entries when loaded again.
 */
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "ui/RecentFileList.h"

namespace
{
// Builds distinct sample paths such as "/drawings/plan3.vdw".
QString file(int n)
{
    return QStringLiteral("/drawings/plan%1.vdw").arg(n);
}
} // namespace

TEST(RecentFileList, KeepsTheNewestTwelveWithoutRepeats)
{
    CRecentFileList list;
    // Thirteen adds push out the oldest, so file 13 is at the front and file 2 at the back.
    for (int i = 1; i <= 13; ++i)
        list.add(file(i));
    ASSERT_EQ(list.files().size(), CRecentFileList::kSize);
    EXPECT_EQ(list.files().front(), file(13));
    EXPECT_EQ(list.files().back(), file(2));

    // Adding a path already in the list moves it to the front instead of adding a second copy, and
    // the size stays the same.
    list.add(file(5));
    EXPECT_EQ(list.files().size(), CRecentFileList::kSize);
    EXPECT_EQ(list.files().front(), file(5));
    EXPECT_EQ(list.files().count(file(5)), 1);

    list.remove(0);
    // An index past the end is ignored; only the earlier remove(0), which dropped file 5 from the
    // front, changed the list.
    list.remove(99);
    EXPECT_EQ(list.files().front(), file(13));
    EXPECT_EQ(list.files().size(), CRecentFileList::kSize - 1);
}

TEST(RecentFileList, SurvivesTheStoreAndAShorterListDropsOldEntries)
{
    QTemporaryDir dir;
    QSettings store(dir.filePath(QStringLiteral("s.ini")), QSettings::IniFormat);
    CRecentFileList list;
    for (int i = 1; i <= 4; ++i)
        list.add(file(i));
    list.save(store);
    // Keys are numbered from 1 in a "Recent File List" group, with the newest file first.
    EXPECT_EQ(store.value(QStringLiteral("Recent File List/File1")).toString(), file(4));

    CRecentFileList read;
    read.load(store);
    EXPECT_EQ(read.files(), list.files());

    // Two of the four entries are removed before saving over the same store, so the File3 and
    // File4 keys written earlier must not be read back.
    read.remove(0);
    read.remove(0);
    read.save(store);
    CRecentFileList again;
    again.load(store);
    EXPECT_EQ(again.files(), (QStringList{file(2), file(1)}));
}
