#pragma once

#include <QtGlobal>

#include <array>

// The identity of the current palette fill: kind (0 a solid colour or no fill, 2 a pattern), the
// pattern's background colour, the solid or foreground colour, and the index of the chosen palette
// item. Hollow walls keep a copy and join only walls whose copies are equal word for word, so two
// fills that happen to paint alike but were picked from different items stay apart.
struct FillDescriptor {
    std::array<quint32, 4> words{};

    quint32 kind() const { return words[0]; }
    bool operator==(const FillDescriptor &) const = default;
};

// The one instance the colour and pattern palettes set.
FillDescriptor &fillDescriptor();
