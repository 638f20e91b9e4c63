/*
 * Writes a DXF file through dxflib into a scratch folder, then copies the finished bytes over the
 * target with platform::WriteWholeFile. The default writer, writeOutlines, walks the displayed
 * layer slots in order and hands each object to DxfEntityWriter. That writer turns lines into
 * LINE, outline kinds into one flattened POLYLINE, and groups into their members by recursion; any
 * other type is skipped. With trueScale, DxfTrueScaleWriter writes the body instead.
 */
#include "interchange/DxfExport.h"

#include "document/Layers.h"
#include "document/LinkList.h"
#include "interchange/DxfFlatten.h"
#include "interchange/DxfText.h"
#include "interchange/DxfTrueScaleWriter.h"
#include "objects/DrawObject.h"
#include "objects/Group.h"
#include "platform/WholeFile.h"

#include <dxflib/dl_dxf.h>

#include <QFile>
#include <QTemporaryDir>

#include <memory>
#include <string>

namespace
{
bool isOutlineKind(int type)
{
    return (type >= 9 && type <= 18) || type == 27;
}

class DxfEntityWriter
{
public:
    explicit DxfEntityWriter(DL_WriterA &writer) : m_w(writer) {}

    void Write(const CDrawObject &object, const std::string &layer)
    {
        const int type = object.GetType();
        // Group members are written under the group's layer, nested groups recursively; a type-25
        // object that is not a CGroup writes nothing.
        if (type == 25) {
            if (const auto *group = dynamic_cast<const CGroup *>(&object))
                for (const auto &member : group->Members())
                    Write(*member, layer);
        } else if (type == 4) {
            WriteLine(object, layer);
        } else if (isOutlineKind(type)) {
            // FlattenForDxf keeps only the path's first figure.
            WritePolyline(FlattenForDxf(object.GetPath()), layer);
        }
    }

private:
    void WriteLine(const CDrawObject &line, const std::string &layer)
    {
        // The midpoints of the two ends of the line's outline are its end points; the points
        // themselves are exact where the outline may carry the widening's rounding.
        platform::PointF a, b;
        const std::span<const platform::PointF> ends = line.GetPoints();
        const std::span<const platform::PointF> outline = line.GetPath().Points();
        // In the fallback, an outline (0,0), (10,0), (10,2), (0,2) gives the ends (0,1) and
        // (10,1); with any other point count the line is not written.
        if (ends.size() == 2) {
            a = ends[0];
            b = ends[1];
        } else if (outline.size() == 4) {
            a = {(outline[0].X + outline[3].X) / 2, (outline[0].Y + outline[3].Y) / 2};
            b = {(outline[1].X + outline[2].X) / 2, (outline[1].Y + outline[2].Y) / 2};
        } else {
            return;
        }
        m_w.entity("LINE");
        m_w.dxfString(8, layer);
        // The drawing's y grows downward, so negating it turns it upward for DXF; z is always 0.
        m_w.coord(10, a.X, -a.Y, 0.0);
        m_w.coord(11, b.X, -b.Y, 0.0);
    }

    void WritePolyline(const DxfOutline &outline, const std::string &layer)
    {
        if (outline.points.empty())
            return;
        m_w.entity("POLYLINE");
        m_w.dxfString(8, layer);
        // Group 66 set to 1 announces the VERTEX entities that run up to SEQEND, 70 carries the
        // closed bit, and each vertex's bulge (42) is 0, so every segment is straight.
        m_w.dxfInt(66, 1);
        m_w.dxfInt(70, outline.closed ? 1 : 0);
        for (const platform::PointF &p : outline.points) {
            m_w.entity("VERTEX");
            m_w.dxfString(8, layer);
            m_w.coord(10, p.X, -p.Y, 0.0);
            m_w.dxfReal(42, 0.0);
        }
        m_w.entity("SEQEND");
    }

    DL_WriterA &m_w;
};

std::string layerName(const CLayers &layers, int slot)
{
    // Slot 0 is written as DXF's default layer "0"; every other slot name goes through
    // DxfText::Encode.
    return slot == 0 ? std::string("0") : DxfText::Encode(layers.NameOf(slot));
}
// The default export: the header comment, the outlines in drawing pixels, no tables.
void writeOutlines(DL_Dxf &dxf, DL_WriterA &w, const CLayers &layers)
{
    w.sectionHeader();
    w.dxfString(999, "Vellumet");
    w.sectionEnd();
    w.sectionEntities();
    DxfEntityWriter entities(w);
    for (int slot = 0; slot < CLayers::SlotCount; ++slot) {
        // Unused and hidden slots are left out entirely.
        if (!layers.InUse(slot) || !layers.Displayed(slot))
            continue;
        const std::string layer = layerName(layers, slot);
        const CLinkList &list = *layers.lists[slot];
        // Nodes without an object are skipped.
        for (const CLLNode *node = list.head(); node; node = node->next.get())
            if (node->object)
                entities.Write(*node->object, layer);
    }
    w.sectionEnd();
    // dxflib's objects section closes the file before the EOF marker.
    dxf.writeObjects(w);
    dxf.writeObjectsEnd(w);
    w.dxfEOF();
}
} // namespace

bool ExportDxf(const CLayers &layers, const QString &path, const DxfExportOptions &options, QString *reason)
{
    // dxflib writes only to a named file: it writes into a folder of our own, and the finished
    // bytes then replace the target in one step, so a failed export never leaves half a file.
    QTemporaryDir scratch;
    // QTemporaryDir removes the folder and the scratch file when it goes out of scope at any
    // return.
    if (!scratch.isValid()) {
        if (reason)
            *reason = scratch.errorString();
        return false;
    }
    const QString scratchPath = scratch.filePath(QStringLiteral("export.dxf"));
    {
        DL_Dxf dxf;
        // dxf.out gives null when the file cannot be opened; the unique_ptr owns the writer.
        std::unique_ptr<DL_WriterA> writer(dxf.out(QFile::encodeName(scratchPath).constData(), DL_Codes::AC1015));
        if (!writer) {
            if (reason)
                *reason = QStringLiteral("The temporary file could not be created.");
            return false;
        }
        DL_WriterA &w = *writer;
        if (options.trueScale)
            DxfTrueScaleWriter::Write(dxf, w, layers, DxfTrueScaleWriter::CurrentFrame());
        else
            writeOutlines(dxf, w, layers);
        // The block scope closes and destroys the writer before the file is read back, so all of
        // its output is on disk.
        w.close();
    }
    QFile written(scratchPath);
    if (!written.open(QIODevice::ReadOnly)) {
        if (reason)
            *reason = written.errorString();
        return false;
    }
    const QByteArray bytes = written.readAll();
    // A read error after a successful open also fails the export, so partial bytes never replace
    // the target.
    if (written.error() != QFileDevice::NoError) {
        if (reason)
            *reason = written.errorString();
        return false;
    }
    // Only this call touches the target, and its result and reason become the export's.
    return platform::WriteWholeFile(path, bytes, reason);
}
