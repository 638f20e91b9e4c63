// Feeds arbitrary bytes to the reader of the older program's symbol libraries.
#include "FuzzApp.h"

#include "core/RecordingUi.h"
#include "core/UiScope.h"
#include "interchange/LegacyReader.h"
#include "objects/DrawObject.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    StartFuzzApp("legacy_library_fuzz");
    RecordingUi recorder;
    UiScope scope(recorder);
    {
        CLegacyReader reader(QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size)));
        (void)reader.ReadLibrary();
    }
    EndFuzzRun();
    return 0;
}
