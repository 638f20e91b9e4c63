#pragma once

// Process-wide user preferences, read once at start-up and written once at exit. Only the values
// that other subsystems read so far are here; each keeps its registry name and default.
struct AppSettings {
    int HandleSize = 12;        // handle squares, in screen pixels
    bool ShowDimensions = true; // size read-outs while drawing and resizing
};

AppSettings &settings();
