/*
 * Checks how a CGroup writes itself as a record and reads one back. The helpers build the expected
 * bytes by hand with RecordBytes: a header, a member count, and then for each member its type
 * code, a 64-bit length and the member's own record. The tests compare written bytes with these
 * hand-built ones, round-trip a mixed and nested group, and save a group through a drawing's
 * layers. They then damage the hand-built record in many ways to show that each fault refuses the
 * whole group and frees every member already read. A last test bounds how deep groups may nest.
 */
#include "GroupFixture.h"
#include "RecordBytes.h"

#include "document/LLNode.h"
#include "document/Layers.h"
#include "document/LinkList.h"
#include "objects/ObjectFactory.h"
#include "objects/SpecialLine.h"

using namespace platform;

namespace
{

// These are the header flags of a written top-level group; nestedGroups adds Grouped for the
// wrapping levels.
constexpr quint32 GroupFlags = ObjectFlags::Complete | ObjectFlags::KindMask;

// Writes the low 32 bits and then the high 32 bits, so 0x100000002 becomes 2 followed by 1. A
// negative value keeps its two's-complement pattern through the unsigned cast.
void appendInt64(RecordBytes &bytes, qint64 value)
{
    bytes.u32(quint32(value & 0xFFFFFFFF)).u32(quint32(quint64(value) >> 32));
}

// A group record of the members' records, each framed by its code and length.
QByteArray groupRecord(const std::vector<std::pair<qint32, QByteArray>> &members, quint32 flags = GroupFlags)
{
    RecordBytes bytes;
    // The member count follows the header directly, and the damage test finds it at byte 30.
    bytes.header(flags, 0, 0, 0, 0.0f, 0, QString()).i32(qint32(members.size()));
    for (const auto &[code, record] : members) {
        bytes.i32(code);
        // The length counts its own 8 bytes plus the member's record, but not the 4-byte code in
        // front of it, so a 100-byte record is framed with 108.
        appendInt64(bytes, 8 + record.size());
        bytes.bytes(record);
    }
    return bytes;
}

// A grouped, filled and outlined rectangle's record.
QByteArray rectangleRecord(float x, float y, float w, float h)
{
    RecordBytes bytes;
    // Written the way a rectangle inside a group is saved: these header flags, a BSH tag with the
    // fill, and a PEN tag with the fixture pen's colour and its 1.0 width, so the result equals
    // what a grouped shape<CRectangle> writes.
    bytes.header(ObjectFlags::Complete | ObjectFlags::Grouped | ObjectFlags::NoFont, 0, 0, 0, 0.0f, 0, QString());
    bytes.tag("BSH").u32(0xFFFF0000);
    bytes.tag("PEN").u32(0xFF0000FF).i32(0).f32(1.0f).i32(0).i32(0);
    return bytes.rectanglePath(x, y, w, h);
}

// Groups nested `depth` deep around one rectangle.
QByteArray nestedGroups(int depth)
{
    // Depth 1 is one group around the code-9 rectangle. Each further level wraps the record so far
    // as a code-25 member of a group whose header also has Grouped, so depth 3 gives three groups
    // in all.
    QByteArray record = groupRecord({{9, rectangleRecord(0, 0, 10, 10)}});
    for (int level = 1; level < depth; ++level)
        record = groupRecord({{25, record}}, GroupFlags | ObjectFlags::Grouped);
    return record;
}

// The group is returned even when loading fails, so a test can check that no members stayed in it;
// when given, consumed receives what loadRecord reports.
std::unique_ptr<CGroup> readGroup(const QByteArray &bytes, bool *ok, qint64 *consumed = nullptr)
{
    auto group = std::make_unique<CGroup>();
    *ok = loadRecord(*group, bytes, consumed);
    return group;
}

TEST_F(GroupTest, TheRecordNestsEachMemberWithItsCodeAndLength)
{
    auto made = group(list(shape<CRectangle>({10, 20, 30, 40})));
    bool saved = false;
    const QByteArray written = recordOf(*made, &saved);
    ASSERT_TRUE(saved);
    // A single rectangle member must give exactly the hand-built group around a code-9 rectangle
    // record at the same box.
    EXPECT_EQ(written, groupRecord({{9, rectangleRecord(10, 20, 30, 40)}}));
}

TEST_F(GroupTest, GroupsOfMixedAndNestedMembersReadBackByteForByte)
{
    auto dimension = std::make_unique<CSpecialLine>(&pen, nullptr);
    dimension->AddPoint({0, 120});
    dimension->TrackPoint({80, 120});
    dimension->FinishCreate(true);
    // The ellipse is listed before the dimension, so the inner group stores the dimension first.
    auto inner = group(list(shape<CEllipse>({100, 0, 40, 30}), std::move(dimension)));
    inner->SetName(QStringLiteral("Sofa"));
    // The outer group stores the inner group, then the line, then the rectangle, which is the
    // reverse of the listed order; the type checks below rely on this.
    auto made = group(list(shape<CRectangle>({0, 0, 50, 50}), line({0, 90}, {60, 70}), std::move(inner)));
    made->Rotate(30, nullptr);
    made->SetName(QStringLiteral("Lounge"));

    bool saved = false;
    const QByteArray first = recordOf(*made, &saved);
    ASSERT_TRUE(saved);

    // The factory's code 25 makes the empty group to read into. The consumed count must equal the
    // record's full size, and writing the loaded group again must give the same bytes.
    std::unique_ptr<CDrawObject> read = CObjectFactory::Create(25);
    ASSERT_NE(read, nullptr);
    qint64 consumed = 0;
    ASSERT_TRUE(loadRecord(*read, first, &consumed));
    EXPECT_EQ(consumed, first.size());
    EXPECT_EQ(recordOf(*read), first);

    auto &loaded = dynamic_cast<CGroup &>(*read);
    EXPECT_EQ(loaded.GetName(), QStringLiteral("Lounge"));
    ASSERT_EQ(loaded.Members().size(), 3u);
    // These are the codes as this test expects them: 25 for the nested group, 4 for the line and 9
    // for the rectangle, and inside the nested group 6 for the dimension and 10 for the ellipse.
    EXPECT_EQ(loaded.Members()[0]->GetType(), 25);
    EXPECT_EQ(loaded.Members()[1]->GetType(), 4);
    EXPECT_EQ(loaded.Members()[2]->GetType(), 9);
    const auto &nested = dynamic_cast<const CGroup &>(*loaded.Members()[0]);
    ASSERT_EQ(nested.Members().size(), 2u);
    EXPECT_EQ(nested.Members()[0]->GetType(), 6);
    EXPECT_EQ(nested.Members()[1]->GetType(), 10);
    EXPECT_EQ(nested.GetName(), QStringLiteral("Sofa"));
    // Read back, every member takes its bounds from its path and the group covers them all.
    expectRect(loaded.Members()[2]->GetBounds(), made->Members()[2]->GetPath().GetBounds(), 0.01f);
    // Starts from the first member's bounds and unions in the other two.
    RectF cover = loaded.Members()[0]->GetBounds();
    for (size_t i = 1; i < 3; ++i)
        RectF::Union(cover, cover, loaded.Members()[i]->GetBounds());
    expectRect(loaded.GetBounds(), cover, 0.01f);
}

TEST_F(GroupTest, ASelectedMemberReadsBackGroupedAndUnselected)
{
    auto made = group(list(shape<CRectangle>({0, 0, 50, 50})));
    // Both the member and the group are selected before saving.
    made->Members()[0]->Select(true);
    made->Select(true);
    auto read = std::make_unique<CGroup>();
    ASSERT_TRUE(loadRecord(*read, recordOf(*made)));
    const CDrawObject &member = *read->Members()[0];
    // Reading back sets Grouped on the member and leaves it unselected, even though it was saved
    // while selected.
    EXPECT_TRUE(member.HasFlag(ObjectFlags::Grouped));
    EXPECT_FALSE(member.IsSelected());
    EXPECT_FALSE(made->IsSelected()) << "saving deselects";
}

TEST_F(GroupTest, AGroupInADrawingsLayerReadsBackAsAGroup)
{
    CLayers written;
    // Only list 0 is filled, and release() passes ownership of the group to the list.
    written.lists[0] = std::make_unique<CLinkList>();
    written.lists[0]->Append(group(list(shape<CRectangle>({0, 0, 50, 50}), line({0, 60}, {50, 60}))).release());
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        CFile file(&buffer);
        ASSERT_TRUE(written.Write(file));
    }
    CLayers read;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    CFile file(&buffer);
    ASSERT_TRUE(read.Read(file));
    // InUse(0) confirms that list 0 came back, and its first node must hold a CGroup with both
    // members.
    ASSERT_TRUE(read.InUse(0));
    const CLLNode *node = read.lists[0]->head();
    ASSERT_NE(node, nullptr);
    const auto *loaded = dynamic_cast<const CGroup *>(node->object);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->Members().size(), 2u);
}

// Each case is one way to spoil the intact record: a name for the failure messages and a function
// that returns a damaged copy.
struct DamageCase {
    const char *name;
    std::function<QByteArray(QByteArray)> damage;
};

TEST_F(GroupTest, DamagedMemberRecordsRefuseTheWholeGroup)
{
    // The intact record: a group of one rectangle, then a byte that belongs to whatever follows.
    const QByteArray member = rectangleRecord(10, 20, 30, 40);
    const QByteArray intact = groupRecord({{9, member}}) + QByteArray(1, '\x7f');
    // The count sits right after the 30-byte group header, the first member's code sits 4 bytes
    // later, and its 64-bit length 4 bytes after that.
    const qsizetype countAt = 30;
    const qsizetype codeAt = countAt + 4;
    const qsizetype lengthAt = codeAt + 4;
    // The lambdas take the record by value and return the altered copy, so every case starts from
    // the intact bytes.
    auto put32 = [](QByteArray bytes, qsizetype at, qint32 value) {
        qToLittleEndian(value, bytes.data() + at);
        return bytes;
    };
    auto put64 = [](QByteArray bytes, qsizetype at, qint64 value) {
        qToLittleEndian(value, bytes.data() + at);
        return bytes;
    };
    // This is the correct length of the one member, framed the way groupRecord frames it.
    const qint64 length = 8 + member.size();
    const DamageCase cases[] = {
        {"length one short", [&](QByteArray b) { return put64(b, lengthAt, length - 1); }},
        {"length one long", [&](QByteArray b) { return put64(b, lengthAt, length + 1); }},
        {"length below its own size", [&](QByteArray b) { return put64(b, lengthAt, 4); }},
        {"negative length", [&](QByteArray b) { return put64(b, lengthAt, -length); }},
        {"length past the end", [&](QByteArray b) { return put64(b, lengthAt, qint64(1) << 40); }},
        {"negative count", [&](QByteArray b) { return put32(b, countAt, -1); }},
        {"more members than bytes", [&](QByteArray b) { return put32(b, countAt, 0x7FFFFFFF); }},
        {"one member missing", [&](QByteArray b) { return put32(b, countAt, 2); }},
        {"code of no kind", [&](QByteArray b) { return put32(b, codeAt, 23); }},
        {"placeholder code", [&](QByteArray b) { return put32(b, codeAt, 28); }},
        {"marquee code", [&](QByteArray b) { return put32(b, codeAt, 0); }},
        {"code out of range", [&](QByteArray b) { return put32(b, codeAt, -9); }},
        {"member of another kind", [&](QByteArray b) { return put32(b, codeAt, 4); }},
        {"unknown pen tag",
         [&](QByteArray b) {
             // The pen tag is stored as the UTF-16 string "PEN". Searching from the length field
             // finds the member's tag, and replacing its first two bytes turns it into "XEN".
             return b.replace(b.indexOf(QByteArray("P\0E\0N\0", 6), lengthAt), 2, QByteArray("X\0", 2));
         }},
        {"cut inside the member", [&](QByteArray b) { return b.left(lengthAt + 40); }},
    };
    bool ok = false;
    // The intact record must read first, or the refusals below would show nothing.
    readGroup(intact, &ok);
    ASSERT_TRUE(ok) << "the intact record reads";
    for (const DamageCase &c : cases) {
        const QByteArray damaged = c.damage(intact);
        // Each case must actually change the bytes.
        ASSERT_NE(damaged, intact) << c.name;
        // Comparing the live object count before and after the failed read shows whether every
        // member read before the fault was freed.
        const int live = CDrawObject::liveCount();
        auto read = readGroup(damaged, &ok);
        EXPECT_FALSE(ok) << c.name;
        // On a refusal the group also keeps no members.
        EXPECT_TRUE(read->Members().empty()) << c.name;
        read.reset();
        EXPECT_EQ(CDrawObject::liveCount(), live) << c.name << ": no member left behind";
    }
}

TEST_F(GroupTest, NestingBeyondTheLimitIsRefusedWithoutExhaustingTheStack)
{
    bool ok = false;
    // nestedGroups(MaxNesting) has exactly MaxNesting group levels, counting the outermost. One
    // level more is refused without the reading recursing until the stack runs out.
    auto deepest = readGroup(nestedGroups(CGroup::MaxNesting), &ok);
    EXPECT_TRUE(ok);
    readGroup(nestedGroups(CGroup::MaxNesting + 1), &ok);
    EXPECT_FALSE(ok);
    // After a refusal the next reading starts from the top again.
    readGroup(nestedGroups(3), &ok);
    EXPECT_TRUE(ok);
}

} // namespace
