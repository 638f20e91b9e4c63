/*
 * Checks that every export format fails cleanly when the disk refuses data partway through a
 * write. RefusingFolder sets up a folder that can be made to fail with a size limit or a full file
 * system; a test is skipped when that cannot be arranged. Each case writes an old file first and
 * only then turns the refusal on. It then exports through the format found from the file's
 * extension. The reason must be the folder's own message, and the folder must hold nothing but the
 * untouched old file.
 */
#include "interchange/ExportFormats.h"

#include "document/Layers.h"
#include "objects/Rectangle.h"
#include "support/FileFaults.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace
{

struct WriterFaultCase {
    const char *name;
    RefusingFolder::Kind device;
    const char *file; // its extension picks the format
};

class WriterFaults : public ::testing::TestWithParam<WriterFaultCase>
{
protected:
    QTemporaryDir dir;
    CLayers layers;

    WriterFaults()
    {
        // One filled box on slot 0, with every slot displayed, gives each writer something to
        // draw.
        const platform::Brush brush(0xFF3366CC);
        auto box = std::make_unique<CRectangle>(nullptr, &brush);
        box->AddPoint({10, 10});
        box->TrackPoint({150, 90});
        EXPECT_TRUE(box->FinishCreate(true));
        layers.lists[0] = std::make_unique<CLinkList>();
        layers.lists[0]->Append(box.release());
        layers.displayFlags.fill(1);
    }
};

// A disk that fills up part way: the export fails, says so in the system's words, and the old
// picture and the folder are as they were.
TEST_P(WriterFaults, AFullDeviceKeepsTheOldPicture)
{
    const WriterFaultCase &c = GetParam();
    RefusingFolder folder(c.device, dir.filePath(QStringLiteral("out")));
    // When the folder cannot simulate this fault on this machine, the case is skipped rather than
    // failed.
    if (!folder.unavailable.isEmpty())
        GTEST_SKIP() << folder.unavailable.toStdString();
    const QString path = folder.folder + QLatin1Char('/') + QString::fromUtf8(c.file);
    {
        // The old file is written before Refuse, while writes still succeed.
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("the previous picture");
    }
    folder.Refuse();
    QString reason;
    const ExportFormat *format = ExportFormatForPath(path);
    ASSERT_NE(format, nullptr);
    // The writer gets the layers and a 400×300 size. It must return false, because the refused
    // folder cannot take the data.
    EXPECT_FALSE(format->write({layers, 400, 300}, path, &reason));
    // The reason must equal the folder's own system message, not a generic text of the writer's.
    EXPECT_EQ(reason, folder.Reason());
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("the previous picture"));
    // Only the original file is left, so no partly written or side file stays behind.
    EXPECT_EQ(folder.Files(), QStringList{QString::fromUtf8(c.file)});
}

// Each name becomes the test name. Some formats are tried under one fault kind only.
const WriterFaultCase writerFaults[] = {
    {"PdfSizeLimit", RefusingFolder::SizeLimit, "a.pdf"},
    {"GifSizeLimit", RefusingFolder::SizeLimit, "a.gif"},
    {"PngSizeLimit", RefusingFolder::SizeLimit, "a.png"},
    {"BmpSizeLimit", RefusingFolder::SizeLimit, "a.bmp"},
    {"EmfSizeLimit", RefusingFolder::SizeLimit, "a.emf"},
    {"WmfSizeLimit", RefusingFolder::SizeLimit, "a.wmf"},
    {"SvgSizeLimit", RefusingFolder::SizeLimit, "a.svg"},
    {"PdfFullFileSystem", RefusingFolder::FullFileSystem, "a.pdf"},
    {"GifFullFileSystem", RefusingFolder::FullFileSystem, "a.gif"},
    {"JpegFullFileSystem", RefusingFolder::FullFileSystem, "a.jpg"},
    {"EmfFullFileSystem", RefusingFolder::FullFileSystem, "a.emf"},
    {"WmfFullFileSystem", RefusingFolder::FullFileSystem, "a.wmf"},
    {"SvgFullFileSystem", RefusingFolder::FullFileSystem, "a.svg"},
};
INSTANTIATE_TEST_SUITE_P(Table, WriterFaults, ::testing::ValuesIn(writerFaults),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
