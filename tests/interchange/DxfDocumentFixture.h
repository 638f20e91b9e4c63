#pragma once

#include "GenerateDrawing.h"
#include "core/RecordingUi.h"
#include "core/UiScope.h"
#include "document/TarnDoc.h"
#include "support/ProcessState.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

// A new drawing on a fixed A4 page for DXF imports, with the user's messages recorded and the
// import log kept under the test's own folder, never the user's cache.
struct DxfDocumentFixture : ::testing::Test {
    ProcessState processState;
    RecordingUi recorder;
    UiScope scope{recorder};
    QTemporaryDir dir;
    QByteArray cacheBefore = qgetenv("XDG_CACHE_HOME");
    CTarnDoc doc{A4PageHooks()};

    DxfDocumentFixture()
    {
        qputenv("XDG_CACHE_HOME", dir.filePath(QStringLiteral("cache")).toLocal8Bit());
        ProcessState::ResetDrawingValues();
        doc.OnNewDocument();
    }
    ~DxfDocumentFixture() override
    {
        if (cacheBefore.isNull())
            qunsetenv("XDG_CACHE_HOME");
        else
            qputenv("XDG_CACHE_HOME", cacheBefore);
    }
};
