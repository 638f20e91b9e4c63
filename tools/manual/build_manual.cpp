// Builds the user manual: build_manual OUT.pdf CHAPTER_FOLDER PICTURE_FOLDER...
// Every NN-name.md of the chapter folder, in name order, becomes one chapter of the PDF; a picture
// a chapter names (![text](name.png), or an SVG) is looked up in the picture folders in the order
// given and drawn no wider than the text; a missing one fails the build. Qt reads the Markdown (GitHub dialect: tables, lists) and QPdfWriter lays
// out A4 pages with page numbers, so building the manual needs no document toolchain.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QColor>
#include <QUrl>

#include <cstdio>

namespace
{
// A picture of a drawing shows the whole sheet; the manual shows what is drawn on it, with a
// margin of white around it. Pictures with no white border are kept as they are.
QImage trimmed(const QImage &picture)
{
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    const auto white = [&](int x, int y) { return image.pixel(x, y) == 0xFFFFFFFFu; };
    const auto rowWhite = [&](int y) {
        for (int x = 0; x < image.width(); ++x)
            if (!white(x, y))
                return false;
        return true;
    };
    const auto columnWhite = [&](int x, int top, int bottom) {
        for (int y = top; y <= bottom; ++y)
            if (!white(x, y))
                return false;
        return true;
    };
    int top = 0, bottom = image.height() - 1;
    while (top < bottom && rowWhite(top))
        ++top;
    while (bottom > top && rowWhite(bottom))
        --bottom;
    int left = 0, right = image.width() - 1;
    while (left < right && columnWhite(left, top, bottom))
        ++left;
    while (right > left && columnWhite(right, top, bottom))
        --right;
    constexpr int Margin = 12;
    const QRect kept = QRect(QPoint(left, top), QPoint(right, bottom)).adjusted(-Margin, -Margin, Margin, Margin);
    return picture.copy(kept.intersected(picture.rect()));
}

// Text width of an A4 page with 20 mm margins, in the document's layout units (points).
constexpr double TextWidth = (210.0 - 40.0) / 25.4 * 72.0;

class ManualDocument : public QTextDocument
{
public:
    explicit ManualDocument(QStringList pictureFolders) : m_folders(std::move(pictureFolders)) {}

    QStringList missing;

protected:
    QVariant loadResource(int type, const QUrl &name) override
    {
        if (type != QTextDocument::ImageResource)
            return QTextDocument::loadResource(type, name);
        for (const QString &folder : m_folders) {
            const QString path = QDir(folder).filePath(name.path());
            if (!QFileInfo(path).isFile())
                continue;
            // An SVG (a tool's button picture) is drawn at four times its size, for print.
            const bool vector = path.endsWith(QLatin1String(".svg"));
            QImageReader reader(path);
            const QSize natural = reader.size();
            if (vector)
                reader.setScaledSize(natural * 4);
            QImage picture = reader.read();
            if (picture.isNull())
                continue;
            if (!vector)
                picture = trimmed(picture);
            // Pictures are measured at 96 per inch, a button picture at the height of a line of
            // text (so that a table row does not grow around it); a wider one is fitted to the text.
            const double logicalWidth = vector ? natural.width() * 0.75 : picture.width();
            const double width = std::min(TextWidth, logicalWidth * 72.0 / 96.0);
            picture.setDevicePixelRatio(picture.width() / width);
            return picture;
        }
        missing.append(name.path());
        return QTextDocument::loadResource(type, name);
    }

private:
    QStringList m_folders;
};
} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 4) {
        std::fprintf(stderr, "usage: build_manual OUT.pdf CHAPTER_FOLDER PICTURE_FOLDER...\n");
        return 2;
    }
    const QDir chapters(args[2]);
    const QStringList names = chapters.entryList({QStringLiteral("[0-9][0-9]-*.md")}, QDir::Files, QDir::Name);
    if (names.isEmpty()) {
        std::fprintf(stderr, "build_manual: no chapters in %s\n", qPrintable(args[2]));
        return 1;
    }
    QString markdown;
    for (const QString &name : names) {
        QFile file(chapters.filePath(name));
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "build_manual: %s cannot be read\n", qPrintable(file.fileName()));
            return 1;
        }
        markdown += QString::fromUtf8(file.readAll()) + QStringLiteral("\n\n");
    }

    ManualDocument document(args.mid(3));
    QFont body(QStringLiteral("Liberation Sans"));
    body.setPointSizeF(10.5);
    document.setDefaultFont(body);
    document.setDefaultStyleSheet(QStringLiteral("h1 { color: #1f4e79; } h2 { color: #1f4e79; } "
                                                 "code { font-family: 'Liberation Mono'; }"));
    document.setMarkdown(markdown, QTextDocument::MarkdownDialectGitHub);
    // Each chapter (a first-level heading) starts a page.
    bool first = true;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block.blockFormat().headingLevel() != 1)
            continue;
        if (!first) {
            QTextCursor cursor(block);
            QTextBlockFormat format = block.blockFormat();
            format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            cursor.setBlockFormat(format);
        }
        first = false;
    }
    // Tables with thin rules and room in their cells.
    for (QTextFrame *frame : document.rootFrame()->childFrames()) {
        auto *table = qobject_cast<QTextTable *>(frame);
        if (!table)
            continue;
        QTextTableFormat format = table->format();
        format.setBorder(0.5);
        format.setBorderBrush(QColor(0x9c, 0xb3, 0xc9));
        format.setBorderCollapse(true);
        format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
        format.setCellPadding(3);
        format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
        table->setFormat(format);
    }
    // Force every picture to load now, so a missing one fails the build instead of leaving a hole.
    document.setPageSize(QSizeF(TextWidth, 1e6));
    document.documentLayout();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat())
                document.resource(QTextDocument::ImageResource,
                                  QUrl(it.fragment().charFormat().toImageFormat().name()));
    if (!document.missing.isEmpty()) {
        std::fprintf(stderr, "build_manual: pictures not found: %s\n", qPrintable(document.missing.join(u' ')));
        return 1;
    }

    QPdfWriter pdf(args[1]);
    pdf.setTitle(QStringLiteral("Vellumet manual"));
    pdf.setCreator(QStringLiteral("Vellumet"));
    pdf.setResolution(72);
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(20, 20, 20, 15),
                                  QPageLayout::Millimeter));
    // The pages are drawn here rather than by QTextDocument::print, so that the screenshots and
    // drawings go into the PDF losslessly instead of as JPEG.
    const QRectF page = pdf.pageLayout().paintRect(QPageLayout::Point);
    const double footer = 24;
    document.setPageSize(QSizeF(page.width(), page.height() - footer));
    const int pages = document.pageCount();
    QPainter painter;
    if (!painter.begin(&pdf)) {
        std::fprintf(stderr, "build_manual: %s cannot be written\n", qPrintable(args[1]));
        return 1;
    }
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::LosslessImageRendering);
    QFont numberFont = body;
    numberFont.setPointSizeF(9);
    for (int n = 0; n < pages; ++n) {
        if (n > 0)
            pdf.newPage();
        const QRectF shown(0, n * document.pageSize().height(), page.width(), document.pageSize().height());
        painter.save();
        painter.translate(0, -shown.top());
        document.drawContents(&painter, shown);
        painter.restore();
        painter.setFont(numberFont);
        painter.drawText(QRectF(0, page.height() - footer / 2, page.width(), footer / 2), Qt::AlignCenter,
                         QString::number(n + 1));
    }
    painter.end();
    if (!QFileInfo(args[1]).size()) {
        std::fprintf(stderr, "build_manual: %s was not written\n", qPrintable(args[1]));
        return 1;
    }
    return 0;
}
