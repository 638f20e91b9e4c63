/*
 * Checks the info and convert commands of the built executable on a library file that the fixture
 * writes fresh for each test with LibraryStore. The fixture builds two named groups from shapes
 * and writes them; each test then runs the executable as a separate process through vellumet and
 * inspects its exit code, stdout and stderr. info is checked in both its JSON and plain text
 * forms, convert is checked by loading the PNG it draws, and a table of bad inputs checks the
 * refusal exit codes and messages.
 */
#include "core/StringTable.h"
#include "document/LibraryStore.h"
#include "objects/Ellipse.h"
#include "objects/Group.h"
#include "objects/Rectangle.h"

#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace
{

// stdout is kept as raw bytes so QJsonDocument and QByteArray::contains can use it directly;
// exitCode -1 means the run did not end normally within the wait.
struct Outcome {
    int exitCode = -1;
    QByteArray out;
    QString err;
};

Outcome vellumet(const QStringList &args)
{
    QProcess process;
    process.start(QStringLiteral(VELLUMET_EXE), args);
    Outcome run;
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.exitCode = process.exitCode();
    run.out = process.readAllStandardOutput();
    run.err = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

// A library of two symbols: a sink (a rectangle around an ellipse) and a stool (an ellipse).
class LibraryCommandLine : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    // Initialised from dir, so dir must stay declared above it: members are built in declaration
    // order.
    QString library = dir.filePath(QStringLiteral("Mine.vlb"));

    // Moves each part into the group's member list and then names the group; these names are what
    // info lists later.
    static std::unique_ptr<CGroup> symbol(const QString &name, std::vector<std::unique_ptr<CDrawObject>> parts)
    {
        CGroup::MemberList members;
        for (auto &part : parts)
            members.push_back(std::move(part));
        auto group = std::make_unique<CGroup>();
        group->SetMembers(members);
        group->SetName(name);
        return group;
    }
    // Builds a shape the way interactive drawing would: first corner, track to the opposite corner
    // at x + w, y + h, then finish, which must succeed.
    template <class Kind> static std::unique_ptr<CDrawObject> shape(float x, float y, float w, float h)
    {
        const platform::Pen pen(0xFF000000, 1.0f);
        const platform::Brush brush(0xFFFFFFFF);
        auto object = std::make_unique<Kind>(&pen, &brush);
        object->AddPoint({x, y});
        object->TrackPoint({x + w, y + h});
        EXPECT_TRUE(object->FinishCreate(false));
        return object;
    }

    void SetUp() override
    {
        std::vector<std::unique_ptr<CDrawObject>> sink;
        sink.push_back(shape<CRectangle>(0, 0, 24, 18));
        sink.push_back(shape<CEllipse>(4, 3, 16, 12));
        std::vector<std::unique_ptr<CDrawObject>> stool;
        stool.push_back(shape<CEllipse>(100, 100, 14, 14));
        const auto first = symbol(QStringLiteral("Single sink"), std::move(sink));
        const auto second = symbol(QStringLiteral("Stool"), std::move(stool));
        // A fatal failure in SetUp skips the test body, so no test runs against a library that was
        // not written.
        ASSERT_EQ(LibraryStore::Write(library, {first.get(), second.get()}), LibraryFile::AppendResult::Ok);
    }
};

TEST_F(LibraryCommandLine, InfoListsTheVersionAndEveryObject)
{
    const Outcome json = vellumet({QStringLiteral("info"), library, QStringLiteral("--json")});
    ASSERT_EQ(json.exitCode, 0) << json.err.toStdString();
    const QJsonObject root = QJsonDocument::fromJson(json.out).object();
    EXPECT_EQ(root.value(QStringLiteral("format")).toString(), QStringLiteral("vlb"));
    EXPECT_EQ(root.value(QStringLiteral("version")).toInt(), 13);
    const QJsonArray entries = root.value(QStringLiteral("entries")).toArray();
    ASSERT_EQ(entries.size(), 2);
    const QJsonObject sink = entries[0].toObject();
    EXPECT_EQ(sink.value(QStringLiteral("name")).toString(), QStringLiteral("Single sink"));
    EXPECT_EQ(sink.value(QStringLiteral("type")).toInt(), 25);
    EXPECT_EQ(sink.value(QStringLiteral("members")).toArray().size(), 2);
    // The stool's bounds are read as x, y, width, height: the first value must be near its x of
    // 100 and the third near its width of 14, each within 1.5.
    const QJsonArray bounds = entries[1].toObject().value(QStringLiteral("bounds")).toArray();
    ASSERT_EQ(bounds.size(), 4);
    EXPECT_NEAR(bounds[0].toDouble(), 100, 1.5);
    EXPECT_NEAR(bounds[2].toDouble(), 14, 1.5);

    const Outcome text = vellumet({QStringLiteral("info"), library});
    ASSERT_EQ(text.exitCode, 0);
    EXPECT_TRUE(text.out.contains("library file, version 13, 2 objects")) << text.out.constData();
    EXPECT_TRUE(text.out.contains("\"Stool\"")) << text.out.constData();
}

TEST_F(LibraryCommandLine, ConvertDrawsAContactSheet)
{
    const QString sheet = dir.filePath(QStringLiteral("sheet.png"));
    const Outcome run = vellumet({QStringLiteral("convert"), library, sheet});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QImage image(sheet);
    ASSERT_FALSE(image.isNull());
    // Two cells in one row, each with black ink of its symbol.
    EXPECT_GT(image.width(), 400);
    int dark = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            dark += qGray(image.pixel(x, y)) < 64 ? 1 : 0;
    // A pixel counts as dark when its gray level is below 64 of 255; more than 500 such pixels
    // means the symbols' lines were drawn, not just blank cells.
    EXPECT_GT(dark, 500);
}

TEST_F(LibraryCommandLine, RefusalsAndUsageErrors)
{
    QFile notLibrary(dir.filePath(QStringLiteral("notes.vlb")));
    ASSERT_TRUE(notLibrary.open(QIODevice::WriteOnly));
    notLibrary.write("not a library at all");
    notLibrary.close();
    // A missing file is refused with the same message as a file of the wrong content; asking for a
    // .pdf sheet is a usage error with exit code 2 whose message names .png.
    const struct {
        QStringList args;
        int exit;
        QString message;
    } cases[] = {
        {{QStringLiteral("info"), notLibrary.fileName()}, 1, LoadString(IDS_NOT_ARCHITECTURE_FILE)},
        {{QStringLiteral("info"), dir.filePath(QStringLiteral("missing.vlb"))}, 1,
         LoadString(IDS_NOT_ARCHITECTURE_FILE)},
        {{QStringLiteral("convert"), notLibrary.fileName(), dir.filePath(QStringLiteral("x.png"))}, 1,
         LoadString(IDS_NOT_ARCHITECTURE_FILE)},
        {{QStringLiteral("convert"), library, dir.filePath(QStringLiteral("x.pdf"))}, 2, QStringLiteral(".png")},
    };
    for (const auto &c : cases) {
        const Outcome run = vellumet(c.args);
        EXPECT_EQ(run.exitCode, c.exit) << c.args.join(' ').toStdString();
        EXPECT_TRUE(run.err.contains(c.message)) << run.err.toStdString();
    }
    // None of the refused converts may leave an x.png behind.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("x.png"))));
}

} // namespace
