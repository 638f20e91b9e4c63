/*
 * Replaces the global allocation operators so the tests can record the largest single request made
 * while loading, then feeds hand-built records whose counts or sizes cannot be backed by the bytes
 * that follow. Each lying record must be refused, and no allocation made during the load may reach
 * 64 KiB, so a count has to be checked against the remaining bytes before any memory is sized from
 * it. The atomic flag and maximum are shared with the replaced operators: a case resets the
 * maximum, turns tracking on, loads, and turns tracking off before any expectation runs. A second
 * test builds path records from chosen type bytes and checks which sequences form an acceptable
 * path.
 */
#include "RecordBytes.h"
#include "TestBox.h"

#include "objects/ObjectFlags.h"
#include "platform/PixelFormat.h"
#include "support/Listed.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <limits>
#include <new>

// The largest single allocation made while `tracking` is on, so a test can tell that a lying
// count was refused before anything was allocated for it.
namespace
{
// Off by default, so static initialisation and the test framework's own bookkeeping are never
// counted.
std::atomic<bool> tracking{false};
std::atomic<size_t> largestRequest{0};

void *allocate(size_t size)
{
    if (tracking.load(std::memory_order_relaxed)) {
        // compare_exchange_weak reloads `seen` when it fails, so the loop ends once the stored
        // maximum is at least `size` or the store succeeds; with 100 stored and a request of 300,
        // 300 is stored, but if another thread has meanwhile stored 500, `seen` becomes 500 and
        // the loop stops.
        size_t seen = largestRequest.load(std::memory_order_relaxed);
        while (size > seen && !largestRequest.compare_exchange_weak(seen, size)) {
        }
    }
    // malloc(0) may return null, so a zero-byte request asks for one byte; operator new must
    // return a non-null pointer and report failure by throwing.
    if (void *p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
} // namespace

// Every scalar and array new in this test binary goes through `allocate`, so both forms are
// tracked.
void *operator new(size_t size)
{
    return allocate(size);
}
void *operator new[](size_t size)
{
    return allocate(size);
}
// Memory here comes from malloc, so each delete form hands it back with free; the sized forms
// ignore the size.
void operator delete(void *p) noexcept
{
    std::free(p);
}
void operator delete[](void *p) noexcept
{
    std::free(p);
}
void operator delete(void *p, size_t) noexcept
{
    std::free(p);
}
void operator delete[](void *p, size_t) noexcept
{
    std::free(p);
}

using namespace platform;

namespace
{

// The largest 32-bit count, which no 64-byte tail can back.
constexpr qint32 Huge = std::numeric_limits<qint32>::max();
// Records start with these flags; with NoOutline and NoFont set and NoFill clear, the bytes after
// the header begin with a fill tag, as textureHeader builds them.
constexpr quint32 FillOnly = ObjectFlags::Complete | ObjectFlags::NoOutline | ObjectFlags::NoFont;
// All three "No" bits are set, so in the records built here the path count follows the header
// directly.
constexpr quint32 Bare = ObjectFlags::Complete | ObjectFlags::NoFill | ObjectFlags::NoOutline | ObjectFlags::NoFont;

// Empty name, so the counted name is a length of 1 and a single zero unit.
QByteArray bareHeader()
{
    return RecordBytes().header(Bare, 0, 0, 0, 0, 0, QString());
}

// Fill header for a texture: the "BTX" tag and six floats 1, 0, 0, 1, 0, 0. A following "EMF" or
// "BMP" tag picks the texture's source.
QByteArray textureHeader()
{
    return RecordBytes()
        .header(FillOnly, 0, 0, 0, 0, 0, QString())
        .tag("BTX")
        .f32(1)
        .f32(0)
        .f32(0)
        .f32(1)
        .f32(0)
        .f32(0);
}

struct LyingCase {
    const char *label;
    QByteArray record;
};

TEST(RecordLimits, LyingCountsAreRefusedBeforeAnythingIsAllocated)
{
    // Every lying record ends in these 64 bytes, so a reader finds some data but less than the
    // false count needs. For example, 8 path points need 8 × 9 = 72 bytes, and 40 name units need
    // 80.
    const QByteArray padding(64, '\x01');
    // Each record is well formed up to one false field. The name-length cases spell out the header
    // field by field so that the length itself is the lie. "metafile that is not one" claims
    // exactly the 64 bytes present, but those bytes are all 0x01. "rows beyond the file" needs 16
    // rows × 64 = 1024 bytes, and "stride too small" needs 16 pixels × 4 bytes = 64 bytes in a
    // 4-byte row.
    const LyingCase cases[] = {
        {"huge name length", RecordBytes().u32(Bare).i32(0).i32(0).i32(0).f32(0).i32(0).i32(Huge).bytes(padding)},
        {"name longer than the file",
         RecordBytes().u32(Bare).i32(0).i32(0).i32(0).f32(0).i32(0).i32(40).bytes(padding)},
        {"huge path count", RecordBytes().bytes(bareHeader()).i32(Huge).bytes(padding)},
        {"negative path count", RecordBytes().bytes(bareHeader()).i32(-1).bytes(padding)},
        {"path count beyond the file", RecordBytes().bytes(bareHeader()).i32(8).bytes(padding)},
        {"largest path count beyond the file", RecordBytes().bytes(bareHeader()).i32(1 << 24).bytes(padding)},
        {"longest name beyond the file",
         RecordBytes().u32(Bare).i32(0).i32(0).i32(0).f32(0).i32(0).i32(1 << 20).bytes(padding)},
        {"large metafile beyond the file", RecordBytes().bytes(textureHeader()).tag("EMF").i32(1 << 28).bytes(padding)},
        {"large bitmap beyond the file", RecordBytes()
                                             .bytes(textureHeader())
                                             .tag("BMP")
                                             .i32(4096)
                                             .i32(4096)
                                             .i32(16384)
                                             .i32(PixelFormat32bppARGB)
                                             .bytes(padding)},
        {"huge metafile", RecordBytes().bytes(textureHeader()).tag("EMF").i32(Huge).bytes(padding)},
        {"negative metafile size", RecordBytes().bytes(textureHeader()).tag("EMF").i32(-16).bytes(padding)},
        {"metafile beyond the file", RecordBytes().bytes(textureHeader()).tag("EMF").i32(65).bytes(padding)},
        {"metafile that is not one", RecordBytes().bytes(textureHeader()).tag("EMF").i32(64).bytes(padding)},
        {"huge bitmap width", RecordBytes()
                                  .bytes(textureHeader())
                                  .tag("BMP")
                                  .i32(Huge)
                                  .i32(1)
                                  .i32(4)
                                  .i32(PixelFormat32bppARGB)
                                  .bytes(padding)},
        {"huge bitmap height", RecordBytes()
                                   .bytes(textureHeader())
                                   .tag("BMP")
                                   .i32(1)
                                   .i32(Huge)
                                   .i32(4)
                                   .i32(PixelFormat32bppARGB)
                                   .bytes(padding)},
        {"huge stride", RecordBytes()
                            .bytes(textureHeader())
                            .tag("BMP")
                            .i32(4)
                            .i32(4)
                            .i32(Huge - 3)
                            .i32(PixelFormat32bppARGB)
                            .bytes(padding)},
        {"most negative stride", RecordBytes()
                                     .bytes(textureHeader())
                                     .tag("BMP")
                                     .i32(4)
                                     .i32(4)
                                     .i32(std::numeric_limits<qint32>::min())
                                     .i32(PixelFormat32bppARGB)
                                     .bytes(padding)},
        {"rows beyond the file", RecordBytes()
                                     .bytes(textureHeader())
                                     .tag("BMP")
                                     .i32(16)
                                     .i32(16)
                                     .i32(64)
                                     .i32(PixelFormat32bppARGB)
                                     .bytes(padding)},
        {"stride too small for the width", RecordBytes()
                                               .bytes(textureHeader())
                                               .tag("BMP")
                                               .i32(16)
                                               .i32(1)
                                               .i32(4)
                                               .i32(PixelFormat32bppARGB)
                                               .bytes(padding)},
        {"zero width",
         RecordBytes().bytes(textureHeader()).tag("BMP").i32(0).i32(1).i32(4).i32(PixelFormat32bppARGB).bytes(padding)},
        {"unknown pixel format",
         RecordBytes().bytes(textureHeader()).tag("BMP").i32(1).i32(1).i32(4).i32(0x7777).bytes(padding)},
        {"huge palette", RecordBytes()
                             .bytes(textureHeader())
                             .tag("BMP")
                             .i32(1)
                             .i32(1)
                             .i32(4)
                             .i32(PixelFormat8bppIndexed)
                             .i32(Huge)
                             .bytes(padding)},
        {"palette smaller than its header", RecordBytes()
                                                .bytes(textureHeader())
                                                .tag("BMP")
                                                .i32(1)
                                                .i32(1)
                                                .i32(4)
                                                .i32(PixelFormat8bppIndexed)
                                                .i32(4)
                                                .bytes(padding)},
        {"palette count beyond its size", RecordBytes()
                                              .bytes(textureHeader())
                                              .tag("BMP")
                                              .i32(1)
                                              .i32(1)
                                              .i32(4)
                                              .i32(PixelFormat8bppIndexed)
                                              .i32(12)
                                              .u32(0)
                                              .u32(200)
                                              .u32(0)
                                              .bytes(padding)},
    };
    for (const LyingCase &c : cases) {
        // A new box per case, so what one refused load leaves behind cannot affect the next.
        CTestBox box(ObjectFlags::NoFont);
        // Reset before tracking starts, and stop tracking before EXPECT_* can allocate its
        // messages.
        largestRequest = 0;
        tracking = true;
        const bool loaded = loadRecord(box, c.record);
        tracking = false;
        EXPECT_FALSE(loaded) << c.label;
        // The bound catches the large lies: 1 << 24 points would need 16,777,216 × 9 ≈ 151 MB, and
        // a 4096 × 4096 bitmap with a 16384-byte stride would need 64 MiB. Small lies, such as 8
        // points, are caught only by the refusal above.
        EXPECT_LT(largestRequest.load(), size_t(64 * 1024)) << c.label;
    }
}

// Type bytes as the labels name them: 0 starts a figure, 1 is a line point, 3 is a Bezier point.
// The 0x80 bit closes the figure and 0x20 and 0x10 are the marker and dash bits. A figure must
// begin with a start point, Bezier points must come in unbroken threes, and the bits 0x40 and 0x08
// must be absent, including within a Bezier (0x0B).
TEST(RecordLimits, PathTypesMustFormAValidPath)
{
    struct Case {
        const char *label;
        std::vector<uint8_t> types;
        bool accepted;
    };
    const Case cases[] = {
        {"empty path", {}, true},
        {"closed polygon", {0x00, 0x01, 0x01, 0x81}, true},
        {"two figures", {0x00, 0x81, 0x00, 0x01}, true},
        {"Bezier triple", {0x00, 0x03, 0x03, 0x83}, true},
        {"marker and dash flags", {0x00, 0x21, 0x11, 0x01}, true},
        {"first point not a start", {0x01, 0x01, 0x01, 0x01}, false},
        {"first point a Bezier", {0x03, 0x03, 0x03, 0x00}, false},
        {"Bezier cut short", {0x00, 0x01, 0x03, 0x03}, false},
        {"Bezier mixed with a line", {0x00, 0x03, 0x01, 0x03}, false},
        {"undefined point kind", {0x00, 0x02, 0x01, 0x01}, false},
        {"undefined flag bit", {0x00, 0x41, 0x01, 0x01}, false},
        {"undefined flag inside a Bezier", {0x00, 0x03, 0x0B, 0x03}, false},
    };
    for (const Case &c : cases) {
        RecordBytes record;
        // Layout as in rectanglePath: the count, then one float pair per point, then one type byte
        // per point. Only the type bytes differ between cases, and an empty path is just a count
        // of 0.
        record.bytes(bareHeader()).i32(qint32(c.types.size()));
        for (size_t i = 0; i < c.types.size(); ++i)
            record.f32(float(i)).f32(float(i * i));
        record.bytes(c.types);
        CTestBox box(ObjectFlags::NoFont);
        EXPECT_EQ(loadRecord(box, record), c.accepted) << c.label;
        // Accepted types must read back byte for byte, so the marker and dash bits are kept rather
        // than masked off.
        if (c.accepted)
            EXPECT_EQ(Listed(box.GetPath().Types()), c.types) << c.label;
    }
}

} // namespace
