#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <vector>

// The textures that ship with the program (resources/Textures/): brick, tiles, wood boards,
// stone, grass, gravel, carpet and concrete, drawn from code so that they regenerate byte for
// byte. Every one repeats with the picture's own size, so a fill tiled with it shows no seam.
struct ShippedTexture {
    QString fileName;
    QImage picture;
    QByteArray bytes; // the PNG file
};

constexpr int ShippedTextureSide = 128;

// The textures, each drawn over `size` pixels: at the shipped size, the files; larger, the
// pattern as it goes on past the edges, which for a texture without a seam is the texture tiled.
std::vector<ShippedTexture> ShippedTextures(QSize size = QSize(ShippedTextureSide, ShippedTextureSide));

// Writes every texture into `folder`; false when one could not be written.
bool WriteShippedTextures(const QString &folder);
