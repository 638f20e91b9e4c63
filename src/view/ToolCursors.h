#pragma once

#include "view/CursorRole.h"

#include <QCursor>

// The cursor shown for `role`, made once and kept.
QCursor toolCursor(CursorRole role);
