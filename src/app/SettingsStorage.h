#pragma once

class SettingsSection;

// Reading and writing the process-wide settings (app/Settings.h, the unit and scale of
// measure/UnitUtils.h and the grid spacing of the drawing) in the settings store.

// "Wizard": 1 until the first run ended normally.
int ReadWizard(const SettingsSection &section);
// Every value in the store's order. "PaletteZoom" is skipped when readPaletteZoom is false: on a
// first run the palette size just chosen stands.
void LoadSettings(const SettingsSection &section, bool readPaletteZoom);
// Every value LoadSettings reads except the three duplicate values (SaveDuplicateSettings in
// core/Settings.h), then "Wizard" = 0.
void SaveSettings(SettingsSection &section);
