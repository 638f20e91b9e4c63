/*
 * Writes the drawing as a DXF file in real units through dxflib. Write emits the sections in the
 * order a DXF file holds them: a header with $INSUNITS, the tables (three line types, one layer
 * per distinct name of the shown layers, the STANDARD text style), the empty model and paper space
 * blocks, and then ENTITIES. It then walks each shown layer's list and hands every object to
 * EntityWriter, and finishes with objects and EOF. EntityWriter picks a DXF entity by the object's
 * type code and otherwise falls back to flattened polylines. Every coordinate passes through one
 * Frame, which must be fixed before Write is called.
 */
#include "interchange/DxfTrueScaleWriter.h"

#include "document/DrawingState.h"
#include "document/Layers.h"
#include "document/LinkList.h"
#include "interchange/DxfFlatten.h"
#include "interchange/DxfText.h"
#include "interchange/DxfUnits.h"
#include "measure/UnitUtils.h"
#include "objects/AbstractLine.h"
#include "objects/AbstractText.h"
#include "objects/Blinds.h"
#include "objects/Group.h"

#include <dxflib/dl_dxf.h>

#include <QStringList>

#include <cmath>
#include <optional>
#include <set>
#include <string>

using platform::PointF;

namespace DxfTrueScaleWriter
{
namespace
{
constexpr double Pi = 3.14159265358979323846;
// The share of the em that capital letters stand: DXF text heights are capital heights.
constexpr double CapHeightPerEm = 0.716;
// How close (drawing pixels) the points of a path must lie to a circle for it to be one.
constexpr double OnCircle = 0.01;

// The codes GetType answers; Write switches on them, and codes not named here reach the polyline
// fallback.
enum TypeCode {
    TextType = 2,
    VectorTextType = 3,
    LineType = 4,
    AngleLineType = 5,
    DimensionType = 6,
    AngleDimensionType = 7,
    FreehandType = 8,
    EllipseType = 10,
    ArcType = 15,
    HollowLineType = 19,
    StudsType = 20,
    PolygonStudsType = 21,
    ImageType = 22,
    GroupType = 25,
};

struct Point {
    double x = 0.0, y = 0.0;
};

struct Circle {
    Point centre;
    double radius = 0.0;
};

// DXF layer names may not hold these characters.
std::string layerName(const CLayers &layers, int slot)
{
    // Slot 0 becomes DXF's own layer "0", which the layer table always holds.
    if (slot == 0)
        return "0";
    std::string name = DxfText::Encode(layers.NameOf(slot));
    for (char &c : name)
        if (std::string_view("<>/\":;?*|=`,").find(c) != std::string_view::npos)
            c = '_';
    // A name that encodes to nothing gets a made-up one from its slot, e.g. slot 3 gives "Layer3".
    return name.empty() ? "Layer" + std::to_string(slot) : name;
}

// The circumcentre from the determinant formula. For example, a=(1,0), b=(0,1), c=(-1,0) gives d=4
// and centre (0,0), so the radius is 1. A d near zero means the points are collinear or coincide,
// so there is no circle.
std::optional<Circle> circleThrough(Point a, Point b, Point c)
{
    const double d = 2.0 * (a.x * (b.y - c.y) + b.x * (c.y - a.y) + c.x * (a.y - b.y));
    if (std::fabs(d) < 1e-12)
        return std::nullopt;
    const double a2 = a.x * a.x + a.y * a.y, b2 = b.x * b.x + b.y * b.y, c2 = c.x * c.x + c.y * c.y;
    Circle circle;
    circle.centre = {(a2 * (b.y - c.y) + b2 * (c.y - a.y) + c2 * (a.y - b.y)) / d,
                     (a2 * (c.x - b.x) + b2 * (a.x - c.x) + c2 * (b.x - a.x)) / d};
    circle.radius = std::hypot(a.x - circle.centre.x, a.y - circle.centre.y);
    return circle;
}

class EntityWriter
{
public:
    // Holds references only: the dxflib objects and the frame must outlive the writer.
    EntityWriter(DL_Dxf &dxf, DL_WriterA &w, const Frame &frame) : m_dxf(dxf), m_w(w), m_frame(frame) {}

    void Write(const CDrawObject &object, const std::string &layer)
    {
        // Colour 256 and line type BYLAYER make every entity take its look from its layer.
        const DL_Attributes attributes(layer, 256, -1, "BYLAYER", 1.0);
        switch (object.GetType()) {
        // Members go out one by one on the group's layer, with nested groups recursing. A failed
        // cast writes nothing for that object.
        case GroupType:
            if (const auto *group = dynamic_cast<const CGroup *>(&object))
                for (const auto &member : group->Members())
                    Write(*member, layer);
            return;
        case LineType:
        case AngleLineType:
        case DimensionType:
        case AngleDimensionType:
            if (const auto *line = dynamic_cast<const CAbstractLine *>(&object))
                WriteLine(*line, attributes);
            return;
        case TextType:
        case VectorTextType:
            if (const auto *text = dynamic_cast<const CAbstractText *>(&object))
                WriteText(*text, attributes);
            return;
        case StudsType:
        case PolygonStudsType:
            if (const auto *studs = dynamic_cast<const CBlinds *>(&object))
                WriteSegments(studs->StudPath(), attributes);
            return;
        // Images are left out of the DXF.
        case ImageType:
            return;
        case ArcType:
        case EllipseType:
            // An arc or ellipse that does not lie on one circle falls through to the polyline
            // fallback below.
            if (WriteCircular(object, attributes))
                return;
            break;
        default:
            break;
        }
        // Each closed or open figure of the flattened outline becomes its own POLYLINE.
        for (const DxfOutline &figure : FlattenFiguresForDxf(object.GetPath()))
            WritePolyline(figure, attributes);
    }

private:
    Point ToDxf(PointF p) const
    {
        // Scales to units and flips y about the sheet's bottom edge. For example, at 3.78 pixels
        // per unit on a sheet 1122 pixels high, the pixel (378, 100) becomes (100, about 270.4).
        return {p.X / m_frame.pixelsPerUnit, (m_frame.sheetHeight - p.Y) / m_frame.pixelsPerUnit};
    }
    double Length(double pixels) const { return pixels / m_frame.pixelsPerUnit; }

    void WriteLine(const CAbstractLine &line, const DL_Attributes &attributes)
    {
        // A line with fewer than two points writes nothing.
        if (line.GetPoints().size() < 2)
            return;
        const Point a = ToDxf(line.Start()), b = ToDxf(line.End());
        m_dxf.writeLine(m_w, DL_LineData(a.x, a.y, 0.0, b.x, b.y, 0.0), attributes);
        const int type = line.GetType();
        // Only dimension lines get a length label.
        if (type != DimensionType && type != AngleDimensionType)
            return;
        // The dimension's length, centred on the line's middle as the drawing shows it.
        const QString label = FormatLength(line.Length(), LengthModeLabel);
        // Without a font the label is sized from a 10-pixel em. It is centred horizontally (1) and
        // vertically (2) on the line's middle.
        const double em = line.GetFont() ? line.GetFont()->GetSize() : 10.0;
        const Point middle{(a.x + b.x) / 2, (a.y + b.y) / 2};
        WriteTextLine(label, middle, Length(em * CapHeightPerEm), 1, 2, 0.0, attributes);
    }

    void WriteTextLine(const QString &text, Point at, double height, int hJust, int vJust, double radians,
                       const DL_Attributes &attributes)
    {
        // Blank text is skipped. So is a height that is zero, negative or NaN, which !(height > 0)
        // catches.
        if (text.trimmed().isEmpty() || !(height > 0))
            return;
        // Both the first and the second alignment point are `at`, so the text sits there whatever
        // its justification.
        m_dxf.writeText(m_w,
                        DL_TextData(at.x, at.y, 0.0, at.x, at.y, 0.0, height, 1.0, 0, hJust, vJust,
                                    DxfText::Encode(text), "STANDARD", radians),
                        attributes);
    }

    // Text as one TEXT per line, aligned at the top of its box as the drawing lays it out; turned
    // vector text by the middle of its glyphs, at its angle.
    void WriteText(const CAbstractText &text, const DL_Attributes &attributes)
    {
        const platform::Font *font = text.GetFont();
        const std::span<const PointF> box = text.GetPoints();
        // Text without a font is not written.
        if (!font)
            return;
        const double capHeight = Length(font->GetSize() * CapHeightPerEm);
        const QStringList lines = text.GetText().split(QLatin1Char('\n'));
        // Alignments 0, 1 and 2 map straight onto DXF's left, centre and right; anything else is
        // clamped into that range.
        const int align = std::clamp(text.GetTextAlignment(), 0, 2);
        const float angle = text.GetAngle();
        // Turned text, or a box without two corners, becomes one TEXT holding all lines joined by
        // spaces. The angle is negated because the drawing's y runs down and DXF's runs up, so 30
        // degrees becomes about -0.52 radians.
        if (angle != 0.0f || box.size() < 2) {
            const platform::RectF b = text.GetBounds();
            const Point centre = ToDxf(PointF(b.X + b.Width / 2, b.Y + b.Height / 2));
            WriteTextLine(lines.join(QLatin1Char(' ')), centre, capHeight, 1, 2, -angle * Pi / 180.0, attributes);
            return;
        }
        // The box's two corners can come in either order.
        const float left = std::min(box[0].X, box[1].X), right = std::max(box[0].X, box[1].X);
        const float x = align == 0 ? left : align == 1 ? (left + right) / 2 : right;
        float top = std::min(box[0].Y, box[1].Y);
        for (const QString &line : lines) {
            // Vertical justification 3 hangs each line from its top, at the running top of the
            // box.
            WriteTextLine(line, ToDxf(PointF(x, top)), capHeight, align, 3, 0.0, attributes);
            // Each line moves down by the font's line height in drawing pixels; ToDxf turns this
            // into a lower y.
            top += font->GetHeight();
        }
    }

    // Arcs and ellipses that are one run of cubic curves on one circle: ARC, or CIRCLE when
    // closed. Each curve's ends and middle lie on the circle it stands for.
    bool WriteCircular(const CDrawObject &object, const DL_Attributes &attributes)
    {
        const platform::Path &path = object.GetPath();
        const std::span<const PointF> p = path.Points();
        const std::span<const std::uint8_t> types = path.Types();
        // The path must be a start point followed by whole cubic curves of three points each, so
        // it has 4, 7, 10… points, and it needs one type per point.
        if (p.size() < 4 || (p.size() - 1) % 3 != 0 || types.size() != p.size())
            return false;
        std::vector<Point> exact{ToDxf(p[0])};
        for (std::size_t i = 1; i + 2 < p.size(); i += 3) {
            for (std::size_t k = i; k < i + 3; ++k)
                if ((types[k] & 0x07) != 3)
                    return false;
            const PointF a = p[i - 1], b = p[i], c = p[i + 1], d = p[i + 2];
            // The curve's point at t = 1/2 is (a + 3b + 3c + d) / 8. Start, midpoints and ends are
            // collected, so two curves give five points.
            exact.push_back(ToDxf(PointF((a.X + 3 * b.X + 3 * c.X + d.X) / 8, (a.Y + 3 * b.Y + 3 * c.Y + d.Y) / 8)));
            exact.push_back(ToDxf(d));
        }
        const std::size_t n = exact.size();
        // The circle is taken through three spread-out points; with n = 5 these are indices 0, 1
        // and 3. Every collected point is then tested against it.
        const std::optional<Circle> circle = circleThrough(exact[0], exact[n / 3], exact[2 * n / 3]);
        if (!circle || !(circle->radius > 0))
            return false;
        // A tolerance of 0.01 drawing pixels, expressed in DXF units.
        const double tolerance = Length(OnCircle);
        for (const Point &point : exact)
            if (std::fabs(std::hypot(point.x - circle->centre.x, point.y - circle->centre.y) - circle->radius) >
                tolerance)
                return false;
        const Point c = circle->centre;
        const Point first = exact.front(), last = exact.back();
        // The close flag (0x80) on the last type, or ends meeting within tolerance, makes a full
        // CIRCLE.
        if ((types.back() & 0x80) || std::hypot(first.x - last.x, first.y - last.y) < tolerance) {
            m_dxf.writeCircle(m_w, DL_CircleData(c.x, c.y, 0.0, circle->radius), attributes);
            return true;
        }
        // DXF arcs run counter-clockwise: an arc drawn the other way is written from its end.
        const Point mid = exact[n / 2];
        // This is the cross product of first→mid and mid→last. For example, first (1,0), mid
        // (0,1), last (-1,0) gives 2 > 0, which is counter-clockwise, so the arc runs from 0 to
        // 180 degrees.
        const double turn = (mid.x - first.x) * (last.y - mid.y) - (mid.y - first.y) * (last.x - mid.x);
        const Point from = turn > 0 ? first : last, to = turn > 0 ? last : first;
        // atan2 gives angles from -180 to 180 degrees, which DXF accepts as arc ends.
        const double start = std::atan2(from.y - c.y, from.x - c.x) * 180.0 / Pi;
        const double end = std::atan2(to.y - c.y, to.x - c.x) * 180.0 / Pi;
        m_dxf.writeArc(m_w, DL_ArcData(c.x, c.y, 0.0, circle->radius, start, end), attributes);
        return true;
    }

    void WritePolyline(const DxfOutline &outline, const DL_Attributes &attributes)
    {
        if (outline.points.size() < 2)
            return;
        // The vertex count, and flag 1 when the figure is closed.
        m_dxf.writePolyline(m_w, DL_PolylineData(int(outline.points.size()), 0, 0, outline.closed ? 1 : 0),
                            attributes);
        for (const PointF &p : outline.points) {
            const Point q = ToDxf(p);
            // A bulge of 0 keeps every segment straight.
            m_dxf.writeVertex(m_w, DL_VertexData(q.x, q.y, 0.0, 0.0));
        }
        m_dxf.writePolylineEnd(m_w);
    }

    // Every segment of every figure as a LINE.
    void WriteSegments(const platform::Path &path, const DL_Attributes &attributes)
    {
        for (const DxfOutline &figure : FlattenFiguresForDxf(path)) {
            const std::vector<PointF> &p = figure.points;
            // A closed figure adds the segment from its last point back to the first through the
            // modulo below.
            const std::size_t segments = figure.closed ? p.size() : p.size() - 1;
            for (std::size_t i = 0; i < segments; ++i) {
                const Point a = ToDxf(p[i]), b = ToDxf(p[(i + 1) % p.size()]);
                m_dxf.writeLine(m_w, DL_LineData(a.x, a.y, 0.0, b.x, b.y, 0.0), attributes);
            }
        }
    }

    DL_Dxf &m_dxf;
    DL_WriterA &m_w;
    const Frame &m_frame;
};

// Each table is opened with the number of records that follow it: three line types, one layer per
// name, one style and one application id.
void writeTables(DL_Dxf &dxf, DL_WriterA &w, const std::vector<std::string> &layers)
{
    w.sectionTables();
    dxf.writeVPort(w);
    w.tableLinetypes(3);
    dxf.writeLinetype(w, DL_LinetypeData("BYBLOCK", "", 0, 0, 0.0));
    dxf.writeLinetype(w, DL_LinetypeData("BYLAYER", "", 0, 0, 0.0));
    dxf.writeLinetype(w, DL_LinetypeData("CONTINUOUS", "Solid line", 0, 0, 0.0));
    w.tableEnd();
    w.tableLayers(int(layers.size()));
    for (const std::string &name : layers)
        dxf.writeLayer(w, DL_LayerData(name, 0), DL_Attributes("", 7, -1, "CONTINUOUS", 1.0));
    w.tableEnd();
    w.tableStyle(1);
    dxf.writeStyle(w, DL_StyleData("STANDARD", 0, 0.0, 1.0, 0.0, 0, 2.5, "txt", ""));
    w.tableEnd();
    dxf.writeView(w);
    dxf.writeUcs(w);
    w.tableAppid(1);
    dxf.writeAppid(w, "ACAD");
    w.tableEnd();
    dxf.writeDimStyle(w, 2.5, 1.25, 0.625, 0.625, 2.5);
    dxf.writeBlockRecord(w);
    w.tableEnd();
    w.sectionEnd();
}

// The model and paper space blocks are written empty; the objects go in ENTITIES.
void writeBlocks(DL_Dxf &dxf, DL_WriterA &w)
{
    w.sectionBlocks();
    for (const char *name : {"*Model_Space", "*Paper_Space", "*Paper_Space0"}) {
        dxf.writeBlock(w, DL_BlockData(name, 0, 0.0, 0.0, 0.0));
        dxf.writeEndBlock(w, name);
    }
    w.sectionEnd();
}
} // namespace

// For example, millimetres at 1:50 give code 4 and about 0.0756 drawing pixels per millimetre.
Frame CurrentFrame()
{
    Frame frame;
    frame.insunits = DxfUnits::CodeFor(UnitSetting);
    frame.pixelsPerUnit = DxfUnits::PixelsPerUnit(frame.insunits, ScaleSetting);
    frame.sheetHeight = drawingState().drawingHeight;
    return frame;
}

void Write(DL_Dxf &dxf, DL_WriterA &w, const CLayers &layers, const Frame &frame)
{
    // The header holds a comment group (999) and $INSUNITS, written as group 9 with its value in
    // group 70.
    dxf.writeHeader(w);
    w.dxfString(999, "Vellumet");
    w.dxfString(9, "$INSUNITS");
    w.dxfInt(70, frame.insunits);
    w.sectionEnd();

    // Layer "0" always comes first, even when slot 0 is hidden.
    std::vector<std::string> names{"0"};
    std::set<std::string> seen{"0"};
    // A name already taken, such as two layers that encode the same or a layer named "0", gets no
    // second table row. Its entities still go on that name.
    for (int slot = 1; slot < CLayers::SlotCount; ++slot)
        if (layers.InUse(slot) && layers.Displayed(slot) && seen.insert(layerName(layers, slot)).second)
            names.push_back(layerName(layers, slot));
    writeTables(dxf, w, names);
    writeBlocks(dxf, w);

    w.sectionEntities();
    EntityWriter entities(dxf, w, frame);
    // Entities go out layer by layer from slot 0, for displayed layers in use only; nodes without
    // an object are skipped.
    for (int slot = 0; slot < CLayers::SlotCount; ++slot) {
        if (!layers.InUse(slot) || !layers.Displayed(slot))
            continue;
        const std::string layer = layerName(layers, slot);
        for (const CLLNode *node = layers.lists[slot]->head(); node; node = node->next.get())
            if (node->object)
                entities.Write(*node->object, layer);
    }
    w.sectionEnd();
    dxf.writeObjects(w);
    dxf.writeObjectsEnd(w);
    w.dxfEOF();
}
} // namespace DxfTrueScaleWriter
