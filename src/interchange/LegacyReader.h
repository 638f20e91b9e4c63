#pragma once

#include "interchange/LegacyBytes.h"
#include "platform/Brush.h"
#include "platform/Pen.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class CDrawObject;
class CGroup;

// Reads the drawings (.aig) and symbol libraries (.awl, .iwl, .lwl) of the older architecture
// program into drawing objects, keeping a log of every record it met. It is tolerant: unknown and
// unsupported records are skipped, objects that cannot be built are dropped. Every count, length
// and offset is checked against the bytes that exist before anything is read or allocated; a record
// that runs past the end of the file ends the reading with what was read so far, and the log says
// so. It never touches a drawing: the caller places what it answers.
class CLegacyReader
{
public:
    // Shown with the log so far when an unsupported record is met (the Import Result dialog).
    using ShowLog = std::function<void(const QString &log)>;
    // Groups inside groups deeper than this end the reading.
    static constexpr int MaxGroupDepth = 32;

    struct Drawing {
        // The top-level group, null when none could be built.
        std::unique_ptr<CGroup> group;
        // The sheet the file asks for, in drawing pixels.
        int width = 0;
        int height = 0;
    };

    explicit CLegacyReader(QByteArrayView bytes, ShowLog showLog = {});
    ~CLegacyReader();

    // False when the bytes are no drawing (too short for its header, or a resolution that is not
    // positive); then nothing was built.
    bool ReadDrawing(Drawing &drawing);
    // The objects of a library, each named from its entry.
    std::vector<std::unique_ptr<CDrawObject>> ReadLibrary();

    // Off, records are only listed: the log says " - Not Created" and no objects are made.
    void SetCreating(bool creating) { m_creating = creating; }
    const QString &log() const { return m_log; }
    // Whether an unsupported record set the error flag (libraries: any entry that did not match).
    bool hadErrors() const { return m_hadErrors; }
    // Whether the file ended inside a record or block, so the reading stopped early.
    bool stoppedEarly() const { return m_stopped; }
    // Shift JIS font names, slot 1 first.
    const QStringList &fonts() const { return m_fonts; }

private:
    struct Header {
        int kind = 0;
        int layer = 0;
        int attribute = 0;
    };
    struct Style {
        platform::Pen pen;
        platform::Brush fill;
    };

    template <typename... Args> void Log(const char *format, Args... args)
    {
        if constexpr (sizeof...(Args) == 0)
            m_log += QLatin1String(format);
        else
            m_log += QString::asprintf(format, args...);
    }
    void LogNumber(int n) { Log("-%d-", n); }
    // Ends the reading where the file ended; the log says so in its last line.
    void Stop();
    void LogStop();
    bool ReadDrawingParts(Drawing &drawing);
    std::vector<std::unique_ptr<CDrawObject>> ReadLibraryEntries();

    bool ReadPalette();
    bool ReadPatterns();
    bool ReadFontTable();
    void UseLibraryPalette();
    bool ColorAt(qint64 index, platform::ARGB &color) const;
    platform::PointF Convert(int x, int y) const;

    // One object record; null when absent, unsupported, not built or only listed.
    std::unique_ptr<CDrawObject> ReadRecord(int depth);
    std::unique_ptr<CDrawObject> ReadBody(const Header &header, int depth);
    bool ReadStyle(Style &style);
    // Reads `count` 16-bit numbers into `values`.
    bool ReadShorts(int count, int *values);
    bool ReadPoints(std::vector<platform::PointF> &points);

    std::unique_ptr<CDrawObject> ReadGroup(int depth);
    std::unique_ptr<CDrawObject> ReadText();
    std::unique_ptr<CDrawObject> ReadLine(int kind);
    std::unique_ptr<CDrawObject> ReadBox(int kind);
    std::unique_ptr<CDrawObject> ReadArc(int kind);
    std::unique_ptr<CDrawObject> ReadPointList(int kind);
    std::unique_ptr<CDrawObject> ReadChart();
    std::unique_ptr<CDrawObject> ReadImage();
    std::unique_ptr<CDrawObject> ReadDimension();
    std::unique_ptr<CDrawObject> ReadWall(const Header &header);
    std::unique_ptr<CDrawObject> ReadHollowLine();
    std::unique_ptr<CDrawObject> ReadHollowWall();
    void ReadUnsupported(int kind);

    // The end of every built object: finished (or dropped, logged " - Deleted"), or only listed.
    std::unique_ptr<CDrawObject> Finish(std::unique_ptr<CDrawObject> object);
    std::unique_ptr<CDrawObject> TwoPoints(std::unique_ptr<CDrawObject> object, platform::PointF a, platform::PointF b);
    void ShowResult();

    CLegacyBytes m_in;
    ShowLog m_showLog;
    bool m_creating = true;
    bool m_error = false;
    bool m_hadErrors = false;
    bool m_stopped = false;
    qint64 m_stoppedAt = -1;
    int m_resolution = 96;
    std::vector<platform::ARGB> m_palette;
    QStringList m_fonts;
    QString m_log;
};
