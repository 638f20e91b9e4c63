#include "ShippedTextures.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageWriter>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>

namespace
{
constexpr int Side = ShippedTextureSide;

// A small generator of our own: the same numbers on every platform and library.
class Random
{
public:
    explicit Random(uint64_t seed) : m_state(seed * 0x9E3779B97F4A7C15ull + 1) {}
    uint32_t next()
    {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 7;
        m_state ^= m_state << 17;
        return uint32_t(m_state >> 16);
    }
    // In [0, 1).
    double unit() { return next() / 4294967296.0; }

private:
    uint64_t m_state;
};

// A hash of whole numbers into [0, 1), for values tied to a brick, a tile or a board.
double hashUnit(int a, int b, int seed)
{
    uint32_t h = uint32_t(a) * 374761393u + uint32_t(b) * 668265263u + uint32_t(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return h / 4294967296.0;
}

int wrap(int v, int period)
{
    return ((v % period) + period) % period;
}

// Smooth noise that repeats every `Side` pixels: random values on a lattice of `cellsX` by
// `cellsY` cells across the picture, blended with a smooth step. Several octaves summed give
// fractal noise; every octave's lattice divides the picture, so the sum repeats too.
class TileNoise
{
public:
    TileNoise(int cellsX, int cellsY, uint64_t seed) : m_cellsX(cellsX), m_cellsY(cellsY)
    {
        Random random(seed);
        m_values.resize(size_t(cellsX * cellsY));
        for (double &v : m_values)
            v = random.unit();
    }
    // In [0, 1).
    double at(double x, double y) const
    {
        const double fx = x * m_cellsX / Side, fy = y * m_cellsY / Side;
        const int x0 = int(std::floor(fx)), y0 = int(std::floor(fy));
        const double tx = smooth(fx - x0), ty = smooth(fy - y0);
        const double a = value(x0, y0), b = value(x0 + 1, y0), c = value(x0, y0 + 1), d = value(x0 + 1, y0 + 1);
        return (a + (b - a) * tx) * (1 - ty) + (c + (d - c) * tx) * ty;
    }

private:
    static double smooth(double t) { return t * t * (3 - 2 * t); }
    double value(int x, int y) const { return m_values[size_t(wrap(y, m_cellsY) * m_cellsX + wrap(x, m_cellsX))]; }

    int m_cellsX, m_cellsY;
    std::vector<double> m_values;
};

// Octaves from `cells` lattice cells across, each twice as fine and half as strong; in [0, 1).
class Fractal
{
public:
    Fractal(int cells, int octaves, uint64_t seed, int stretchY = 1)
    {
        for (int i = 0; i < octaves; ++i)
            m_octaves.emplace_back((cells << i), std::max(1, (cells << i) / stretchY), seed * 31 + uint64_t(i));
    }
    double at(double x, double y) const
    {
        double sum = 0, weight = 0, w = 1;
        for (const TileNoise &octave : m_octaves) {
            sum += octave.at(x, y) * w;
            weight += w;
            w /= 2;
        }
        return sum / weight;
    }

private:
    std::vector<TileNoise> m_octaves;
};

// Jittered points on a grid of `cells` by `cells`, and for a pixel the nearest two of them on the
// torus the tiled picture makes: the cells of stone and gravel.
class TileCells
{
public:
    TileCells(int cells, double jitter, uint64_t seed)
    {
        Random random(seed);
        const double size = double(Side) / cells;
        for (int y = 0; y < cells; ++y)
            for (int x = 0; x < cells; ++x)
                m_points.push_back({(x + 0.5 + (random.unit() - 0.5) * jitter) * size,
                                    (y + 0.5 + (random.unit() - 0.5) * jitter) * size});
    }
    struct Nearest {
        int cell;      // index of the nearest point
        double first;  // distance to it
        double second; // distance to the next nearest
    };
    Nearest at(double x, double y) const
    {
        Nearest n{0, 1e9, 1e9};
        for (size_t i = 0; i < m_points.size(); ++i) {
            double dx = std::fmod(std::fabs(x - m_points[i][0]), double(Side));
            double dy = std::fmod(std::fabs(y - m_points[i][1]), double(Side));
            dx = std::min(dx, Side - dx);
            dy = std::min(dy, Side - dy);
            const double d = std::sqrt(dx * dx + dy * dy);
            if (d < n.first) {
                n.second = n.first;
                n.first = d;
                n.cell = int(i);
            } else if (d < n.second) {
                n.second = d;
            }
        }
        return n;
    }

private:
    std::vector<std::array<double, 2>> m_points;
};

QRgb rgb(double r, double g, double b)
{
    const auto byte = [](double v) { return int(std::lround(std::clamp(v, 0.0, 255.0))); };
    return qRgb(byte(r), byte(g), byte(b));
}

// A colour scaled by a brightness factor.
QRgb shade(const std::array<double, 3> &c, double f)
{
    return rgb(c[0] * f, c[1] * f, c[2] * f);
}

// The picture over `size` pixels: the texture itself at its own size, or, larger, as far as it
// goes on, which is the texture repeated when it has no seam.
QImage paint(QSize size, const std::function<QRgb(int x, int y)> &pixel)
{
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, pixel(x, y));
    return image;
}

// Running bond: 4 bricks of 32 by 16 pixels to a course, every other course moved by half a
// brick, 2-pixel mortar joints. The joints lie inside the picture, never on its edges.
QImage brick(QSize size)
{
    const Fractal grain(8, 4, 11);
    return paint(size, [&](int x, int y) {
        const int course = wrap(y - 7, Side) / 16;
        const int cy = wrap(y - 7, Side) % 16;
        const int shifted = wrap(x - 5 + (course % 2) * 16, Side);
        const int brickIndex = shifted / 32, cx = shifted % 32;
        const double n = grain.at(x, y);
        if (cy >= 14 || cx >= 30)
            return shade({196, 190, 178}, 0.85 + 0.25 * n);
        const double tone = 0.8 + 0.35 * hashUnit(brickIndex, course, 1);
        return shade({160, 72, 48}, tone * (0.8 + 0.4 * n));
    });
}

// Square floor tiles of 32 pixels with 2-pixel grout, each tile a little lighter or darker.
QImage tiles(QSize size)
{
    const Fractal mottle(4, 4, 21);
    return paint(size, [&](int x, int y) {
        const int sx = wrap(x - 9, Side), sy = wrap(y - 9, Side);
        const double n = mottle.at(x, y);
        if (sx % 32 >= 30 || sy % 32 >= 30)
            return shade({150, 146, 138}, 0.9 + 0.2 * n);
        const double tone = 0.92 + 0.12 * hashUnit(sx / 32, sy / 32, 2);
        return shade({226, 214, 190}, tone * (0.9 + 0.15 * n));
    });
}

// Floor boards 16 pixels wide running across, their grain wavy, each board with one butt joint
// at its own place and its own tone.
QImage woodBoards(QSize size)
{
    const Fractal wobble(4, 3, 31);
    const Fractal fibres(16, 3, 32, 8);
    return paint(size, [&](int x, int y) {
        const int board = wrap(y - 3, Side) / 16, by = wrap(y - 3, Side) % 16;
        const int joint = 8 + int(hashUnit(board, 0, 3) * (Side - 16));
        if (by == 15 || wrap(x, Side) == joint)
            return rgb(70, 44, 26);
        const double ring = std::sin((by + 6 * wobble.at(x, y) + board * 2.3) * 1.7) * 0.5 + 0.5;
        const double tone = 0.85 + 0.25 * hashUnit(board, wrap(x, Side) < joint ? 1 : 2, 4);
        const double f = tone * (0.78 + 0.14 * ring + 0.16 * fibres.at(x, y));
        return shade({178, 122, 72}, f);
    });
}

// Irregular flagstones: cells around jittered points, each its own grey, dark joints between.
QImage stone(QSize size)
{
    const TileCells cells(4, 0.8, 41);
    const Fractal grain(8, 4, 42);
    return paint(size, [&](int x, int y) {
        const TileCells::Nearest n = cells.at(x + 0.5, y + 0.5);
        const double g = grain.at(x, y);
        if (n.second - n.first < 2.2)
            return shade({92, 88, 80}, 0.8 + 0.3 * g);
        const double tone = 0.75 + 0.3 * hashUnit(n.cell, 0, 5);
        return shade({176, 170, 158}, tone * (0.82 + 0.3 * g));
    });
}

// Grass: green of many shades in short upright strokes.
QImage grass(QSize size)
{
    const Fractal patches(4, 3, 51);
    const Fractal blades(32, 2, 52, 8);
    return paint(size, [&](int x, int y) {
        const double b = blades.at(x, y), p = patches.at(x, y);
        const double f = 0.55 + 0.6 * b * b + 0.25 * p;
        return rgb(62 * f + 20 * p, 128 * f, 40 * f);
    });
}

// Gravel: small rounded pebbles of greys and browns with dark gaps.
QImage gravel(QSize size)
{
    const TileCells cells(12, 0.8, 61);
    const Fractal speckle(32, 2, 62);
    return paint(size, [&](int x, int y) {
        const TileCells::Nearest n = cells.at(x + 0.5, y + 0.5);
        const double s = speckle.at(x, y);
        if (n.second - n.first < 1.8)
            return shade({60, 56, 50}, 0.8 + 0.3 * s);
        const double h = hashUnit(n.cell, 1, 6);
        const std::array<double, 3> tint =
            h < 0.5 ? std::array<double, 3>{150, 146, 140} : std::array<double, 3>{158, 136, 110};
        // Lighter towards a pebble's middle.
        const double round = std::clamp(1.1 - n.first / 7.0, 0.55, 1.1);
        return shade(tint, round * (0.8 + 0.25 * hashUnit(n.cell, 2, 7) + 0.15 * s));
    });
}

// Carpet: a fine loop weave in deep blue with a soft mottle.
QImage carpet(QSize size)
{
    const Fractal mottle(8, 3, 71);
    const Fractal fuzz(64, 1, 72);
    return paint(size, [&](int x, int y) {
        const bool loop = ((x / 2) + (y / 2)) % 2 == 0;
        const double f = (loop ? 1.0 : 0.82) * (0.85 + 0.2 * mottle.at(x, y) + 0.15 * fuzz.at(x, y));
        return shade({52, 66, 120}, f);
    });
}

// Concrete: a pale grey of low contrast with scattered small pores.
QImage concrete(QSize size)
{
    const Fractal body(4, 5, 81);
    Random random(82);
    std::vector<std::array<int, 3>> pores;
    for (int i = 0; i < 60; ++i)
        pores.push_back({int(random.next() % Side), int(random.next() % Side), 1 + int(random.next() % 2)});
    return paint(size, [&](int x, int y) {
        double f = 0.85 + 0.2 * body.at(x, y);
        for (const auto &[px, py, r] : pores) {
            int dx = wrap(x - px, Side), dy = wrap(y - py, Side);
            dx = std::min(dx, Side - dx);
            dy = std::min(dy, Side - dy);
            if (dx * dx + dy * dy <= r * r)
                f *= 0.7;
        }
        return shade({176, 176, 170}, f);
    });
}

QByteArray pngBytes(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    writer.setQuality(0); // the smallest file: deflate at its strongest
    writer.write(image.convertToFormat(QImage::Format_RGB888));
    return bytes;
}
} // namespace

std::vector<ShippedTexture> ShippedTextures(QSize size)
{
    const std::pair<const char *, QImage (*)(QSize)> made[] = {
        {"Brick.png", brick}, {"Tiles.png", tiles},   {"Wood Boards.png", woodBoards}, {"Stone.png", stone},
        {"Grass.png", grass}, {"Gravel.png", gravel}, {"Carpet.png", carpet},          {"Concrete.png", concrete},
    };
    std::vector<ShippedTexture> textures;
    for (const auto &[name, draw] : made) {
        QImage picture = draw(size);
        QByteArray bytes = pngBytes(picture);
        textures.push_back({QString::fromLatin1(name), std::move(picture), std::move(bytes)});
    }
    return textures;
}

bool WriteShippedTextures(const QString &folder)
{
    QDir().mkpath(folder);
    for (const ShippedTexture &texture : ShippedTextures()) {
        QFile out(QDir(folder).filePath(texture.fileName));
        if (!out.open(QIODevice::WriteOnly) || out.write(texture.bytes) != texture.bytes.size())
            return false;
    }
    return true;
}
