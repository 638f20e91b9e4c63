#pragma once

#include <QString>

class CLayers;

// The text of the object report: a note on what the sizes mean, then every layer that has a list,
// shown or not, with one line per object in list order: its kind, its name, its screen extent in
// the drawing's units at the drawing's scale, and its angle. Lines end with CR LF and objects are
// indented by a tab, so the text pastes and prints as it shows.
QString ObjectReportText(const CLayers &layers);
