#include "objects/ObjectPrompts.h"

namespace
{
// Nobody to ask: a new arc or polygon is refused as if cancelled and properties stay as they are.
class DecliningPrompts : public ObjectPrompts
{
public:
    bool AskArcSweep(float &) override { return false; }
    bool AskPolygonSides(int &) override { return false; }
    bool EditProperties(ObjectPropertiesForm &) override { return false; }
    QString ChoosePictureFile() override { return {}; }
};

DecliningPrompts g_declining;
ObjectPrompts *g_current = nullptr;
} // namespace

ObjectPrompts &objectPrompts()
{
    return g_current ? *g_current : g_declining;
}

ObjectPrompts *setObjectPrompts(ObjectPrompts *prompts)
{
    ObjectPrompts *previous = g_current;
    g_current = prompts;
    return previous;
}
