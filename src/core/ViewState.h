#pragma once

// View state that drawing objects consult (handle sizes, resize read-outs).
struct ViewState {
    float ZoomFactor = 1.0f;     // 1.0 = 100 %
    bool PointerPressed = false; // true while a pointer press is down
};

ViewState &viewState();
