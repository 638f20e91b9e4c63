// Built against the objects layer alone: an include down the layers compiles. Keeps the refusal
// next to it honest, since that one would also "fail" if the probe could not build at all.
#include "measure/UnitUtils.h"
#include "objects/DrawObject.h"
