#pragma once

#include "document/TarnDoc.h"
#include "platform/File.h"

#include <QBuffer>
#include <QByteArray>

#include <gtest/gtest.h>

// The drawing as Save would write it: what an Undo must give back exactly.
inline QByteArray SavedBytes(CTarnDoc &doc)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    CFile file(&buffer);
    EXPECT_TRUE(doc.WriteDrawing(file));
    return bytes;
}
