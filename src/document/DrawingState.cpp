/*
 * Gives the one process-wide DrawingState, created on first use.
 */
#include "document/DrawingState.h"

DrawingState &drawingState()
{
    static DrawingState s;
    return s;
}
