#pragma once

namespace platform
{
class Pen;
}

// Gives the pen the line-end shapes of the two cap kinds (0 = no cap). Kinds are indexes into the
// shared table of cap shapes; a kind without a shape leaves that end flat.
void ApplyCapKinds(platform::Pen &pen, int startKind, int endKind);
