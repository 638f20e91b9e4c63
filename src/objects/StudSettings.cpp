/*
 * One settings value for the whole program, made on first use.
 */
#include "objects/StudSettings.h"

StudSettings &studSettings()
{
    static StudSettings s;
    return s;
}
