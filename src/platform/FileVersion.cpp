/*
 * Process-wide save and load versions, both starting at the newest container version.
 */
#include "platform/FileVersion.h"

int SaveVersion = 13;
int LoadVersion = 13;
