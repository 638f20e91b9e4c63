#pragma once

// The newest container version: what a stream carries until a reader or writer sets the version
// of the container it handles (CFile::setVersion), and what every new file is written as.
constexpr int CurrentFileVersion = 13;
