#include "ShippedLibraries.h"

#include "TestPaths.h"
#include "core/StringTable.h"
#include "document/LibraryStore.h"
#include "objects/Group.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <set>

namespace
{
QByteArray ReadWhole(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The shipped files are what the generator makes now: a change to either shows here.
TEST(ShippedLibraries, TheFilesEqualAFreshGeneration)
{
    const QDir folder(QStringLiteral(VELLUMET_LIBRARIES));
    const std::vector<ShippedLibrary> made = ShippedLibraries();
    ASSERT_EQ(made.size(), 9u);
    QStringList names;
    for (const ShippedLibrary &library : made) {
        names.append(library.fileName);
        EXPECT_EQ(ReadWhole(folder.filePath(library.fileName)), library.bytes)
            << library.fileName.toStdString() << ": run make-drawing libraries resources/Library";
    }
    names.sort();
    QStringList shipped = folder.entryList({QStringLiteral("*.vlb")}, QDir::Files, QDir::Name);
    EXPECT_EQ(shipped, names);
}

// Each is the file a library palette command names, holds at least twelve named groups of real
// size (no symbol smaller than a foot or larger than a garage door), each name used once.
TEST(ShippedLibraries, EveryPaletteLibraryHoldsNamedSymbolsOfRealSize)
{
    const QDir folder(QStringLiteral(VELLUMET_LIBRARIES));
    for (int id = IDS_LIBRARY_DOORS; id < IDS_LIBRARY_OTHER; ++id) {
        const QString file = LoadString(id).section(QLatin1Char('\\'), -1);
        std::vector<std::unique_ptr<CGroup>> objects;
        int version = 0;
        ASSERT_EQ(LibraryStore::Read(folder.filePath(file), objects, version), LibraryFile::ReadStatus::Ok)
            << file.toStdString();
        EXPECT_EQ(version, 13);
        EXPECT_GE(objects.size(), 12u) << file.toStdString();
        std::set<QString> seen;
        for (const auto &object : objects) {
            const QString name = object->GetName();
            EXPECT_FALSE(name.isEmpty()) << file.toStdString();
            EXPECT_TRUE(seen.insert(name).second) << name.toStdString();
            EXPECT_GE(object->Members().size(), 1u) << name.toStdString();
            const platform::RectF b = object->GetBounds();
            EXPECT_GE(std::max(b.Width, b.Height), 12.0f) << name.toStdString();
            EXPECT_LE(std::max(b.Width, b.Height), 260.0f) << name.toStdString();
        }
    }
}
} // namespace
