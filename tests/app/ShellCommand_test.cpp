/*
 * Table-driven checks of ShellCommand::parse, which turns the editor's command-line arguments into
 * a command kind and, for opening or printing, a file path. Each case gives the arguments, the
 * expected kind and the file as written. The test makes that file absolute against the current
 * folder and cleans it before comparing; for Invalid it requires a non-empty error instead of
 * checking the file.
 */
#include <QDir>
#include <gtest/gtest.h>

#include "app/ShellCommand.h"

struct ShellCase {
    QStringList arguments;
    ShellCommand::Kind kind;
    QString file; // relative names are checked against the current folder
};

class ShellCommandParse : public testing::TestWithParam<ShellCase>
{
};

TEST_P(ShellCommandParse, GivesTheCommandAndItsFile)
{
    const ShellCase &c = GetParam();
    const ShellCommand command = ShellCommand::parse(c.arguments);
    EXPECT_EQ(command.kind, c.kind) << c.arguments.join(QLatin1Char(' ')).toStdString();
    if (c.kind == ShellCommand::Invalid) {
        EXPECT_FALSE(command.error.isEmpty());
        return;
    }
    // An empty expected file stays an empty QString; absoluteFilePath keeps an absolute name such
    // as /tmp/a b/house.vdw unchanged, so only relative names pick up the current folder.
    const QString expected = c.file.isEmpty() ? QString() : QDir::current().absoluteFilePath(c.file);
    EXPECT_EQ(command.file, QDir::cleanPath(expected));
}

INSTANTIATE_TEST_SUITE_P(
    Editor, ShellCommandParse,
    testing::Values(
        ShellCase{{}, ShellCommand::FileNew, {}},
        ShellCase{{QStringLiteral("house.vdw")}, ShellCommand::FileOpen, QStringLiteral("house.vdw")},
        ShellCase{{QStringLiteral("/tmp/a b/house.vdw")}, ShellCommand::FileOpen, QStringLiteral("/tmp/a b/house.vdw")},
        ShellCase{
            {QStringLiteral("/p"), QStringLiteral("house.vdw")}, ShellCommand::FilePrint, QStringLiteral("house.vdw")},
        ShellCase{
            {QStringLiteral("house.vdw"), QStringLiteral("/p")}, ShellCommand::FilePrint, QStringLiteral("house.vdw")},
        ShellCase{{QStringLiteral("--print"), QStringLiteral("/tmp/house.vdw")},
                  ShellCommand::FilePrint,
                  QStringLiteral("/tmp/house.vdw")},
        ShellCase{{QStringLiteral("--"), QStringLiteral("-odd name.vdw")},
                  ShellCommand::FileOpen,
                  QStringLiteral("-odd name.vdw")},
        ShellCase{{QStringLiteral("--print")}, ShellCommand::Invalid, {}},
        ShellCase{{QStringLiteral("/p")}, ShellCommand::Invalid, {}},
        ShellCase{
            {QStringLiteral("--print"), QStringLiteral("/p"), QStringLiteral("a.vdw")}, ShellCommand::Invalid, {}},
        ShellCase{{QStringLiteral("a.vdw"), QStringLiteral("b.vdw")}, ShellCommand::Invalid, {}},
        ShellCase{{QStringLiteral("--frobnicate"), QStringLiteral("a.vdw")}, ShellCommand::Invalid, {}},
        ShellCase{{QStringLiteral("-p"), QStringLiteral("a.vdw")}, ShellCommand::Invalid, {}},
        ShellCase{{QString()}, ShellCommand::Invalid, {}},
        ShellCase{{QStringLiteral("--help")}, ShellCommand::Help, {}},
        ShellCase{{QStringLiteral("a.vdw"), QStringLiteral("-h")}, ShellCommand::Help, {}},
        ShellCase{{QStringLiteral("--bad"), QStringLiteral("--help")}, ShellCommand::Help, {}},
        ShellCase{{QStringLiteral("--"), QStringLiteral("-h")}, ShellCommand::FileOpen, QStringLiteral("-h")},
        ShellCase{{QStringLiteral("--version")}, ShellCommand::Version, {}},
        ShellCase{{QStringLiteral("--version"), QStringLiteral("a.vdw")}, ShellCommand::Invalid, {}}));
