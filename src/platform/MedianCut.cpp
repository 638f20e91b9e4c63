/*
 * Reduces a picture to an indexed image of at most maxColours colours by median cut. It first
 * counts the pixels of each distinct opaque colour. Boxes are disjoint, contiguous ranges of one
 * entry vector, and splitting a box only reorders its own range. The box with the widest channel
 * spread is split repeatedly. Each palette colour is the pixel-weighted mean of one box. A
 * colour-to-index hash then maps every pixel.
 */
#include "platform/MedianCut.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <vector>

namespace platform
{

namespace
{
struct Entry {
    QRgb colour;
    quint32 count;
};

int channel(QRgb colour, int which)
{
    return which == 0 ? qRed(colour) : which == 1 ? qGreen(colour) : qBlue(colour);
}

// A box always spans at least one entry; begin < end.
struct Box {
    size_t begin, end; // range of the entries
    int widest = 0;    // the channel of the largest spread
    int spread = 0;    // its max - min

    void measure(const std::vector<Entry> &entries)
    {
        std::array<int, 3> low{255, 255, 255}, high{0, 0, 0};
        for (size_t i = begin; i < end; ++i)
            for (int c = 0; c < 3; ++c) {
                low[c] = std::min(low[c], channel(entries[i].colour, c));
                high[c] = std::max(high[c], channel(entries[i].colour, c));
            }
        // Starting below zero makes the first channel win ties, since the comparison is strict.
        // For a single-entry box, that leaves red with spread 0.
        spread = -1;
        for (int c = 0; c < 3; ++c)
            if (high[c] - low[c] > spread) {
                spread = high[c] - low[c];
                widest = c;
            }
    }
};

// Splits `box` in two at the pixel median of its widest channel; both halves keep at least one colour.
Box split(std::vector<Entry> &entries, Box &box)
{
    const int c = box.widest;
    std::sort(entries.begin() + box.begin, entries.begin() + box.end,
              [c](const Entry &a, const Entry &b) { return channel(a.colour, c) < channel(b.colour, c); });
    quint64 total = 0;
    for (size_t i = box.begin; i < box.end; ++i)
        total += entries[i].count;
    quint64 sum = 0;
    // at is the first index of the upper half. The loop stops before end, so the upper half keeps
    // at least one entry. For example, counts 1,1,5,1 reach 7 of 8 at the third entry, giving at =
    // begin + 3.
    size_t at = box.begin + 1;
    for (size_t i = box.begin; i + 1 < box.end; ++i) {
        sum += entries[i].count;
        at = i + 1;
        if (2 * sum >= total)
            break;
    }
    // Never cut between two entries of the same value of the channel when a cleaner cut exists.
    const int value = channel(entries[at - 1].colour, c);
    size_t clean = at;
    while (clean < box.end && channel(entries[clean].colour, c) == value)
        ++clean;
    // No equal-free cut lies above, so the search moves down instead. It stops at begin + 1, which
    // keeps the lower half non-empty.
    if (clean == box.end) {
        clean = at;
        while (clean > box.begin + 1 && channel(entries[clean - 1].colour, c) == channel(entries[clean].colour, c))
            --clean;
    }
    at = clean;
    Box upper{at, box.end};
    box.end = at;
    box.measure(entries);
    upper.measure(entries);
    return upper;
}
} // namespace

QImage MedianCut(const QImage &image, int maxColours)
{
    if (image.isNull())
        return {};
    // The upper bound keeps every palette index within a uchar.
    maxColours = std::clamp(maxColours, 2, 256);
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    const int w = rgb.width(), h = rgb.height();

    QHash<QRgb, quint32> histogram;
    for (int y = 0; y < h; ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        QRgb last = 0;
        quint32 *count = nullptr;
        for (int x = 0; x < w; ++x) {
            // The alpha byte is forced to 0xFF so that Format_RGB32's padding byte cannot split
            // one colour into several keys.
            const QRgb colour = line[x] | 0xFF000000u;
            // The slot pointer is reused while a run of equal pixels continues. No insert happens
            // during a run, so the pointer stays valid. It is reset at each row.
            if (!count || colour != last) {
                last = colour;
                count = &histogram[colour];
            }
            ++*count;
        }
    }

    std::vector<Entry> entries;
    entries.reserve(size_t(histogram.size()));
    for (auto it = histogram.cbegin(); it != histogram.cend(); ++it)
        entries.push_back({it.key(), it.value()});

    std::vector<Box> boxes;
    Box all{0, entries.size()};
    all.measure(entries);
    boxes.push_back(all);
    while (int(boxes.size()) < maxColours) {
        size_t pick = boxes.size();
        for (size_t i = 0; i < boxes.size(); ++i)
            if (boxes[i].end - boxes[i].begin > 1 && (pick == boxes.size() || boxes[i].spread > boxes[pick].spread))
                pick = i;
        if (pick == boxes.size())
            break; // every box holds one colour: the picture's colours are all kept
        Box upper = split(entries, boxes[pick]);
        boxes.push_back(upper);
    }

    QImage indexed(w, h, QImage::Format_Indexed8);
    if (indexed.isNull())
        return {};
    QList<QRgb> palette;
    QHash<QRgb, uchar> indexOf;
    indexOf.reserve(histogram.size());
    for (const Box &box : boxes) {
        quint64 sums[3] = {0, 0, 0}, total = 0;
        for (size_t i = box.begin; i < box.end; ++i) {
            for (int c = 0; c < 3; ++c)
                sums[c] += quint64(channel(entries[i].colour, c)) * entries[i].count;
            total += entries[i].count;
            indexOf.insert(entries[i].colour, uchar(palette.size()));
        }
        // This mean is rounded to nearest. For example, red 10 ×1 and red 20 ×3 gives (70 + 2) / 4
        // = 18. total is never zero, because each entry counts at least one pixel.
        const auto mean = [&](int c) { return int((sums[c] + total / 2) / total); };
        palette.append(qRgb(mean(0), mean(1), mean(2)));
    }
    indexed.setColorTable(palette);
    for (int y = 0; y < h; ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        uchar *out = indexed.scanLine(y);
        QRgb last = 0;
        uchar index = 0;
        for (int x = 0; x < w; ++x) {
            const QRgb colour = line[x] | 0xFF000000u;
            if (x == 0 || colour != last) {
                last = colour;
                // Every colour in the picture was inserted into indexOf above, so this lookup
                // always finds it.
                index = indexOf.value(colour);
            }
            out[x] = index;
        }
    }
    return indexed;
}

} // namespace platform
