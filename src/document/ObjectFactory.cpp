#include "document/ObjectFactory.h"

#include "document/ObjectKinds.h"
#include "objects/DrawObject.h"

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
