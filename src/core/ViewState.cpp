/*
 * One shared ViewState, made on the first call and then reused.
 */
#include "core/ViewState.h"

ViewState &viewState()
{
    static ViewState s;
    return s;
}
