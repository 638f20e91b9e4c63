#include "DrawingFileFixture.h"
#include "document/DrawingPreview.h"

#include <QBuffer>

namespace
{

using Preview = DrawingFileFixture;

QByteArray utf16(const char16_t *text)
{
    return QByteArray(reinterpret_cast<const char *>(text), qsizetype(std::char_traits<char16_t>::length(text) * 2));
}

bool painted(const QImage &image, int x, int y)
{
    return qAlpha(image.pixel(x, y)) != 0;
}

CDrawingPreview previewOf(QByteArray bytes, bool *loaded = nullptr)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    CDrawingPreview preview;
    const bool ok = preview.Load(buffer);
    if (loaded)
        *loaded = ok;
    return preview;
}

// The preview draws at 0.3 on its own store and leaves the open drawing and the settings alone.
TEST_F(Preview, DrawsDisplayedSlotsAtItsScaleWithoutTouchingTheDrawing)
{
    add(0, makeKindBox(100, 100, 100, 100));    // 30..60 in the preview
    add(3, makeKindBox(400, 100, 100, 100, 3)); // 120..150, hidden below
    add(5, makeKindBox(700, 100, 100, 100, 5)); // 210..240
    store().displayFlags[0] = 0;                // the Base is drawn all the same
    store().displayFlags[3] = 0;
    UnitSetting = UnitInch;
    const QByteArray bytes = writeDrawing();

    doc.OnNewDocument();
    UnitSetting = UnitMillimeter;
    bool loaded = false;
    const CDrawingPreview preview = previewOf(bytes, &loaded);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(preview.version(), 13);
    EXPECT_EQ(preview.document().unit, UnitInch);
    EXPECT_EQ(UnitSetting, UnitMillimeter);
    EXPECT_EQ(objectCount(0), 0);
    EXPECT_EQ(objectCount(3), -1);

    const QImage image = preview.Render();
    ASSERT_EQ(image.size(), QSize(300, 300));
    EXPECT_TRUE(painted(image, 45, 45));
    EXPECT_FALSE(painted(image, 135, 45));
    EXPECT_TRUE(painted(image, 225, 45));
    EXPECT_FALSE(painted(image, 45, 150));
}

TEST_F(Preview, UnknownVersionIsReadLikeVersion9)
{
    add(0, makeKindBox(100, 100, 100, 100));
    const QByteArray plain = writeDrawing();
    bool loaded = false;
    const CDrawingPreview preview =
        previewOf(plain.left(8) + utf16(u"V77") + QByteArray(2, '\0') + plain.mid(16), &loaded);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(preview.version(), 9);
    EXPECT_TRUE(painted(preview.Render(), 45, 45));

    const CDrawingPreview truncated = previewOf(plain.left(plain.size() - 1), &loaded);
    EXPECT_FALSE(loaded);
    EXPECT_FALSE(previewOf(QByteArray(), &loaded).layers());
    EXPECT_TRUE(CDrawingPreview::Handles(QStringLiteral("/a/B.VDW")));
    EXPECT_FALSE(CDrawingPreview::Handles(QStringLiteral("/a/b.vlb")));
}

} // namespace
