#pragma once

// Registers the constructor of every drawing object kind of the program with CObjectFactory. The
// factory calls it once, before its first use.
void RegisterObjectKinds();
