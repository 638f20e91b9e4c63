#include "core/Settings.h"

AppSettings &settings()
{
    static AppSettings s;
    return s;
}
