/*
 * Tests the record part common to every object kind through CTestBox. It covers the exact bytes of
 * the header, brush, pen and font sub-records and path, how the name's length field is read, that
 * an unknown tag fails with the position left at that tag, and what each sub-record adds to the
 * size. It also checks that the reader takes caps and alignment from the later sub-records, that a
 * texture's transform is stored only at version 13, and that saving clears session state. A
 * parameterised suite then round-trips solid, textured and metafile brushes and requires every
 * truncation to fail.
 */
#include "RecordBytes.h"
#include "TestBox.h"

#include "objects/ObjectFlags.h"
#include "platform/Image.h"

#include <gtest/gtest.h>

using namespace platform;

namespace
{

// Flags of a box that is complete and writes no font; a saved record's first 32-bit word must
// equal them.
constexpr quint32 BoxFlags = ObjectFlags::Complete | ObjectFlags::NoFont;

// Builds a bitmap whose rows are padded to a multiple of 4 bytes: 13 pixels at 1 bit give
// (13+31)/32*4 = 4 bytes, and 5 pixels at 24 bits give (120+31)/32*4 = 16. Bytes follow the
// pattern i*37+11 so neighbouring rows differ. A negative stride makes the image bottom-up.
std::shared_ptr<const Image> bitmap(PixelFormat format, int width, int height, bool bottomUp = false)
{
    const int bits = GetPixelFormatSize(format);
    const int stride = ((width * bits + 31) / 32) * 4;
    std::vector<uint8_t> rows(size_t(stride) * size_t(height));
    for (size_t i = 0; i < rows.size(); ++i)
        rows[i] = uint8_t(i * 37 + 11);
    ColorPalette palette;
    if (IsIndexedPixelFormat(format)) {
        palette.Flags = ColorPalette::PaletteFlagsHasAlpha;
        // Indexed formats get 2 to the power of the bit depth entries, capped at 256: 2 for 1 bit,
        // 16 for 4 bits, 256 for 8.
        for (int i = 0; i < (1 << std::min(bits, 8)); ++i)
            palette.Entries.push_back(0xFF000000u | quint32(i * 0x010203));
    }
    std::unique_ptr<Image> image = Image::FromBits(width, height, bottomUp ? -stride : stride, format, std::move(rows),
                                                   IsIndexedPixelFormat(format) ? &palette : nullptr);
    return std::shared_ptr<const Image>(std::move(image));
}

std::shared_ptr<const Image> metafile()
{
    // May yield null; the round trip then finds no brush and fails with a message rather than
    // crashing.
    return std::shared_ptr<const Image>(Image::FromEmf(minimalEmf()));
}

Brush texture(std::shared_ptr<const Image> image)
{
    Brush brush(std::move(image), WrapModeTile);
    // A tiled texture with linear part 2, 0.5, -0.25, 3 and offset 40,50. Only the linear part
    // survives a save and load, since the reader puts the offset at the object's corner.
    brush.SetTransform(Matrix(2, 0.5f, -0.25f, 3, 40, 50));
    return brush;
}

class ObjectRecordTest : public ::testing::Test
{
protected:
    ProcessState processState;
};

TEST_F(ObjectRecordTest, WritesTheCommonHeaderSubRecordsAndPathExactly)
{
    const Pen pen(0xFF112233, 2.5f);
    const Brush brush(0x80445566);
    auto box = makeBox(10, 20, 30, 40, &pen, &brush);
    box->SetName(QStringLiteral("Ab"));
    box->SetLayer(3);
    box->SetLineCaps(2, 5);
    box->SetAngle(12.5f);

    // Header with caps 2 and 5, alignment 0, angle 12.5, layer 3 and the name, then the brush
    // colour, then the pen's colour, dash style, width and caps, then the path.
    const QByteArray expected = RecordBytes()
                                    .header(BoxFlags, 2, 5, 0, 12.5f, 3, QStringLiteral("Ab"))
                                    .tag("BSH")
                                    .u32(0x80445566)
                                    .tag("PEN")
                                    .u32(0xFF112233)
                                    .i32(DashStyleSolid)
                                    .f32(2.5f)
                                    .i32(2)
                                    .i32(5)
                                    .rectanglePath(10, 20, 30, 40);
    bool ok = false;
    // Comparing hex strings makes a mismatch print as readable text rather than raw bytes.
    EXPECT_EQ(recordOf(*box, &ok).toHex(), expected.toHex());
    EXPECT_TRUE(ok);
}

TEST_F(ObjectRecordTest, NameLengthFormsAllReadToTheTextBeforeTheFirstZero)
{
    struct Case {
        const char *label;
        QByteArray nameField;
        QString name;
    };
    const Case cases[] = {
        {"length 1: only the terminator", RecordBytes().i32(1).u16(0), QString()},
        {"length 0 reads nothing", RecordBytes().i32(0), QString()},
        {"negative length reads nothing", RecordBytes().i32(-7), QString()},
        {"text up to the first 0", RecordBytes().i32(4).u16('H').u16(0).u16('x').u16(0), QStringLiteral("H")},
        {"no terminator inside the length", RecordBytes().i32(2).u16('O').u16('K'), QStringLiteral("OK")},
    };
    for (const Case &c : cases) {
        // Flags without fill, outline or font, so only the header, the name field and the path
        // follow; the three zero ints are the caps and alignment.
        const QByteArray record = RecordBytes()
                                      .u32(BoxFlags | ObjectFlags::NoFill | ObjectFlags::NoOutline)
                                      .i32(0)
                                      .i32(0)
                                      .i32(0)
                                      .f32(0)
                                      .i32(0)
                                      .bytes(c.nameField)
                                      .rectanglePath(0, 0, 5, 5);
        CTestBox box;
        box.SetName(QStringLiteral("previous"));
        qint64 consumed = 0;
        EXPECT_TRUE(loadRecord(box, record, &consumed)) << c.label;
        // Every case replaces the earlier name, even with an empty one.
        EXPECT_EQ(box.GetName(), c.name) << c.label;
        // The reader skips the whole declared length even past the first zero: length 4 keeps only
        // "H" but takes all four units.
        EXPECT_EQ(consumed, record.size()) << c.label;
    }
}

TEST_F(ObjectRecordTest, UnknownTagFailsAndLeavesThePositionAtTheTag)
{
    struct Case {
        const char *label;
        quint32 flags;
        QByteArray beforeTag;
        const char *tag;
    };
    const QByteArray solid = RecordBytes().tag("BSH").u32(0xFF000000);
    // A pen tag spelled wrong after a solid brush; PEN where a brush tag is due; an unknown image
    // tag after a texture's six transform floats; and a wrong font tag when only a font is
    // expected.
    const Case cases[] = {
        {"pen tag", BoxFlags, solid, "PEX"},
        {"brush tag", BoxFlags, QByteArray(), "PEN"},
        {"image tag of a texture", BoxFlags, RecordBytes().tag("BTX").f32(1).f32(0).f32(0).f32(1).f32(0).f32(0), "PNG"},
        {"font tag", ObjectFlags::NoFill | ObjectFlags::NoOutline, QByteArray(), "FNX"},
    };
    for (const Case &c : cases) {
        // Everything before the bad tag; the reported position must equal its size.
        const QByteArray head = RecordBytes().header(c.flags, 0, 0, 0, 0, 0, QString()).bytes(c.beforeTag);
        // Bytes follow the bad tag so the failure cannot come from the record ending there.
        const QByteArray record = RecordBytes().bytes(head).tag(c.tag).u32(0).u32(0).u32(0);
        CTestBox box;
        qint64 position = -1;
        EXPECT_FALSE(loadRecord(box, record, &position)) << c.label;
        EXPECT_EQ(position, head.size()) << c.label;
    }
}

TEST_F(ObjectRecordTest, TagFollowedByAnythingButZeroIsUnknown)
{
    // A tag is three UTF-16 units and a zero unit; here the fourth unit of the brush tag is '!'
    // instead.
    const QByteArray record = RecordBytes()
                                  .header(BoxFlags, 0, 0, 0, 0, 0, QString())
                                  .u16('B')
                                  .u16('S')
                                  .u16('N')
                                  .u16('!')
                                  .tag("PNN")
                                  .rectanglePath(0, 0, 5, 5);
    CTestBox box;
    EXPECT_FALSE(loadRecord(box, record));
}

TEST_F(ObjectRecordTest, SubRecordSizes)
{
    // The base record of a box without fill, outline or font is the header with an empty name;
    // each sub-record adds exactly its own size.
    const qint64 headerAndPath = 24 + 4 + 2 + 4 + 4 * 9;
    const Pen pen(0xFF000000, 1.0f);
    const Brush solid(0xFF00FF00);
    struct Case {
        const char *label;
        quint32 kind;
        const Pen *pen;
        const Brush *brush;
        qint64 extra;
    };
    // A tag alone is 8 bytes. A solid brush adds a 4-byte colour (12), and an absent brush writes
    // only its tag (8). A pen adds colour, dash style and width (12) plus its two caps (8). A font
    // adds 64 bytes of family, 8 of size and style, and 4 of alignment.
    const Case cases[] = {
        {"solid brush", ObjectFlags::NoOutline | ObjectFlags::NoFont, nullptr, &solid, 12},
        {"no brush", ObjectFlags::NoOutline | ObjectFlags::NoFont, nullptr, nullptr, 8},
        {"empty pen carries no caps", ObjectFlags::NoFill | ObjectFlags::NoFont, nullptr, nullptr, 8},
        {"pen and its caps", ObjectFlags::NoFill | ObjectFlags::NoFont, &pen, nullptr, 8 + 12 + 8},
        {"font and alignment", ObjectFlags::NoFill | ObjectFlags::NoOutline, nullptr, nullptr, 8 + 64 + 8 + 4},
    };
    for (const Case &c : cases) {
        // The flags passed here decide which sub-records are written; with outline allowed, a null
        // pen still costs its tag.
        CTestBox box(c.kind);
        box.SetPen(c.pen);
        box.SetBrush(c.brush);
        const Font font;
        // A default font is set in every case, but only the case whose flags allow a font writes
        // it.
        box.SetFont(&font, false);
        box.SetPath([] {
            Path p;
            p.AddRectangle(RectF(0, 0, 5, 5));
            return p;
        }());
        bool ok = false;
        EXPECT_EQ(recordOf(box, &ok).size(), headerAndPath + c.extra) << c.label;
        EXPECT_TRUE(ok) << c.label;
    }
}

TEST_F(ObjectRecordTest, ReaderTakesTheLaterCopiesOfCapsAndAlignment)
{
    // The header says caps 1 and 2 and alignment 0. The pen says caps 7 and 9, and the font is
    // followed by alignment 2. BSN stands for no brush.
    const QByteArray record =
        RecordBytes()
            .header(ObjectFlags::Complete, 1, 2, 0, 0, 0, QString())
            .tag("BSN")
            .tag("PEN")
            .u32(0xFF0000FF)
            .i32(DashStyleDot)
            .f32(3)
            .i32(7)
            .i32(9)
            .tag("FNT")
            .bytes(RecordBytes().u16('T').u16('i').u16('m').u16('e').u16('s').data() + QByteArray(54, '\0'))
            .f32(14)
            .i32(FontStyleBold | FontStyleItalic)
            .i32(2)
            .rectanglePath(0, 0, 5, 5);
    CTestBox box(0);
    ASSERT_TRUE(loadRecord(box, record));
    EXPECT_EQ(box.GetStartCap(), 7);
    EXPECT_EQ(box.GetEndCap(), 9);
    EXPECT_EQ(box.GetTextAlignment(), 2);
    ASSERT_NE(box.GetPen(), nullptr);
    EXPECT_EQ(box.GetPen()->GetColor(), 0xFF0000FFu);
    EXPECT_EQ(box.GetPen()->GetDashStyle(), DashStyleDot);
    EXPECT_EQ(box.GetPen()->GetWidth(), 3.0f);
    // Inset alignment and pixel units are not in the record; the reader sets them itself.
    EXPECT_EQ(box.GetPen()->GetAlignment(), PenAlignmentInset);
    EXPECT_EQ(box.GetBrush(), nullptr);
    ASSERT_NE(box.GetFont(), nullptr);
    EXPECT_EQ(box.GetFont()->GetFamily(), QStringLiteral("Times"));
    EXPECT_EQ(box.GetFont()->GetSize(), 14.0f);
    EXPECT_EQ(box.GetFont()->GetStyle(), FontStyleBold | FontStyleItalic);
    EXPECT_EQ(box.GetFont()->GetUnit(), platform::UnitPixel);
}

TEST_F(ObjectRecordTest, TextureTransformIsStoredOnlyAtVersion13)
{
    std::shared_ptr<const Image> image = bitmap(PixelFormat24bppRGB, 3, 2);
    ASSERT_TRUE(image);
    const Brush brush = texture(image);
    auto box = makeBox(10, 20, 30, 40, nullptr, &brush);

    const QByteArray v13 = recordOf(*box, nullptr, 13);
    const QByteArray v12 = recordOf(*box, nullptr, 12);
    // The extra 24 bytes at version 13 are the six floats of the transform.
    EXPECT_EQ(v13.size(), v12.size() + 24);

    struct Case {
        int version;
        QByteArray record;
        std::array<float, 4> linear;
    };
    // At version 12 the linear part comes back as identity.
    const Case cases[] = {{13, v13, {2, 0.5f, -0.25f, 3}}, {12, v12, {1, 0, 0, 1}}};
    for (const Case &c : cases) {
        CTestBox loaded;
        ASSERT_TRUE(loadRecord(loaded, c.record, nullptr, c.version)) << c.version;
        ASSERT_NE(loaded.GetBrush(), nullptr);
        ASSERT_EQ(loaded.GetBrush()->GetType(), BrushTypeTextureFill);
        const std::array<float, 6> m = loaded.GetBrush()->GetTransform().Elements();
        EXPECT_EQ((std::array<float, 4>{m[0], m[1], m[2], m[3]}), c.linear) << c.version;
        // The pattern starts at the object's top-left corner, whatever the file said.
        EXPECT_EQ(m[4], 10.0f) << c.version;
        EXPECT_EQ(m[5], 20.0f) << c.version;
        ASSERT_NE(loaded.GetBrush()->GetImage(), nullptr);
        EXPECT_EQ(*loaded.GetBrush()->GetImage(), *image) << c.version;
    }
}

TEST_F(ObjectRecordTest, SavingDeselectsAndNeverStoresSessionBits)
{
    const Brush brush(0xFF0000FF);
    auto box = makeBox(10, 10, 20, 20, nullptr, &brush);
    // Hitting the box for reshape selects it and sets the Reshape flag, both states the record
    // must not keep.
    ASSERT_TRUE(box->HitTestReshape({15, 15}, true));
    ASSERT_TRUE(box->IsSelected());
    ASSERT_TRUE(box->HasFlag(ObjectFlags::Reshape));
    const QByteArray record = recordOf(*box);
    quint32 stored = 0;
    std::memcpy(&stored, record.constData(), 4);
    // The stored flags equal BoxFlags, and after the save the object itself is no longer selected
    // or in reshape.
    EXPECT_EQ(stored, BoxFlags);
    EXPECT_FALSE(box->IsSelected());
    EXPECT_FALSE(box->HasFlag(ObjectFlags::Reshape));
}

// Records that hold every kind of sub-record, each written, read back and written again.
struct RoundTripCase {
    const char *label;
    quint32 kind;
    bool withPen;
    std::function<std::shared_ptr<const Image>()> image; // texture brush when set
    // The same version is passed to the writer and the reader.
    int version;
};

class RecordRoundTrip : public ::testing::TestWithParam<RoundTripCase>
{
protected:
    ProcessState processState;
};

std::unique_ptr<CTestBox> sampleObject(const RoundTripCase &c)
{
    auto box = std::make_unique<CTestBox>(c.kind);
    Pen pen(0xFF204060, 1.75f);
    pen.SetDashStyle(DashStyleDashDot);
    // The pen is set only when the case asks for one; otherwise the box keeps none.
    if (c.withPen)
        box->SetPen(&pen);
    if (c.image) {
        std::shared_ptr<const Image> image = c.image();
        // If the image factory yields null, the box gets no brush at all, which the round trip
        // then reports.
        if (image) {
            const Brush brush = texture(image);
            box->SetBrush(&brush);
        }
    } else {
        // Cases without an image get a semi-transparent solid brush.
        const Brush solid(0x7F102030);
        box->SetBrush(&solid);
    }
    const Font font(QStringLiteral("Liberation Serif"), 18.5f, FontStyleUnderline);
    box->SetFont(&font, true);
    box->SetTextAlignment(1);
    box->SetLineCaps(3, 4);
    box->SetName(QStringLiteral("K\u00fcche 1"));
    box->SetLayer(6);
    box->AddPoint({12.25f, 7.5f});
    box->TrackPoint({80, 33});
    box->FinishCreate(true);
    // Turned by 30 degrees, the angle the round trip later checks.
    box->Rotate(30, nullptr);
    // As drawing and loading leave it: the pattern starts at the bounds' corner.
    box->AlignTextureToBounds();
    return box;
}

TEST_P(RecordRoundTrip, ReadsBackByteForByte)
{
    const RoundTripCase &c = GetParam();
    auto box = sampleObject(c);
    if (c.image)
        ASSERT_NE(box->GetBrush(), nullptr) << "the sample image could not be made";
    bool ok = false;
    const QByteArray first = recordOf(*box, &ok, c.version);
    ASSERT_TRUE(ok);

    CTestBox loaded(c.kind);
    qint64 consumed = 0;
    ASSERT_TRUE(loadRecord(loaded, first, &consumed, c.version));
    EXPECT_EQ(consumed, first.size());
    EXPECT_EQ(loaded.GetName(), box->GetName());
    EXPECT_EQ(loaded.layer(), 6);
    EXPECT_EQ(loaded.GetAngle(), 30.0f);
    EXPECT_EQ(loaded.GetPath(), box->GetPath());
    EXPECT_EQ(loaded.GetBounds(), box->GetBounds());
    EXPECT_TRUE(loaded.IsComplete());
    EXPECT_EQ(recordOf(loaded, nullptr, c.version).toHex(), first.toHex());
}

TEST_P(RecordRoundTrip, EveryTruncationFailsCleanly)
{
    const RoundTripCase &c = GetParam();
    auto box = sampleObject(c);
    const QByteArray full = recordOf(*box, nullptr, c.version);
    // Every prefix from empty to one byte short must fail, and the reported position must stay
    // within the prefix.
    for (qsizetype length = 0; length < full.size(); ++length) {
        CTestBox loaded(c.kind);
        qint64 consumed = 0;
        ASSERT_FALSE(loadRecord(loaded, full.left(length), &consumed, c.version)) << "length " << length;
        ASSERT_LE(consumed, length);
    }
}

// Each row gives the label, the flags, whether a pen is set, an optional image factory for a
// texture, and the version. The 32-bit case at version 12 checks a texture without a stored
// transform.
const RoundTripCase roundTripCases[] = {
    {"solid brush, pen, font", 0, true, nullptr, 13},
    {"no pen", ObjectFlags::NoFont, false, nullptr, 13},
    {"outline only", ObjectFlags::NoFill | ObjectFlags::NoFont, true, nullptr, 13},
    {"1 bit indexed", 0, true, [] { return bitmap(PixelFormat1bppIndexed, 13, 3); }, 13},
    {"4 bits indexed", 0, true, [] { return bitmap(PixelFormat4bppIndexed, 5, 4); }, 13},
    {"8 bits indexed", 0, true, [] { return bitmap(PixelFormat8bppIndexed, 7, 2); }, 13},
    {"24 bits", ObjectFlags::NoFont, true, [] { return bitmap(PixelFormat24bppRGB, 5, 3); }, 13},
    {"24 bits bottom-up", ObjectFlags::NoFont, true, [] { return bitmap(PixelFormat24bppRGB, 5, 3, true); }, 13},
    {"32 bits", ObjectFlags::NoFont, true, [] { return bitmap(PixelFormat32bppARGB, 4, 4); }, 13},
    {"32 bits at version 12", ObjectFlags::NoFont, true, [] { return bitmap(PixelFormat32bppARGB, 4, 4); }, 12},
    {"metafile", 0, true, metafile, 13},
};

INSTANTIATE_TEST_SUITE_P(Records, RecordRoundTrip, ::testing::ValuesIn(roundTripCases),
                         [](const ::testing::TestParamInfo<RoundTripCase> &info) {
                             // Test names may hold only letters, digits and underscores, so "1 bit
                             // indexed" becomes "1_bit_indexed".
                             QString name = QString::fromLatin1(info.param.label);
                             for (QChar &ch : name) {
                                 if (!ch.isLetterOrNumber())
                                     ch = QLatin1Char('_');
                             }
                             return name.toStdString();
                         });

} // namespace
