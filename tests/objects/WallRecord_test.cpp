/*
 * Checks that walls, hollow walls and hollow lines read records written by hand with RecordBytes,
 * refuse every truncated record, and write back the same bytes, alone, after cloning and inside a
 * group. The helpers lay a record out as the header, brush and pen tags, the font, the two axis
 * points, then the wall fields and finally the hollow kinds' thickness and fill words. Objects
 * built through the creation steps are also written, read back through the factory and compared
 * byte for byte.
 */
#include "RecordBytes.h"
#include "WallFixture.h"
#include "support/Listed.h"

#include "objects/Blinds.h"
#include "objects/Group.h"
#include "objects/ObjectFactory.h"
#include "objects/PolygonBlinds.h"
#include "objects/StudSettings.h"

#include <algorithm>
#include <functional>

using namespace platform;

namespace
{

class WallRecordTest : public WallTest
{
};

// The family is written as exactly 32 UTF-16 units, padded with zeros and cut after 32, followed
// by size and style.
RecordBytes &fontRecord(RecordBytes &b, const QString &family, float size, qint32 style)
{
    b.tag("FNT");
    for (int i = 0; i < 32; ++i)
        b.u16(i < family.size() ? family.at(i).unicode() : 0);
    return b.f32(size).i32(style);
}

// The records of the three kinds as a file holds them, written out by hand.
QByteArray wallRecord(qint32 wallEnd, quint8 show, quint8 side, float distance)
{
    RecordBytes b;
    b.header(0x41, 0, 0, 0, 0.0f, 1, QStringLiteral("north"));
    b.tag("PEN").u32(0xFF203040).i32(0).f32(6.0f).i32(0).i32(0);
    fontRecord(b, QStringLiteral("Arial"), 14.0f, FontStyleBold).i32(0);
    // The axis from (10, 20) to (110, 20).
    b.f32(10).f32(20).f32(110).f32(20);
    // wallEnd, the show-dimension byte, the side byte and the dimension distance.
    b.i32(wallEnd).u8(show).u8(side).f32(distance);
    return b;
}

QByteArray hollowWallRecord(qint32 wallEnd, float thickness, std::array<quint32, 4> fill)
{
    RecordBytes b;
    b.header(0x1, 0, 0, 0, 0.0f, 2, QString());
    b.tag("BSH").u32(0xFFC0C0C0);
    b.tag("PEN").u32(0xFF000000).i32(0).f32(2.0f).i32(0).i32(0);
    fontRecord(b, QStringLiteral("Arial"), 12.0f, FontStyleRegular).i32(0);
    b.f32(30).f32(40).f32(30).f32(140);
    b.i32(wallEnd).u8(1).u8(1).f32(24.5f);
    // The hollow wall's thickness, then its four fill descriptor words.
    b.f32(thickness).u32(fill[0]).u32(fill[1]).u32(fill[2]).u32(fill[3]);
    return b;
}

QByteArray hollowLineRecord(float thickness)
{
    RecordBytes b;
    b.header(0x101, 0, 0, 0, 45.0f, 0, QStringLiteral("rail"));
    b.tag("BSH").u32(0xFF00FF00);
    b.tag("PEN").u32(0xFF0000FF).i32(2).f32(1.0f).i32(0).i32(0);
    b.f32(0).f32(0).f32(50).f32(50);
    // The hollow line ends with its thickness alone.
    b.f32(thickness);
    return b;
}

TEST_F(WallRecordTest, AWallRecordGivesThePenItsWallEndAndWritesBackUnchanged)
{
    struct Case {
        qint32 wallEnd;
        quint8 show, side;
        float distance;
        float left; // of the outline: the wall ends belong to it
    };
    // With a pen width of 6, ends other than flat reach 3 before the start at x 10, so the outline
    // starts at 7.
    const Case cases[] = {
        {0, 1, 0, 35.0f, 10.0f},
        {1, 0, 1, 20.0f, 7.0f},
        {2, 1, 1, 12.5f, 7.0f},
        // A value no preference offers is kept as it stands; its ends draw flat.
        {7, 0, 0, 20.0f, 10.0f},
        // A set byte other than 1 is still set, and written back as it came.
        {3, 2, 0xFF, 20.0f, 7.0f},
    };
    for (const Case &c : cases) {
        const QByteArray record = wallRecord(c.wallEnd, c.show, c.side, c.distance);
        CWall wall;
        qint64 consumed = 0;
        ASSERT_TRUE(loadRecord(wall, record, &consumed)) << c.wallEnd;
        EXPECT_EQ(consumed, record.size());
        EXPECT_EQ(wall.GetName(), QStringLiteral("north"));
        EXPECT_EQ(wall.WallEnd(), c.wallEnd);
        // The pen's caps are wallEnd cast straight to LineCap, even the 7 that no preference
        // offers.
        EXPECT_EQ(wall.GetPen()->GetStartCap(), LineCap(c.wallEnd));
        EXPECT_EQ(wall.GetPen()->GetEndCap(), LineCap(c.wallEnd));
        EXPECT_EQ(wall.ShowsDimension(), c.show != 0);
        EXPECT_EQ(wall.DimensionBelowRight(), c.side != 0);
        EXPECT_EQ(wall.DimensionDistance(), c.distance);
        EXPECT_EQ(wall.GetPointCount(), 2);
        EXPECT_NEAR(wall.GetBounds().X, c.left, 0.05f) << c.wallEnd;
        // The band's height is the pen width of 6.
        EXPECT_NEAR(wall.GetBounds().Height, 6.0f, 0.05f) << c.wallEnd;
        // Bytes such as a show value of 2 and a side of 0xFF must come back exactly as read.
        EXPECT_EQ(recordOf(wall), record) << c.wallEnd;
    }
}

TEST_F(WallRecordTest, AHollowWallRecordKeepsThicknessAndFillDescriptor)
{
    const std::array<quint32, 4> fill = {2, 0xFFFFFFFF, 0xFF000000, 11};
    const QByteArray record = hollowWallRecord(0, 18.0f, fill);
    CHollowWall wall;
    qint64 consumed = 0;
    ASSERT_TRUE(loadRecord(wall, record, &consumed));
    EXPECT_EQ(consumed, record.size());
    EXPECT_EQ(wall.Thickness(), 18.0f);
    EXPECT_EQ(wall.GetFillDescriptor().words, fill);
    EXPECT_EQ(wall.DimensionDistance(), 24.5f);
    // Rebuilt on reading: the band is 18 wide, the inside 14 wide and pulled in at the flat ends.
    expectRect(wall.GetBounds(), {21, 40, 18, 100}, 0.05f, "band");
    expectRect(wall.InnerBounds(), {23, 42, 14, 96}, 0.05f, "inside");
    EXPECT_EQ(recordOf(wall), record);
}

TEST_F(WallRecordTest, AHollowLineRecordKeepsItsThickness)
{
    const QByteArray record = hollowLineRecord(10.0f);
    CHollowLine line;
    qint64 consumed = 0;
    ASSERT_TRUE(loadRecord(line, record, &consumed));
    EXPECT_EQ(consumed, record.size());
    EXPECT_EQ(line.Thickness(), 10.0f);
    EXPECT_EQ(line.GetAngle(), 45.0f);
    // A 45-degree band of width 10 with flat ends.
    const float half = 5.0f / std::sqrt(2.0f);
    expectRect(line.GetBounds(), {-half, -half, 50 + 2 * half, 50 + 2 * half}, 0.05f);
    EXPECT_TRUE(line.HitTest({25, 25}, 0));
    EXPECT_EQ(recordOf(line), record);
}

TEST_F(WallRecordTest, EveryTruncatedRecordIsRefused)
{
    const struct {
        int code;
        QByteArray record;
    } records[] = {
        {18, wallRecord(1, 1, 0, 20.0f)},
        {27, hollowWallRecord(1, 12.0f, {0, 0, 0xFFFFFFFF, 4})},
        {19, hollowLineRecord(6.0f)},
    };
    for (const auto &r : records) {
        // cut runs up to the full size, so every shorter prefix, down to the empty record, must be
        // refused.
        for (qsizetype cut = 1; cut <= r.record.size(); ++cut) {
            std::unique_ptr<CDrawObject> object = CObjectFactory::Create(r.code);
            ASSERT_NE(object, nullptr) << r.code;
            EXPECT_FALSE(loadRecord(*object, r.record.left(r.record.size() - cut))) << r.code << " cut " << cut;
        }
    }
}

TEST_F(WallRecordTest, MadeObjectsRoundTripThroughTheFileReaderByteForByte)
{
    const Pen pen(0xFF336699, 2.5f);
    const Brush fill(0xFFEEDDCC);
    const Font font(QStringLiteral("Arial"), 16.0f, FontStyleItalic);
    // The fill descriptor and wall settings here must end up in the made objects, as the checks
    // after the loop confirm.
    fillDescriptor().words = {0, 0, 0xFFEEDDCC, 42};
    settings().HollowWallThickness = 14.0f;
    settings().WallDistance = 31.0f;
    std::unique_ptr<CDrawObject> made[] = {
        std::make_unique<CWall>(&pen, &fill, &font, 2, false),
        std::make_unique<CHollowWall>(&pen, &fill, &font, 0, true),
        std::make_unique<CHollowLine>(&pen, &fill),
    };
    for (std::unique_ptr<CDrawObject> &object : made) {
        object->AddPoint({12.25f, 40.5f});
        object->TrackPoint({212.75f, -3.125f});
        ASSERT_TRUE(object->FinishCreate(true)) << object->GetType();
        object->SetName(QStringLiteral("piece"));
        object->SetLayer(6);
        // Uneven coordinates and a 17-degree rotation exercise the float fields beyond round
        // values.
        object->Rotate(17.0f, nullptr);
        if (auto *wall = dynamic_cast<CAbstractWall *>(object.get()))
            wall->SetShowDimension(true);

        const QByteArray first = recordOf(*object);
        std::unique_ptr<CDrawObject> read = CObjectFactory::Create(object->GetType());
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->GetType(), object->GetType());
        ASSERT_TRUE(loadRecord(*read, first)) << object->GetType();
        // The read object's points must equal the written object's points.
        EXPECT_EQ(Listed(read->GetPoints()), Listed(object->GetPoints()));
        EXPECT_EQ(recordOf(*read), first) << object->GetType();
        // A copy (undo, paste) keeps every stored field too; name and layer are the caller's.
        std::unique_ptr<CDrawObject> copy = object->Clone();
        copy->SetName(object->GetName());
        copy->SetLayer(object->layer());
        EXPECT_EQ(recordOf(*copy), first) << object->GetType();
        EXPECT_EQ(copy->GetBounds(), object->GetBounds());
    }
    auto *hollow = dynamic_cast<CHollowWall *>(made[1].get());
    EXPECT_EQ(hollow->GetFillDescriptor().words[3], 42u);
    EXPECT_EQ(hollow->Thickness(), 14.0f);
    EXPECT_EQ(hollow->DimensionDistance(), 31.0f);
}

TEST_F(WallRecordTest, WallsAndStudsInsideAGroupRecordReadBackUnchanged)
{
    // The stud settings are changed before each stud object is made and restored before grouping.
    ScaleSetting = 96;
    const StudSettings studs = studSettings();
    const Pen pen(0xFF000000, 1.0f);
    const Brush brush(0xFFC0C0C0);
    CGroup::MemberList members;
    std::unique_ptr<CWall> solid = makeWall<CWall>({0, 0}, {120, 0}, 1, true);
    solid->SetShowDimension(true);
    members.push_back(std::move(solid));
    members.push_back(makeWall<CHollowWall>({0, 0}, {0, 120}, 0, false));
    auto hollowLine = std::make_unique<CHollowLine>(&pen, &brush);
    hollowLine->AddPoint({2, 2});
    hollowLine->TrackPoint({60, 40});
    members.push_back(std::move(hollowLine));
    studSettings() = {0, 960, 960, 480};
    auto box = std::make_unique<CBlinds>(&pen, &brush);
    box->AddPoint({10, 10});
    box->TrackPoint({90, 70});
    members.push_back(std::move(box));
    studSettings() = {1, 6, 6, 4};
    auto polygon = std::make_unique<CPolygonBlinds>(&pen, &brush);
    polygon->AddPoint({10, 10});
    polygon->AddVertex({90, 10});
    polygon->TrackPoint({50, 90});
    members.push_back(std::move(polygon));
    // No member has been finished yet, so each is finished here.
    for (std::unique_ptr<CDrawObject> &member : members)
        ASSERT_TRUE(member->FinishCreate(false)) << member->GetType();
    studSettings() = studs;
    CGroup group;
    group.SetMembers(members);
    const QByteArray record = recordOf(group);

    CGroup read;
    qint64 consumed = 0;
    ASSERT_TRUE(loadRecord(read, record, &consumed));
    EXPECT_EQ(consumed, record.size());
    std::vector<int> codes;
    for (const std::unique_ptr<CDrawObject> &member : read.Members())
        codes.push_back(member->GetType());
    std::sort(codes.begin(), codes.end());
    // Sorted, so the check does not depend on the order the group keeps its members in.
    EXPECT_EQ(codes, (std::vector<int>{18, 19, 20, 21, 27}));
    EXPECT_EQ(recordOf(read), record);
    std::unique_ptr<CDrawObject> copy = read.Clone();
    // A clone of the read group must write the same record too.
    EXPECT_EQ(recordOf(*copy), record);
}

} // namespace
