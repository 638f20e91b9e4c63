#pragma once

// What the build was made from, taken from the build system in one place.
namespace BuildInfo
{
// The program's version, "major.minor.patch": what --version and the About box show.
const char *ProgramVersion();
// The version of the DXF library linked in, which tells none of its own at run time.
const char *DxflibVersion();
} // namespace BuildInfo
