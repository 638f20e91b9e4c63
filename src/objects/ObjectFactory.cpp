#include "objects/ObjectFactory.h"

#include "objects/DrawObject.h"
#include "objects/ObjectKinds.h"
#include "platform/File.h"

#include <array>

namespace
{
constexpr int HighestCode = 29;

std::array<CObjectFactory::Constructor, HighestCode + 1> &constructors()
{
    static std::array<CObjectFactory::Constructor, HighestCode + 1> table;
    // The program's kinds register through this same table, so the flag is set before they do.
    static bool registered = false;
    if (!registered) {
        registered = true;
        RegisterObjectKinds();
    }
    return table;
}
} // namespace

CObjectFactory::Code CObjectFactory::Classify(int code)
{
    if (code == 28 || code == 29)
        return Code::Placeholder;
    // 23, 24 and 26 belong to no kind; 0 is the marquee and the measuring tool, never stored.
    if ((code >= 2 && code <= 22) || code == 25 || code == 27)
        return Code::Object;
    return Code::Invalid;
}

bool CObjectFactory::Register(int code, Constructor make)
{
    if (Classify(code) != Code::Object || !make)
        return false;
    constructors()[code] = std::move(make);
    return true;
}

void CObjectFactory::Unregister(int code)
{
    if (Classify(code) == Code::Object)
        constructors()[code] = nullptr;
}

bool CObjectFactory::IsRegistered(int code)
{
    return Classify(code) == Code::Object && constructors()[code] != nullptr;
}

CObjectFactory::Constructor CObjectFactory::ConstructorOf(int code)
{
    return IsRegistered(code) ? constructors()[code] : Constructor{};
}

std::unique_ptr<CDrawObject> CObjectFactory::Create(int code)
{
    if (!IsRegistered(code))
        return nullptr;
    std::unique_ptr<CDrawObject> object = constructors()[code]();
    // A constructor registered under the wrong code would write records that read back as
    // another kind.
    if (object && object->GetType() != code)
        return nullptr;
    return object;
}

bool CObjectFactory::WriteRecord(CFile &file, const CDrawObject &object)
{
    if (!file.WriteInt32(object.GetType()))
        return false;
    // The length is known only once the payload has been written.
    const qint64 lengthAt = file.GetPosition();
    if (!file.WriteInt64(0) || !object.Save(&file))
        return false;
    const qint64 end = file.GetPosition();
    return file.Seek(lengthAt, CFile::begin) && file.WriteInt64(end - lengthAt) && file.Seek(end, CFile::begin);
}

bool CObjectFactory::ReadRecord(CFile &file, std::unique_ptr<CDrawObject> &object, bool placeholderAllowed)
{
    object.reset();
    qint32 code = 0;
    if (!file.ReadInt32(code))
        return false;
    switch (Classify(code)) {
    case Code::Placeholder:
        return placeholderAllowed;
    case Code::Invalid:
        return false;
    case Code::Object:
        break;
    }
    std::unique_ptr<CDrawObject> made = Create(code);
    if (!made)
        return false;
    const qint64 lengthAt = file.GetPosition();
    qint64 length = 0;
    if (!file.ReadInt64(length))
        return false;
    // A length that the file cannot hold is caught before the payload reader runs on the bytes of
    // whatever follows.
    if (length < 8 || length - 8 > file.Remaining())
        return false;
    if (!made->Load(&file) || file.GetPosition() != lengthAt + length)
        return false;
    object = std::move(made);
    return true;
}
