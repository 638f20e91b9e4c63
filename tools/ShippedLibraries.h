#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

// The libraries that ship with the program (resources/Library/), made from code so that they
// regenerate byte for byte. Every symbol is a group of plain shapes in plan view at real size for
// the default scale: one drawing pixel is one inch.
struct ShippedLibrary {
    QString fileName; // as the library palette's commands name it
    QByteArray bytes;
};

std::vector<ShippedLibrary> ShippedLibraries();

// Writes every library into `folder`; false when one could not be written.
bool WriteShippedLibraries(const QString &folder);
