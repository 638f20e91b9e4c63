// Feeds arbitrary bytes to the library reader as the library manager opens a file: header, count,
// offset table and the group records, with the table's offsets used after a record that fails.
// Whatever is read must be a library that can be written again, and appending to the input must
// either be refused or give a library that reads back with one object more.
#include "FuzzApp.h"

#include "core/RecordingUi.h"
#include "core/UiScope.h"
#include "document/LibraryFile.h"
#include "objects/Group.h"
#include "platform/File.h"

#include <QBuffer>
#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    StartFuzzApp("library_file_fuzz");
    RecordingUi recorder;
    UiScope scope(recorder);
    using namespace LibraryFile;

    QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    std::vector<std::unique_ptr<CGroup>> objects;
    int version = 0;
    ReadStatus status;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        CFile file(&buffer);
        status = LibraryReadAll(file, objects, version);
    }
    if (status == ReadStatus::Ok) {
        if (objects.size() > size_t(MaxObjects))
            std::abort();
        std::vector<const CDrawObject *> list;
        for (const auto &object : objects)
            list.push_back(object.get());
        QByteArray written;
        ComposeLibrary(list, written);

        // Appending the first object to the input as it stands.
        QByteArray appended = bytes;
        QBuffer buffer(&appended);
        buffer.open(QIODevice::ReadWrite);
        CFile file(&buffer);
        if (LibraryAppend(file, objects.front().get()) == AppendResult::Ok) {
            std::vector<std::unique_ptr<CGroup>> again;
            int againVersion = 0;
            if (LibraryReadAll(file, again, againVersion) != ReadStatus::Ok || again.size() != objects.size() + 1 ||
                againVersion != version)
                std::abort();
        }
    }
    EndFuzzRun();
    return 0;
}
