#pragma once

#include "app/StartupServices.h"

// What the editor lends the start-up: the main frame with its view, and a new or opened drawing
// in it.
StartupServices EditorServices();
