#pragma once

// The stud tool's settings, copied into each new stud object when its first point is placed; the
// stud options dialog changes them. Sizes are in the stud kinds' own units (see CBlinds).
struct StudSettings {
    int design = 0; // 0 horizontal bars, 1 vertical bars, 2 a column of studs, 3 a row of studs
    int width = 600;
    int height = 600;
    int spacing = 600;
};

StudSettings &studSettings();
