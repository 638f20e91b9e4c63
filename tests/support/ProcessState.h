#pragma once

#include "core/Settings.h"
#include "core/Ui.h"
#include "core/ViewState.h"
#include "document/DrawingAttributes.h"
#include "document/DrawingState.h"
#include "measure/UnitUtils.h"
#include "objects/ObjectPrompts.h"

#include <gtest/gtest.h>

// Every value that is still process-wide: the settings, the unit globals, the sheet's values, the
// drawing attributes, the view state, the current Ui and the object prompts. The drawing itself
// (store, undo history, selection) belongs to a CTarnDoc and goes with it. Constructed, it
// remembers them all; destroyed, it puts them all back, so a test may change any of them and the
// next one never sees it.
class ProcessState
{
public:
    ProcessState() : m_ui(setUi(nullptr)), m_prompts(setObjectPrompts(nullptr))
    {
        setUi(m_ui);
        setObjectPrompts(m_prompts);
    }
    ~ProcessState()
    {
        setUi(m_ui);
        setObjectPrompts(m_prompts);
        settings() = m_settings;
        viewState() = m_view;
        UnitSetting = m_unit;
        ScaleSetting = m_scale;
        EditionFlag = m_edition;
        drawingState() = m_drawing;
        drawingAttributes() = m_attributes;
    }
    ProcessState(const ProcessState &) = delete;
    ProcessState &operator=(const ProcessState &) = delete;

    // The defaults of a fresh start for the drawing's values: an empty sheet, default
    // attributes and view state (zoom 1).
    static void ResetDrawingValues()
    {
        drawingState() = DrawingState{};
        drawingAttributes() = DrawingAttributes{};
        viewState() = ViewState();
    }

private:
    Ui *m_ui;
    ObjectPrompts *m_prompts;
    AppSettings m_settings = settings();
    ViewState m_view = viewState();
    int m_unit = UnitSetting;
    int m_scale = ScaleSetting;
    int m_edition = EditionFlag;
    DrawingState m_drawing = drawingState();
    DrawingAttributes m_attributes = drawingAttributes();
};

// A test fixture that leaves the process-wide values as it found them.
template <class Base = ::testing::Test> class ProcessStateFixture : public Base
{
protected:
    ProcessState processState;
};
