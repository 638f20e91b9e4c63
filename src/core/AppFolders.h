#pragma once
#include <QString>
#include <QStringList>

// The folders the library and texture file dialogs start in, each ending in "/": the folder of
// that name beside the executable, or, for an installed executable (…/bin/vellumet) that has none
// beside it, the one under …/share/vellumet/. When neither exists the folder beside the
// executable is named anyway, as the place the program expects.
QString LibraryFolder();
QString TexturesFolder();

// The manual (manual.pdf) by the same rule: beside the executable, else under …/share/vellumet/,
// else the place beside the executable.
QString ManualFile();

// The rules above for any executable folder, so that they can be checked on a made-up layout.
QString AppFolder(const QString &executableFolder, const QString &name);
QString AppFile(const QString &executableFolder, const QString &name);
// Where `name` is looked for, in order: beside the executable, then under …/share/vellumet/.
QStringList AppPlaces(const QString &executableFolder, const QString &name);
