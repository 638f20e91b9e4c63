// Built against the objects layer alone, to show that the build refuses an include against the
// direction of the layers: the view sits above the objects, so this must not compile.
#include "view/TarnView.h"
