#pragma once
#include <QString>

// The folders the library and texture file dialogs start in, each ending in "/": the folder of
// that name beside the executable, or, for an installed executable (…/bin/vellumet) that has none
// beside it, the one under …/share/vellumet/. When neither exists the folder beside the
// executable is named anyway, as the place the program expects.
QString LibraryFolder();
QString TexturesFolder();

// The rule above for any executable folder, so that it can be checked on a made-up layout.
QString AppFolder(const QString &executableFolder, const QString &name);
