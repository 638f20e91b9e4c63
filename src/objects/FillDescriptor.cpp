/*
 * Creates the single FillDescriptor on first call and returns it on every call.
 */
#include "objects/FillDescriptor.h"

FillDescriptor &fillDescriptor()
{
    static FillDescriptor s;
    return s;
}
