#pragma once

#include <QString>

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <vector>

// Writes small enhanced metafiles record by record for the playback tests. The reference device
// has one pixel per millimetre, so a frame of w x h pixels is w*100 x h*100 hundredths of a mm.
class EmfBuilder
{
public:
    explicit EmfBuilder(int width = 100, int height = 100)
    {
        const uint32_t w = uint32_t(width), h = uint32_t(height);
        record(1, {0, 0, w - 1, h - 1, 0, 0, w * 100, h * 100, 0x464D4520, 0x10000, 0,        0,       16,
                   0, 0, 0,     w,     h, w, h,       0,       0,          0,       w * 1000, h * 1000});
    }

    EmfBuilder &record(uint32_t type, std::initializer_list<uint32_t> words)
    {
        return record(type, std::vector<uint32_t>(words));
    }
    EmfBuilder &record(uint32_t type, const std::vector<uint32_t> &words)
    {
        put(type);
        put(uint32_t(8 + 4 * words.size()));
        for (uint32_t w : words)
            put(w);
        ++m_records;
        return *this;
    }
    // A record whose payload is raw bytes, padded to whole words.
    EmfBuilder &raw(uint32_t type, std::vector<uint8_t> payload)
    {
        while (payload.size() % 4)
            payload.push_back(0);
        put(type);
        put(uint32_t(8 + payload.size()));
        m_bytes.insert(m_bytes.end(), payload.begin(), payload.end());
        ++m_records;
        return *this;
    }

    std::vector<uint8_t> bytes()
    {
        std::vector<uint8_t> out = m_bytes;
        const uint32_t eof[5] = {14, 20, 0, 16, 20};
        for (uint32_t w : eof)
            for (int i = 0; i < 4; ++i)
                out.push_back(uint8_t(w >> (8 * i)));
        const uint32_t total = uint32_t(out.size()), records = m_records + 1;
        std::memcpy(out.data() + 48, &total, 4);
        std::memcpy(out.data() + 52, &records, 4);
        return out;
    }

    static uint32_t word(int32_t v) { return uint32_t(v); }
    static uint32_t word(float f)
    {
        uint32_t w;
        std::memcpy(&w, &f, 4);
        return w;
    }
    static uint32_t pack16(int16_t lo, int16_t hi) { return uint32_t(uint16_t(lo)) | uint32_t(uint16_t(hi)) << 16; }

    // EMR_EXTTEXTOUTW of text at (x, y) with no clip rectangle and no spacing array.
    EmfBuilder &text(int32_t x, int32_t y, const QString &s)
    {
        std::vector<uint32_t> w = {0,      0, 0, 0, 1, word(1.0f), word(1.0f), word(x), word(y), uint32_t(s.size()),
                                   8 + 68, 0, 0, 0, 0, 0,          0};
        for (qsizetype i = 0; i < s.size(); i += 2)
            w.push_back(uint32_t(s[i].unicode()) | (i + 1 < s.size() ? uint32_t(s[i + 1].unicode()) << 16 : 0));
        return record(84, w);
    }

private:
    void put(uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            m_bytes.push_back(uint8_t(v >> (8 * i)));
    }

    std::vector<uint8_t> m_bytes;
    uint32_t m_records = 0;
};
