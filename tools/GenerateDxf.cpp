/*
 * Writes a DXF ENTITIES section as text pairs of group code and value, with each entity placed in
 * a 100-unit cell of a near-square grid. Kinds cycle every five entities (two lines, an arc, a
 * circle and a polyline), while layers cycle every four. The random draws come from one seeded
 * generator in a fixed order, so the same seed and count give the same bytes. Reals use six
 * decimals, so the output does not depend on shortest-float formatting.
 */
#include "GenerateDxf.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>

namespace
{
constexpr double Cell = 100.0;

// A DXF group is two lines: the numeric code, then its value.
void group(std::string &out, int code, const char *value)
{
    out += std::to_string(code);
    out += '\n';
    out += value;
    out += '\n';
}

void real(std::string &out, int code, double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.6f", value);
    group(out, code, text);
}
} // namespace

QByteArray GenerateDxf(int count, unsigned seed)
{
    std::mt19937 random(seed);
    // Offsets of 5 to 95 keep every drawn point inside its cell.
    std::uniform_real_distribution<double> within(5.0, Cell - 5.0);
    std::uniform_real_distribution<double> angle(0.0, 360.0);
    const char *layers[] = {"WALLS", "DOORS", "FURNITURE", "0"};
    const int columns = std::max(1, int(std::ceil(std::sqrt(double(count)))));

    std::string out;
    out.reserve(std::size_t(count) * 120);
    group(out, 0, "SECTION");
    group(out, 2, "ENTITIES");
    for (int i = 0; i < count; ++i) {
        const double x0 = (i % columns) * Cell;
        const double y0 = (i / columns) * Cell;
        // Because 4 and 5 share no factor, every kind lands on every layer over each run of 20
        // entities.
        const char *layer = layers[i % 4];
        switch (i % 5) {
        case 0:
        case 1:
            group(out, 0, "LINE");
            group(out, 8, layer);
            real(out, 10, x0 + within(random));
            real(out, 20, y0 + within(random));
            real(out, 30, 0.0);
            real(out, 11, x0 + within(random));
            real(out, 21, y0 + within(random));
            real(out, 31, 0.0);
            break;
        case 2:
            group(out, 0, "ARC");
            group(out, 8, layer);
            real(out, 10, x0 + Cell / 2);
            real(out, 20, y0 + Cell / 2);
            real(out, 30, 0.0);
            // The radius spans about 11.7 to 41.7 around the cell centre, so the arc stays in the
            // cell.
            real(out, 40, 10.0 + within(random) / 3);
            real(out, 50, angle(random));
            real(out, 51, angle(random));
            break;
        case 3:
            group(out, 0, "CIRCLE");
            group(out, 8, layer);
            real(out, 10, x0 + Cell / 2);
            real(out, 20, y0 + Cell / 2);
            real(out, 30, 0.0);
            // The radius spans about 6.7 to 36.7.
            real(out, 40, 5.0 + within(random) / 3);
            break;
        case 4: {
            // Polylines alternate: i = 4 is closed, i = 9 is open, i = 14 is closed.
            const bool closed = (i / 5) % 2 == 0;
            group(out, 0, "LWPOLYLINE");
            group(out, 8, layer);
            // Group 90 is the vertex count and group 70 the flags, where 1 marks the polyline
            // closed.
            group(out, 90, "4");
            group(out, 70, closed ? "1" : "0");
            const double corners[4][2] = {{10, 10}, {90, 10}, {90, 90}, {10, 90}};
            for (const auto &corner : corners) {
                real(out, 10, x0 + corner[0]);
                real(out, 20, y0 + corner[1]);
                if (closed)
                    real(out, 42, 0.2);
            }
            break;
        }
        }
    }
    group(out, 0, "ENDSEC");
    // The file ends right after the section, with no header or tables.
    group(out, 0, "EOF");
    return QByteArray::fromStdString(out);
}
