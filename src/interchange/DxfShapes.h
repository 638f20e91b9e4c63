#pragma once

#include "platform/Geometry.h"

#include <cstdint>
#include <string>
#include <vector>

// What a DXF import collected before anything reaches the drawing: the shapes in import order with
// their defining points (DXF coordinates, single precision as the objects keep them) and the layer
// slot each was mapped onto, and the DXF layer names in order of first use.
struct DxfShapes {
    enum class Kind : std::uint8_t { Line, Ellipse, Polygon };
    struct Shape {
        Kind kind;
        std::int8_t slot;
        std::uint32_t first; // index of the first point in `points`
        std::uint32_t count;
    };

    std::vector<Shape> shapes;
    std::vector<platform::PointF> points;
    std::vector<std::string> layerNames;
    // The slot of the first layer name (L + 1); name k went onto slot firstSlot + k.
    int firstSlot = 1;

    void Add(Kind kind, int slot, const platform::PointF *from, std::uint32_t count)
    {
        shapes.push_back({kind, std::int8_t(slot), std::uint32_t(points.size()), count});
        points.insert(points.end(), from, from + count);
    }
    std::size_t size() const { return shapes.size(); }
};
