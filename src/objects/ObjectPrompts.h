#pragma once
#include <QString>

struct ObjectPropertiesForm;

// The questions a kind asks the user while it is created or edited: the sweep of a new arc, the
// sides of a new regular polygon, the picture to place, the Object Properties form. The model
// never opens a window itself; the editor installs dialogs (ui/dialogs/ObjectDialogs.h), tests
// script the answers, and the command line keeps the default, which declines every question.
class ObjectPrompts
{
public:
    virtual ~ObjectPrompts() = default;

    // Each answers true with the accepted value in its argument, false when the user cancelled.
    virtual bool AskArcSweep(float &sweep) = 0;
    virtual bool AskPolygonSides(int &sides) = 0;
    virtual bool EditProperties(ObjectPropertiesForm &form) = 0;
    // The file of a picture or library to place; empty when the user cancelled.
    virtual QString ChoosePictureFile() = 0;
};

// The process-wide current prompts; until setObjectPrompts is called, one that declines.
ObjectPrompts &objectPrompts();
// Installs prompts (nullptr restores the default) and returns the ones it replaces (nullptr for
// the default). The caller keeps ownership.
ObjectPrompts *setObjectPrompts(ObjectPrompts *prompts);

// Installs prompts for the lifetime of the scope and puts the previous ones back.
class ObjectPromptsScope
{
public:
    explicit ObjectPromptsScope(ObjectPrompts &prompts) : m_previous(setObjectPrompts(&prompts)) {}
    ~ObjectPromptsScope() { setObjectPrompts(m_previous); }
    ObjectPromptsScope(const ObjectPromptsScope &) = delete;
    ObjectPromptsScope &operator=(const ObjectPromptsScope &) = delete;

private:
    ObjectPrompts *m_previous;
};
