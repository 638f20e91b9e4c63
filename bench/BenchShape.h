#pragma once

#include "document/BinaryFile.h"
#include "document/Layers.h"
#include "objects/DrawObject.h"

#include <cmath>
#include <memory>
#include <vector>

// A filled, outlined shape with the record of an ordinary kind (the common part plus its path),
// standing in for the real kinds in benchmarks: what a clone or a load of it costs is what the
// base and the path cost.
class CBenchShape : public CDrawObject
{
public:
    CBenchShape() = default;
    CBenchShape(const Pen *pen, const Brush *brush) : CDrawObject(pen, brush) {}

    int GetType() const override { return 12; }
    std::unique_ptr<CDrawObject> Clone() const override
    {
        auto copy = std::make_unique<CBenchShape>(m_pen.get(), m_brush.get());
        CloneBaseInto(*copy, CloneLockAndSelect | CloneBounds | CloneCaps);
        return copy;
    }
    void ShowProperties() override {}
    bool Save(CFile *file) override { return CDrawObject::Save(file) && file && SavePathRecord(*file); }
    bool Load(CFile *file) override { return CDrawObject::Load(file) && file && LoadPathRecord(*file); }

    // Object `index` of a generated drawing: a polygon of 5 to 9 corners or an ellipse (13 path
    // points), spread over a sheet, with a pen and a solid fill that vary.
    static std::unique_ptr<CBenchShape> Make(int index)
    {
        const Pen pen(0xFF000000u | static_cast<ARGB>(index * 2654435761u & 0xFFFFFFu), 1.0f + index % 4);
        const Brush brush(0xFF000000u | static_cast<ARGB>(index * 40503u & 0xFFFFFFu));
        auto shape = std::make_unique<CBenchShape>(&pen, &brush);
        const float x = static_cast<float>(index % 400) * 20.0f;
        const float y = static_cast<float>(index / 400) * 20.0f;
        Path path;
        const int corners = index % 6 == 5 ? 0 : 5 + index % 5;
        if (corners == 0) {
            path.AddEllipse(x, y, 16.0f, 12.0f);
        } else {
            std::vector<PointF> points;
            for (int i = 0; i < corners; ++i) {
                const double angle = 6.283185307179586 * i / corners;
                points.emplace_back(x + 8.0f + 8.0f * static_cast<float>(std::cos(angle)),
                                    y + 8.0f + 8.0f * static_cast<float>(std::sin(angle)));
            }
            path.AddPolygon(points);
        }
        shape->m_path = path;
        shape->m_pointCount = path.GetPointCount();
        shape->m_flags |= ObjectFlags::Complete;
        shape->RefreshBounds();
        return shape;
    }

    // A drawing of `count` generated shapes spread over the Base layer and three more layers.
    static std::unique_ptr<CLayers> MakeDrawing(int count)
    {
        auto layers = std::make_unique<CLayers>();
        for (int slot = 0; slot < 4; ++slot)
            layers->lists[slot] = std::make_unique<CLinkList>();
        for (int i = 0; i < count; ++i) {
            const int slot = i % 4;
            std::unique_ptr<CBenchShape> shape = Make(i);
            shape->SetLayer(slot);
            layers->lists[slot]->Append(shape.release());
        }
        return layers;
    }
};
