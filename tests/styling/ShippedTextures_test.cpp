#include "ShippedTextures.h"

#include "TestPaths.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace
{
QByteArray ReadWhole(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The shipped files are what the generator makes now: a change to either shows here.
TEST(ShippedTextures, TheFilesEqualAFreshGeneration)
{
    const QDir folder(QStringLiteral(VELLUMET_TEXTURES));
    const std::vector<ShippedTexture> made = ShippedTextures();
    ASSERT_EQ(made.size(), 8u);
    QStringList names;
    for (const ShippedTexture &texture : made) {
        names.append(texture.fileName);
        EXPECT_EQ(ReadWhole(folder.filePath(texture.fileName)), texture.bytes)
            << texture.fileName.toStdString() << ": run make-drawing textures resources/Textures";
        const QImage read = QImage(folder.filePath(texture.fileName)).convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(read, texture.picture.convertToFormat(QImage::Format_RGB32)) << texture.fileName.toStdString();
    }
    names.sort();
    EXPECT_EQ(folder.entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name), names);
}

// Tiling needs each edge to go on where the opposite one starts: drawn past its edges, every
// texture repeats itself exactly, joints, boards, pebbles and noise alike.
TEST(ShippedTextures, EachGoesOnPastItsEdgesAsItsOwnRepeat)
{
    const std::vector<ShippedTexture> shipped = ShippedTextures();
    const std::vector<ShippedTexture> wide = ShippedTextures(QSize(2 * ShippedTextureSide + 9, ShippedTextureSide + 5));
    ASSERT_EQ(wide.size(), shipped.size());
    for (size_t i = 0; i < shipped.size(); ++i) {
        const QImage &tile = shipped[i].picture;
        const QImage &beyond = wide[i].picture;
        ASSERT_EQ(tile.size(), QSize(ShippedTextureSide, ShippedTextureSide));
        int wrong = 0;
        for (int y = 0; y < beyond.height(); ++y)
            for (int x = 0; x < beyond.width(); ++x)
                wrong += beyond.pixel(x, y) != tile.pixel(x % ShippedTextureSide, y % ShippedTextureSide);
        EXPECT_EQ(wrong, 0) << shipped[i].fileName.toStdString();
    }
}
} // namespace
