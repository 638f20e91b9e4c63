#include "DrawingFileFixture.h"
#include "document/DrawingPreview.h"
#include "document/LayerPainter.h"
#include "objects/HollowWall.h"
#include "platform/Font.h"
#include "platform/Graphics.h"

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

// A preview is a drawing of its own: its hollow walls join among themselves, never with the walls
// of the drawing open in the editor, so what it shows does not depend on what is open.
class PreviewOfJoinedWalls : public Preview
{
protected:
    // A wall of the one style every wall here has, so any two that meet may join.
    static std::unique_ptr<CHollowWall> wall(platform::PointF a, platform::PointF b)
    {
        const platform::Pen outline(0xFF000000, 2.0f);
        const platform::Brush fill(0xFF20A040);
        const platform::Font font(QStringLiteral("Arial"), 9.0f);
        auto made = std::make_unique<CHollowWall>(&outline, &fill, &font, 0, false);
        made->SetThickness(40.0f);
        made->AddPoint(a);
        made->TrackPoint(b);
        EXPECT_TRUE(made->FinishCreate(false));
        return made;
    }

    // A new drawing holding `walls` on the Base layer, written out.
    QByteArray drawingOf(std::vector<std::unique_ptr<CHollowWall>> walls)
    {
        doc.OnNewDocument();
        for (auto &w : walls)
            store().lists[0]->Append(w.release());
        return writeDrawing();
    }

    // What the editor paints of the open drawing, as the preview paints: at its scale on a
    // transparent square.
    QImage paintedOpenDrawing()
    {
        QImage image(CDrawingPreview::ImageSize, CDrawingPreview::ImageSize, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        platform::Graphics g(&image);
        g.ScaleTransform(CDrawingPreview::Scale, CDrawingPreview::Scale);
        PaintLayers(g, store());
        return image;
    }
};

TEST_F(PreviewOfJoinedWalls, LooksTheSameWhateverDrawingIsOpen)
{
    // An L of two walls whose insides join at the corner (300, 100).
    std::vector<std::unique_ptr<CHollowWall>> corner;
    corner.push_back(wall({100, 100}, {320, 100}));
    corner.push_back(wall({300, 80}, {300, 300}));
    const QByteArray previewed = drawingOf(std::move(corner));

    // The previewed drawing open and painted by the editor. Its walls join: painted one by one,
    // with no drawing to find joins in, the outline across the corner stays.
    ASSERT_EQ(readDrawing(previewed), CDrawingFile::Status::Ok);
    const QImage alone = paintedOpenDrawing();
    QImage unjoined(alone.size(), alone.format());
    unjoined.fill(Qt::transparent);
    {
        platform::Graphics g(&unjoined);
        g.ScaleTransform(CDrawingPreview::Scale, CDrawingPreview::Scale);
        for (const CLLNode *node = store().lists[0]->head(); node; node = node->next.get())
            node->object->Draw(&g, 1);
    }
    ASSERT_NE(alone, unjoined) << "the walls join, or this test shows nothing";

    // Open elsewhere: walls of the same style across the same place, reaching where the previewed
    // drawing has nothing.
    std::vector<std::unique_ptr<CHollowWall>> crossing;
    crossing.push_back(wall({200, 20}, {200, 400}));
    crossing.push_back(wall({20, 100}, {500, 100}));
    crossing.push_back(wall({300, 20}, {300, 500}));
    drawingOf(std::move(crossing));

    const QImage preview = previewOf(previewed).Render();
    ASSERT_EQ(preview.size(), alone.size());
    int differing = 0;
    for (int y = 0; y < preview.height(); ++y)
        for (int x = 0; x < preview.width(); ++x)
            differing += preview.pixel(x, y) != alone.pixel(x, y);
    EXPECT_EQ(differing, 0) << "pixels of the preview that differ from the previewed drawing painted alone";
}
