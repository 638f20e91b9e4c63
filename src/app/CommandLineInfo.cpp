/*
 * Builds the report that `vellumet info` prints about a drawing or a library, either as one line
 * of compact JSON or as indented text for people. Both forms walk the linked list of each layer
 * slot in use, and recursive helpers per object descend into group members with the same fields.
 * The sheet, page, unit, scale and grid values come from the global drawingState and the
 * UnitSetting and ScaleSetting values, not from `store`, so they describe whatever drawing was
 * read last. A null store still gives those values, with an empty layer array in the JSON form and
 * no layer lines in the text form.
 */
#include "app/CommandLineInfo.h"

#include "document/DrawingState.h"
#include "document/Layers.h"
#include "measure/UnitUtils.h"
#include "objects/AbstractText.h"
#include "objects/DrawObject.h"
#include "objects/Group.h"
#include "styling/TextureTransform.h"

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

#include <map>

namespace
{
// The report's own name of each kind. GetTypeName gives the names the properties dialog and the
// object report show, which leave both dimension lines unnamed and call both walls "Wall"; a
// reader of the report needs to tell every kind apart.
QString kindName(int type)
{
    // Built once on first call and keyed by the object's type number; a number missing from the
    // table comes back as "Kind N", so type 1 reads "Kind 1".
    static const std::map<int, const char *> names = {
        {2, "Text"},
        {3, "Vector text"},
        {4, "Line"},
        {5, "Angle line"},
        {6, "Dimension line"},
        {7, "Dimension angle line"},
        {8, "Freehand"},
        {9, "Rectangle"},
        {10, "Ellipse"},
        {11, "Rounded rectangle"},
        {12, "Polygon"},
        {13, "Regular polygon"},
        {14, "Closed curve"},
        {15, "Arc"},
        {16, "Arc tangent"},
        {17, "Arc pie"},
        {18, "Wall"},
        {19, "Hollow line"},
        {20, "Studs"},
        {21, "Polygon studs"},
        {22, "Image"},
        {25, "Group"},
        {27, "Hollow wall"},
    };
    const auto name = names.find(type);
    return name != names.end() ? QString::fromLatin1(name->second) : QStringLiteral("Kind %1").arg(type);
}

// Walks from head to tail through each node's next pointer and skips nodes that hold no object.
template <typename Fn> void forEachObject(const CLinkList &list, Fn fn)
{
    for (const CLLNode *node = list.head(); node; node = node->next.get())
        if (node->object)
            fn(*node->object);
}

// Pads the value to eight hex digits and uppercases them, so 0xFF00FF00 gives "#FF00FF00" and
// 0x0000FF gives "#000000FF".
QString argbText(platform::ARGB color)
{
    return QStringLiteral("#%1").arg(color, 8, 16, QLatin1Char('0')).toUpper();
}

// The outline: colour as #AARRGGBB, width in drawing units, the dash style's number and the cap
// kinds of the two ends.
QJsonObject penJson(const CDrawObject &object)
{
    // Dereferences the pen without a check, so the caller must first make sure GetPen is not null,
    // as objectJson does.
    const platform::Pen &pen = *object.GetPen();
    return QJsonObject{
        {QStringLiteral("color"), argbText(pen.GetColor())},
        {QStringLiteral("width"), double(pen.GetWidth())},
        {QStringLiteral("dash"), int(pen.GetDashStyle())},
        {QStringLiteral("startCap"), object.GetStartCap()},
        {QStringLiteral("endCap"), object.GetEndCap()},
    };
}

// The fill: its kind ("solid", "texture"), a solid colour, or a texture's size, scale and turn;
// a texture of a palette pattern's size (8 by 8) lists its 64 pixels, row by row.
QJsonObject brushJson(const platform::Brush &brush)
{
    // Any type other than solid colour is reported as a texture; objectJson leaves out brushes of
    // type None before calling here.
    if (brush.GetType() == platform::BrushTypeSolidColor)
        return QJsonObject{{QStringLiteral("kind"), QStringLiteral("solid")},
                           {QStringLiteral("color"), argbText(brush.GetColor())}};
    QJsonObject json{{QStringLiteral("kind"), QStringLiteral("texture")}};
    const platform::Image *image = brush.GetImage();
    // A texture brush without an image reports only its kind.
    if (!image)
        return json;
    // Scale and rotation are read back from the brush transform through ReadTextureTransform
    // rather than written out as the raw matrix.
    const styling::TextureTransform shown = styling::ReadTextureTransform(brush.GetTransform());
    json.insert(QStringLiteral("size"), QJsonArray{image->GetWidth(), image->GetHeight()});
    json.insert(QStringLiteral("scale"), double(shown.scale));
    json.insert(QStringLiteral("rotation"), shown.rotation);
    // Only 8 by 8 images list their pixels. The conversion to ARGB32 makes pixel() return AARRGGBB
    // values, and the 64 entries run row by row, so entry y*8+x is pixel (x, y).
    if (image->GetWidth() == 8 && image->GetHeight() == 8) {
        const QImage pixels = image->ToQImage().convertToFormat(QImage::Format_ARGB32);
        QJsonArray values;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                values.append(argbText(pixels.pixel(x, y)));
        json.insert(QStringLiteral("pixels"), values);
    }
    return json;
}

QJsonObject objectJson(const CDrawObject &object)
{
    // Bounds are written as [x, y, width, height].
    const platform::RectF &b = object.GetBounds();
    QJsonObject json{
        {QStringLiteral("type"), object.GetType()},
        {QStringLiteral("typeName"), object.GetTypeName()},
        {QStringLiteral("kindName"), kindName(object.GetType())},
        {QStringLiteral("name"), object.GetName()},
        {QStringLiteral("flags"), qint64(object.flags())},
        {QStringLiteral("angle"), double(object.GetAngle())},
        {QStringLiteral("bounds"), QJsonArray{double(b.X), double(b.Y), double(b.Width), double(b.Height)}},
    };
    // Only objects derived from CAbstractText get a "text" field.
    if (const auto *text = dynamic_cast<const CAbstractText *>(&object))
        json.insert(QStringLiteral("text"), text->GetText());
    if (object.GetPen())
        json.insert(QStringLiteral("pen"), penJson(object));
    // The brush is left out both when there is none and when its type is None.
    if (const platform::Brush *brush = object.GetBrush(); brush && brush->GetType() != platform::BrushTypeNone)
        json.insert(QStringLiteral("brush"), brushJson(*brush));
    // Groups list their members, nested groups included, with the same fields.
    if (const auto *group = dynamic_cast<const CGroup *>(&object)) {
        // Recurses once per nesting level, so a group inside a group appears as a member that has
        // its own "members" array.
        QJsonArray members;
        for (const auto &member : group->Members())
            members.append(objectJson(*member));
        json.insert(QStringLiteral("members"), members);
    }
    return json;
}
// One line per object, group members indented below their group.
void describe(QTextStream &out, const CDrawObject &o, int depth)
{
    const platform::RectF &b = o.GetBounds();
    // Indents two spaces per level. Text and LibraryText start at depth 1, so top-level objects
    // are indented by two spaces and their group members by four.
    out << QString(2 * depth, QLatin1Char(' ')) << kindName(o.GetType()) << " (type " << o.GetType() << ')';
    if (!o.GetName().isEmpty())
        out << " \"" << o.GetName() << '"';
    out << " at " << b.X << ", " << b.Y << " size " << b.Width << " x " << b.Height;
    // The angle is printed only when it is not zero.
    if (o.GetAngle() != 0.0f)
        out << ", angle " << o.GetAngle();
    // The flags are printed in lowercase hex, so 26 reads "0x1a". Qt::dec puts the stream back to
    // decimal for the numbers written after it.
    out << ", flags 0x" << Qt::hex << o.flags() << Qt::dec << '\n';
    if (const auto *group = dynamic_cast<const CGroup *>(&o))
        for (const auto &member : group->Members())
            describe(out, *member, depth + 1);
}
} // namespace

QByteArray CommandLineInfo::Json(const CLayers *store, int version)
{
    // Taken from the global state, not from `store`, so the values are those left by the last read
    // into the document.
    const DrawingState &state = drawingState();
    const QJsonObject doc{
        {QStringLiteral("width"), state.drawingWidth},
        {QStringLiteral("height"), state.drawingHeight},
        {QStringLiteral("pageWidth"), state.pageWidth},
        {QStringLiteral("pageHeight"), state.pageHeight},
        {QStringLiteral("orientation"), state.orientation},
        {QStringLiteral("pagesAcross"), state.pagesAcross},
        {QStringLiteral("pagesDown"), state.pagesDown},
        {QStringLiteral("unit"), UnitSetting},
        {QStringLiteral("scale"), ScaleSetting},
        {QStringLiteral("hGrid"), double(state.HGridSpacing)},
        {QStringLiteral("vGrid"), double(state.VGridSpacing)},
    };
    QJsonArray layers;
    // Every slot from 0 to SlotCount-1 gets an entry, in use or not, but objects are collected
    // only for slots in use, because only those lists are dereferenced.
    for (int slot = 0; store && slot < CLayers::SlotCount; ++slot) {
        QJsonArray objects;
        if (store->InUse(slot))
            forEachObject(*store->lists[slot], [&](const CDrawObject &o) { objects.append(objectJson(o)); });
        layers.append(QJsonObject{
            {QStringLiteral("slot"), slot},
            {QStringLiteral("name"), store->NameOf(slot)},
            {QStringLiteral("display"), store->Displayed(slot)},
            {QStringLiteral("enabled"), store->Enabled(slot)},
            {QStringLiteral("inUse"), store->InUse(slot)},
            {QStringLiteral("objects"), objects},
        });
    }
    // The format is always "vdw" here; DxfCommandLine::AddToJson and LegacyCommandLine::AddToJson
    // later replace it with "dxf" or "legacy".
    const QJsonObject root{
        {QStringLiteral("format"), QStringLiteral("vdw")},
        {QStringLiteral("version"), version},
        {QStringLiteral("doc"), doc},
        {QStringLiteral("currentLayer"), store ? store->currentLayer : 0},
        {QStringLiteral("layers"), layers},
    };
    // The compact form plus a trailing newline keeps the whole report on one line.
    return QJsonDocument(root).toJson(QJsonDocument::Compact) + '\n';
}

QString CommandLineInfo::Text(const QString &path, const CLayers *store, int version)
{
    const DrawingState &state = drawingState();
    QString text;
    QTextStream out(&text);
    out << path << ": drawing file, version " << version << '\n';
    // An orientation of 1 prints "landscape" and every other value prints "portrait".
    out << "Sheet: " << state.drawingWidth << " x " << state.drawingHeight << " pixels, " << state.pagesAcross << " x "
        << state.pagesDown << " pages of " << state.pageWidth << " x " << state.pageHeight << ", "
        << (state.orientation == 1 ? "landscape" : "portrait") << '\n';
    out << "Unit: " << UnitSetting;
    const QString unitName = UnitName(0);
    // The unit's name is added in parentheses only when UnitName gives a non-empty string.
    if (!unitName.isEmpty())
        out << " (" << unitName << ')';
    out << ", scale 1:" << ScaleSetting << ", grid " << state.HGridSpacing << " x " << state.VGridSpacing
        << " pixels\n";
    // Without a store the report stops after the document values.
    if (!store)
        return text;
    out << "Current layer: " << store->currentLayer << " (" << store->NameOf(store->currentLayer) << ")\n";
    // Unlike Json, slots not in use are left out entirely.
    for (int slot = 0; slot < CLayers::SlotCount; ++slot) {
        if (!store->InUse(slot))
            continue;
        const CLinkList &list = *store->lists[slot];
        // Uses "object" for exactly one and "objects" otherwise, and adds "hidden" or "disabled"
        // only when that layer is off, as in: Layer 2 "Walls": 1 object, hidden.
        out << "Layer " << slot << " \"" << store->NameOf(slot) << "\": " << list.count()
            << (list.count() == 1 ? " object" : " objects") << (store->Displayed(slot) ? "" : ", hidden")
            << (store->Enabled(slot) ? "" : ", disabled") << '\n';
        forEachObject(list, [&](const CDrawObject &o) { describe(out, o, 1); });
    }
    return text;
}

// Each library entry is reported with the same fields as a drawing object. There are no document
// values or layers, because a library holds only groups.
QByteArray CommandLineInfo::LibraryJson(const std::vector<std::unique_ptr<CGroup>> &objects, int version)
{
    QJsonArray entries;
    for (const std::unique_ptr<CGroup> &object : objects)
        entries.append(objectJson(*object));
    const QJsonObject root{
        {QStringLiteral("format"), QStringLiteral("vlb")},
        {QStringLiteral("version"), version},
        {QStringLiteral("entries"), entries},
    };
    return QJsonDocument(root).toJson(QJsonDocument::Compact) + '\n';
}

QString CommandLineInfo::LibraryText(const QString &path, const std::vector<std::unique_ptr<CGroup>> &objects,
                                     int version)
{
    QString text;
    QTextStream out(&text);
    // The count comes from the vector itself, so nested group members are not included in it.
    out << path << ": library file, version " << version << ", " << objects.size()
        << (objects.size() == 1 ? " object" : " objects") << '\n';
    for (const std::unique_ptr<CGroup> &object : objects)
        describe(out, *object, 1);
    return text;
}
