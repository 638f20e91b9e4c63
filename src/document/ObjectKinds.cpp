#include "document/ObjectKinds.h"

#include "document/ObjectFactory.h"

void RegisterObjectKinds()
{
    // Each kind adds its line here when its unit lands, for example
    //     CObjectFactory::Register(9, [] { return std::make_unique<CRectangle>(); });
    // A file that holds a kind not listed yet is refused as corrupt rather than misread.
}
