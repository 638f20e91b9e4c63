// Feeds arbitrary bytes to the reader of the older program's drawings and places what came out as
// the import would, into a store of its own.
#include "FuzzApp.h"

#include "core/RecordingUi.h"
#include "core/UiScope.h"
#include "document/Layers.h"
#include "document/LinkList.h"
#include "interchange/LegacyReader.h"
#include "objects/Group.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    StartFuzzApp("legacy_drawing_fuzz");
    RecordingUi recorder;
    UiScope scope(recorder);
    {
        CLegacyReader reader(QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size)),
                             [](const QString &log) { (void)log.size(); });
        CLegacyReader::Drawing drawing;
        if (reader.ReadDrawing(drawing) && drawing.group) {
            CLayers store;
            for (auto &member : drawing.group->ReleaseMembers()) {
                const int slot = member->layer();
                if (!store.lists[slot])
                    store.lists[slot] = std::make_unique<CLinkList>();
                store.lists[slot]->Append(member.release());
            }
        }
    }
    EndFuzzRun();
    return 0;
}
