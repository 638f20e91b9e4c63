#include "ui/dialogs/ObjectDialogs.h"
#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    // Tests never need a display; widget tests run on the offscreen platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The kinds ask through the editor's dialogs, which tests drive through the dialogs' hooks.
    ObjectDialogs dialogs;
    const ObjectPromptsScope prompts(dialogs);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
