#include "app/Settings.h"

AppSettings &settings()
{
    // Built on the first call; one instance serves the whole process.
    static AppSettings s;
    return s;
}
