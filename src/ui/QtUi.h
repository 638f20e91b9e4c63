#pragma once
#include "core/Ui.h"

// The interface for the running editor: modal message boxes over the active window.
class QtUi : public Ui
{
public:
    using Ui::message;
    UiAnswer message(const QString &text, UiIcon icon = UiIcon::None, UiButtons buttons = UiButtons::Ok,
                     const QString &caption = {}) override;
    void beep() override;
};
