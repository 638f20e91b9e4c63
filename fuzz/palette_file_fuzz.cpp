// Feeds arbitrary bytes to both palette file readers. Whatever a reader accepts must write back
// to the same bytes after the magic: count and exactly the entries it announced.
#include "styling/PaletteFiles.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    std::vector<platform::ARGB> colors;
    if (styling::ReadColorPaletteFile(bytes, colors) == styling::PaletteFileStatus::Ok) {
        const QByteArray again = styling::ColorPaletteFileBytes(colors);
        if (bytes.mid(4, again.size() - 4) != again.mid(4))
            std::abort();
    }
    std::vector<styling::Pattern> patterns;
    if (styling::ReadPatternPaletteFile(bytes, patterns) == styling::PaletteFileStatus::Ok) {
        const QByteArray again = styling::PatternPaletteFileBytes(patterns);
        if (bytes.mid(4, again.size() - 4) != again.mid(4))
            std::abort();
    }
    return 0;
}
