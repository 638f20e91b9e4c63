/*
 * Hands out the version strings that the build defines as macros in BuildVersions.h.
 */
#include "core/BuildInfo.h"

#include "BuildVersions.h"

const char *BuildInfo::ProgramVersion()
{
    return VELLUMET_VERSION;
}

const char *BuildInfo::DxflibVersion()
{
    return VELLUMET_DXFLIB_VERSION;
}
