#pragma once

#include "objects/ObjectPrompts.h"

// The editor's answers to the questions of the kinds: the arc-angle, polygon-sides, open-file and
// Object Properties dialogs, each over the active window.
class ObjectDialogs : public ObjectPrompts
{
public:
    bool AskArcSweep(float &sweep) override;
    bool AskPolygonSides(int &sides) override;
    bool EditProperties(ObjectPropertiesForm &form) override;
    QString ChoosePictureFile() override;
};
