// `vellumet convert` and `vellumet info` on files of the older architecture program, run as the
// real executable without a display.
#include "GenerateLegacy.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace
{
// Result of one run; exitCode stays -1 and both streams stay empty when the run times out or does
// not end normally, so a failed launch never looks like success or like a refusal with exit code
// 1.
struct Outcome {
    int exitCode = -1;
    QString out, err;
};

// Runs the built executable with the given arguments and waits up to 60 seconds; stdout and stderr
// are decoded as UTF-8 only after a normal exit.
Outcome vellumet(const QStringList &args)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Removing DISPLAY and QT_QPA_PLATFORM from a copy of the test's environment means no display
    // or platform choice reaches the child, so both commands must work headless.
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(VELLUMET_EXE), args);
    Outcome run;
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.exitCode = process.exitCode();
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// Writes the bytes to a file of that name in the temporary folder and returns its full path;
// EXPECT_TRUE is used because gtest's ASSERT macros need a void function, so a failed open is
// reported and the path is still returned.
QString put(const QTemporaryDir &dir, const char *name, const QByteArray &bytes)
{
    QFile file(dir.filePath(QString::fromLatin1(name)));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return file.fileName();
}
} // namespace

TEST(LegacyCommandLine, ConvertAndInfoOfADrawingAndALibrary)
{
    using namespace LegacyBuild;
    QTemporaryDir dir;
    Drawing d;
    d.width = 1920;
    // A top group holding a line and a box; after conversion the checks below expect ten layers,
    // with one object on layer 2 and one on layer 0.
    d.top = Group({Line(2, 10, 20, 30, 40, {}, 2), Box(4, 0, 0, 50, 50)});
    const QString plan = put(dir, "plan.aig", DrawingFile(d));

    const Outcome convert = vellumet({QStringLiteral("convert"), plan, dir.filePath(QStringLiteral("plan.vdw"))});
    ASSERT_EQ(convert.exitCode, 0) << convert.err.toStdString();
    // info --json on the converted file shows that the width of 1920 set on the older drawing was
    // carried into the new document.
    const Outcome json = vellumet({QStringLiteral("info"), dir.filePath(QStringLiteral("plan.vdw")), QStringLiteral("--json")});
    ASSERT_EQ(json.exitCode, 0) << json.err.toStdString();
    const QJsonObject root = QJsonDocument::fromJson(json.out.toUtf8()).object();
    EXPECT_EQ(root[QStringLiteral("doc")].toObject()[QStringLiteral("width")].toInt(), 1920);
    const QJsonArray layers = root[QStringLiteral("layers")].toArray();
    ASSERT_EQ(layers.size(), 10);
    EXPECT_EQ(layers[2].toObject()[QStringLiteral("objects")].toArray().size(), 1);
    EXPECT_EQ(layers[0].toObject()[QStringLiteral("objects")].toArray().size(), 1);

    // Plain info on the older file itself prints its import log, which must list the group and
    // then the line with its end points 10,20 and 30,40.
    const Outcome info = vellumet({QStringLiteral("info"), plan});
    ASSERT_EQ(info.exitCode, 0) << info.err.toStdString();
    EXPECT_TRUE(info.out.contains(QStringLiteral("Import log:\nPallete-4-\nFonts-11-\n613: Group-2\n69f: Line(10,20)-(30,40)\n")))
        << info.out.toStdString();

    // The bytes of the last sample file are saved under a library extension; info must report the
    // legacy format and list the first layer's objects by name in file order.
    const Outcome library = vellumet({QStringLiteral("info"), put(dir, "three.awl", SampleFiles().back().second),
                                  QStringLiteral("--json")});
    ASSERT_EQ(library.exitCode, 0) << library.err.toStdString();
    const QJsonObject lib = QJsonDocument::fromJson(library.out.toUtf8()).object();
    EXPECT_EQ(lib[QStringLiteral("format")].toString(), QStringLiteral("legacy"));
    EXPECT_TRUE(lib[QStringLiteral("importLog")].toString().startsWith(QStringLiteral("Header-3\n\n21: Object No - 0")));
    QStringList names;
    for (const QJsonValue object : lib[QStringLiteral("layers")].toArray()[0].toObject()[QStringLiteral("objects")].toArray())
        names.append(object.toObject()[QStringLiteral("name")].toString());
    EXPECT_EQ(names, QStringList({QStringLiteral("Door"), QStringLiteral("Table"), QStringLiteral("Chair")}));

    // Not a drawing of the older program: refused with its message, nothing written.
    const Outcome refused = vellumet({QStringLiteral("convert"), put(dir, "bad.aig", "short"),
                                  dir.filePath(QStringLiteral("bad.vdw"))});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.err.contains(QStringLiteral("This is not an Architecture File"))) << refused.err.toStdString();
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("bad.vdw"))));
}

// A drawing whose top group is empty is read as an empty drawing, with a word on why it is empty
// rather than a silent failure.
TEST(LegacyCommandLine, ADrawingThatAddsNothingIsReportedNotRefused)
{
    using namespace LegacyBuild;
    QTemporaryDir dir;
    Drawing d;
    d.width = d.height = 0; // no size of its own either
    d.top = Group({});
    const QString empty = put(dir, "empty.aig", DrawingFile(d));
    const Outcome info = vellumet({QStringLiteral("info"), empty, QStringLiteral("--json")});
    ASSERT_EQ(info.exitCode, 0) << info.err.toStdString();
    // The empty drawing still exits 0; the explanation goes to stderr while stdout stays parseable
    // JSON.
    EXPECT_TRUE(info.err.contains(QStringLiteral("holds no objects"))) << info.err.toStdString();
    const QJsonObject root = QJsonDocument::fromJson(info.out.toUtf8()).object();
    EXPECT_EQ(root[QStringLiteral("format")].toString(), QStringLiteral("legacy"));
    for (const QJsonValue layer : root[QStringLiteral("layers")].toArray())
        EXPECT_TRUE(layer.toObject()[QStringLiteral("objects")].toArray().isEmpty());
}
