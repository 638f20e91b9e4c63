/*
 * Prints the info report for palette files. The file is read whole, then parsed as a colour
 * palette (.pal) or a pattern palette (.ptp), chosen by the extension alone. The report goes to
 * stdout either as compact JSON or as lines for people. Any failure, in opening or in parsing,
 * goes to stderr through refuse and gives exit status 1.
 */
#include "app/PaletteInfo.h"

#include "styling/PaletteFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>

namespace PaletteInfo
{
namespace
{
bool isPatternFile(const QString &path)
{
    return QFileInfo(path).suffix().compare(QStringLiteral("ptp"), Qt::CaseInsensitive) == 0;
}

QString hex(platform::ARGB value)
{
    // Eight upper-case hexadecimal digits, zero-padded: 0xff00 becomes "0000FF00".
    return QStringLiteral("%1").arg(value, 8, 16, QLatin1Char('0')).toUpper();
}

void refuse(const QString &message)
{
    // Messages go out in the local 8-bit encoding, while the report itself is written as UTF-8.
    std::fputs((message + QLatin1Char('\n')).toLocal8Bit().constData(), stderr);
}
} // namespace

bool IsPaletteFile(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix();
    return suffix.compare(QStringLiteral("pal"), Qt::CaseInsensitive) == 0 || isPatternFile(path);
}

int Print(const QString &path, bool json)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        refuse(QStringLiteral("%1: %2").arg(path, file.errorString()));
        return 1;
    }
    const QByteArray bytes = file.readAll();
    const bool patterns = isPatternFile(path);
    std::vector<platform::ARGB> colors;
    std::vector<styling::Pattern> cells;
    const styling::PaletteFileStatus status =
        patterns ? styling::ReadPatternPaletteFile(bytes, cells) : styling::ReadColorPaletteFile(bytes, colors);
    if (status != styling::PaletteFileStatus::Ok) {
        refuse(styling::PaletteFileMessage(status, patterns));
        return 1;
    }
    QString text;
    if (json) {
        QJsonArray entries;
        for (platform::ARGB c : colors)
            entries.append(qint64(c));
        for (const styling::Pattern &p : cells) {
            QJsonArray pixels;
            for (platform::ARGB c : p)
                pixels.append(qint64(c));
            entries.append(pixels);
        }
        QJsonObject root{{QStringLiteral("format"), patterns ? QStringLiteral("ptp") : QStringLiteral("pal")},
                         {QStringLiteral("count"), qint64(patterns ? cells.size() : colors.size())},
                         {patterns ? QStringLiteral("patterns") : QStringLiteral("colors"), entries}};
        text = QString::fromUtf8(QJsonDocument(root).toJson(QJsonDocument::Compact)) + QLatin1Char('\n');
    } else if (patterns) {
        text = QStringLiteral("%1: pattern palette, %2 patterns\n").arg(path).arg(cells.size());
        for (size_t i = 0; i < cells.size(); ++i) {
            text += QStringLiteral("pattern %1:\n").arg(i);
            for (int y = 0; y < styling::PatternSide; ++y) {
                QStringList row;
                for (int x = 0; x < styling::PatternSide; ++x)
                    row << hex(cells[i][size_t(y * styling::PatternSide + x)]);
                text += QStringLiteral("  ") + row.join(QLatin1Char(' ')) + QLatin1Char('\n');
            }
        }
    } else {
        text = QStringLiteral("%1: color palette, %2 colors\n").arg(path).arg(colors.size());
        for (size_t i = 0; i < colors.size(); ++i)
            text += QStringLiteral("%1 %2\n").arg(i, 3).arg(hex(colors[i]));
    }
    std::fputs(text.toUtf8().constData(), stdout);
    return 0;
}
} // namespace PaletteInfo
