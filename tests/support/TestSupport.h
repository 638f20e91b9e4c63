#pragma once
#include "TestPaths.h"

#include <QString>

// Path of a file under tests/fixtures.
inline QString fixturePath(const char *name)
{
    return QStringLiteral(VELLUMET_FIXTURES "/") + QString::fromUtf8(name);
}
