/*
 * Gives the one process-wide FillDescriptor, created on first use.
 */
#include "document/FillDescriptor.h"

FillDescriptor &fillDescriptor()
{
    static FillDescriptor s;
    return s;
}
