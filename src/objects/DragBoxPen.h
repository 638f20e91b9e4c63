#pragma once

#include "platform/Pen.h"

// The dashed hairline that shows the box being dragged out for kinds with no outline of their own
// while they are made: texts and pictures.
const platform::Pen &DragBoxPen();
