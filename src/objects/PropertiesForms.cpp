#include "objects/PropertiesForms.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/NumberText.h"
#include "measure/DialogNumber.h"
#include "measure/UnitUtils.h"
#include "objects/DrawObject.h"
#include "objects/ObjectGeometry.h"
#include "objects/ObjectPrompts.h"
#include "objects/ObjectPropertiesForm.h"

namespace
{
using platform::PointF;

// "%d %s" of whole degrees and the degree word.
QString degreesText(double degrees)
{
    return NumberText::format("%d ", NumberText::truncate(degrees)) + DegreeName();
}

const LayerNameScope *g_layerNames = nullptr;

QString layerName(int layer)
{
    return g_layerNames ? g_layerNames->Name(layer) : QString();
}

} // namespace

LayerNameScope::LayerNameScope(Lookup lookup) : m_lookup(std::move(lookup)), m_outer(g_layerNames)
{
    g_layerNames = this;
}

LayerNameScope::~LayerNameScope()
{
    g_layerNames = m_outer;
}

QString LayerNameScope::Name(int layer) const
{
    return m_lookup ? m_lookup(layer) : QString();
}

namespace
{
// A plain number the dialog hands back, in the unit (inches in the feet systems) and on the
// drawing, as drawing pixels.
float typedPixels(const QString &text)
{
    const int scale = std::max(ScaleSetting, 1);
    return UnitsToPixels(static_cast<float>(DialogNumber::leading(text) / scale));
}

// The fields every kind shows; the caller adds its measures.
void fillCommon(ObjectPropertiesForm &dialog, const CDrawObject &obj, const QString &typeText)
{
    dialog.typeText = typeText;
    dialog.name = obj.GetName();
    dialog.rotationText = degreesText(obj.GetAngle());
    dialog.layerText = layerName(obj.layer());
}

// The typed rotation, relative to the current one. The field shows whole degrees only, so a
// field left as it was shown means no rotation rather than dropping the fraction of the angle.
void applyRotation(CDrawObject &obj, const QString &shown, const QString &typed)
{
    if (typed.trimmed() == shown.trimmed())
        return;
    const float wanted = static_cast<float>(DialogNumber::leading(typed));
    obj.Rotate(wanted - obj.GetAngle(), nullptr);
}

bool runDialog(ObjectPropertiesForm &dialog)
{
    return objectPrompts().EditProperties(dialog);
}

// The bounds as the path gives them now; a flip, for one, leaves the stored bounds behind.
platform::RectF currentBounds(const CDrawObject &obj)
{
    return ObjectGeometry::RefreshedBounds(obj.GetBounds(), obj.GetPath().GetBounds());
}

} // namespace

double PathArea(const platform::Path &path)
{
    const std::span<const PointF> p = path.Points();
    const size_t n = p.size();
    if (n < 3)
        return 0.0;
    double sum = 0.0;
    for (size_t i = 0; i < n; ++i) {
        const PointF &a = p[i];
        const PointF &b = p[(i + 1) % n];
        sum += double(a.X) * double(b.Y) - double(b.X) * double(a.Y);
    }
    return std::fabs(sum) / 2.0;
}

double LineDirection(PointF from, PointF to)
{
    const double dx = double(to.X) - double(from.X);
    const double dy = double(to.Y) - double(from.Y);
    if (dx == 0 && dy == 0)
        return 0.0;
    double degrees = std::atan(dy / dx) * 180.0 / std::numbers::pi;
    if (degrees < 0)
        degrees += 180.0;
    return degrees;
}

void ShowBoxProperties(CDrawObject &obj, const QString &typeText, bool allowTexture)
{
    ObjectPropertiesForm dialog;
    fillCommon(dialog, obj, typeText);
    const platform::RectF &bounds = obj.GetBounds();
    dialog.areaText = FormatArea(PixelAreaToUnits(static_cast<float>(PathArea(obj.GetPath()))));
    dialog.horizontalText = FormatLength(bounds.Width, LengthModeProperties);
    dialog.verticalText = FormatLength(bounds.Height, LengthModeProperties);
    const platform::Brush *brush = obj.GetBrush();
    dialog.textureAllowed = allowTexture && brush;
    if (brush && brush->GetType() == platform::BrushTypeTextureFill)
        dialog.texture = brush->Clone();
    const QString shownRotation = dialog.rotationText;

    if (!runDialog(dialog))
        return;
    obj.SetName(dialog.name);
    if (!dialog.dimensionsChanged)
        return;

    // A texture alone reports the sizes as shown, rounded to the unit; applying them would
    // resize an object whose sizes nobody opened for editing.
    if (dialog.changeDimensionsPressed) {
        if (dialog.horizontalEdited || dialog.verticalEdited) {
            // A move by nothing without a handle refreshes the stored bounds, which the corner
            // drag below works from.
            obj.SetHandle(HandleId::None);
            obj.MoveHandle(PointF(0, 0), nullptr, false);
            obj.SetHandle(HandleId::BottomRight);
            const platform::RectF before = obj.GetBounds();
            // A size left alone keeps its exact measure: its text was rounded for showing.
            const float width = dialog.horizontalEdited ? typedPixels(dialog.horizontalText) : before.Width;
            const float height = dialog.verticalEdited ? typedPixels(dialog.verticalText) : before.Height;
            obj.MoveHandle(PointF(width - before.Width, height - before.Height), nullptr, false);
        }
        applyRotation(obj, shownRotation, dialog.rotationText);
    }

    if (dialog.textureChosen && dialog.texture) {
        platform::Brush texture = *dialog.texture;
        const platform::RectF placed = currentBounds(obj);
        texture.SetTransformOffset(placed.X, placed.Y);
        obj.SetBrush(&texture);
    }
}

void ApplyLineLength(CDrawObject &obj, float lengthPixels)
{
    const std::span<const PointF> points = obj.GetPoints();
    if (points.size() < 2)
        return;
    const PointF start = points[0];
    const PointF end = points[1];
    const double dx = double(end.X) - double(start.X);
    const double dy = double(end.Y) - double(start.Y);
    // A line without length has no direction; it grows along 0 degrees rather than into NaN.
    const double theta = dx == 0 && dy == 0 ? 0.0 : std::atan(dy / dx);
    double ex = std::cos(theta) * lengthPixels;
    double ey = std::sin(theta) * lengthPixels;
    if (end.X < start.X) {
        ex = -ex;
        ey = -ey;
    }
    obj.SetHandle(HandleId::BottomRight);
    obj.MoveHandle(PointF(static_cast<float>(ex - dx), static_cast<float>(ey - dy)), nullptr, false);
}

void ShowLineProperties(CDrawObject &obj, const QString &typeText, const LineLengthApplier &applyLength)
{
    ObjectPropertiesForm dialog;
    fillCommon(dialog, obj, typeText);
    dialog.lineMode = true;
    const std::span<const PointF> points = obj.GetPoints();
    const size_t last = std::min(points.size(), size_t(std::max(obj.GetPointCount(), 0)));
    if (last >= 2) {
        const PointF from = points[0];
        const PointF to = points[last - 1];
        dialog.angleText = degreesText(LineDirection(from, to));
        const float length = std::hypot(to.X - from.X, to.Y - from.Y);
        dialog.lengthText = FormatLength(length, LengthModeProperties);
    } else {
        dialog.angleText = degreesText(0);
        dialog.lengthText = FormatLength(0, LengthModeProperties);
    }
    const QString shownRotation = dialog.rotationText;

    if (!runDialog(dialog))
        return;
    obj.SetName(dialog.name);
    if (!dialog.dimensionsChanged)
        return;
    // A length left alone keeps its exact measure: its text was rounded for showing.
    if (dialog.lengthEdited) {
        const float length = typedPixels(dialog.lengthText);
        if (applyLength)
            applyLength(obj, length);
        else
            ApplyLineLength(obj, length);
    }
    applyRotation(obj, shownRotation, dialog.rotationText);
}
