#pragma once
#include "core/Ui.h"

// Installs a Ui for the lifetime of the scope and puts the previous one back, so a test or a
// command that swaps the interface cannot leave a dangling pointer behind.
class UiScope
{
public:
    explicit UiScope(Ui &ui) : m_previous(setUi(&ui)) {}
    ~UiScope() { setUi(m_previous); }
    UiScope(const UiScope &) = delete;
    UiScope &operator=(const UiScope &) = delete;

private:
    Ui *m_previous;
};
