/*
 * Holds the single process-wide AppSettings, built on the first call, and writes the duplicate
 * values through a SettingsSection.
 */
#include "core/Settings.h"

#include "core/SettingsSection.h"

AppSettings &settings()
{
    static AppSettings s;
    return s;
}

void SaveDuplicateSettings(SettingsSection &section)
{
    const AppSettings &s = settings();
    section.writeInt("DuplicateCount", s.DuplicateCount);
    // The offsets are stored as bit patterns, so readFloatBits restores them exactly.
    section.writeFloatBits("VerticalDuplicateOffset", s.VerticalDuplicateOffset);
    section.writeFloatBits("HorizontalDuplicateOffset", s.HorizontalDuplicateOffset);
}
