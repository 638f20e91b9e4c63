/*
 * One ViewState for the process, built on first call and shared.
 */
#include "view/ViewState.h"

ViewState &viewState()
{
    static ViewState s;
    return s;
}
