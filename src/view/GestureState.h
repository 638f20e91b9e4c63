#pragma once

#include "platform/Geometry.h"

#include <QPoint>

#include <memory>
#include <vector>

class CDrawObject;

// The interaction state of one view: where the current gesture started, what it has done so far
// and what is waiting to be placed. The view owns it; the tools read and change it through their
// context. Nothing here is saved with the drawing.
struct GestureState {
    enum class Input { None, TouchOrPen, Mouse };

    // A press of the current gesture was taken and its release is outstanding. Under the
    // click-twice method it stays set between the two clicks.
    bool ButtonDown = false;
    // The press hit an existing object or handle rather than starting a new one.
    bool GrabbedExisting = false;
    // The rubber-band point of a creation moved at least once.
    bool TrackMoved = false;
    // The drawing changed during the current gesture.
    bool GestureChanged = false;
    // A polygon or closed curve is collecting vertices.
    bool MultiPointInProgress = false;
    // A continuous wall run is in progress: each press adds a corner until the right click, and
    // Creating is the run's current segment.
    bool WallRunActive = false;
    // The stamp holds objects to place.
    bool StampArmed = false;
    // The press of the gesture, in drawing units (grid-snapped when snapping is on): the reference
    // of the Shift constraints and of moves.
    platform::PointF AnchorPoint;
    // The window point of the last press; the drag threshold is measured from it.
    QPoint PressDevicePoint;
    // The current press is the second click of the click-twice method.
    bool SecondClick = false;
    Input InputMode = Input::None;
    // Show only selected objects has hidden the others.
    bool ShowOnlySelectedActive = false;

    // The object being created: in no list until it is finished. The selection's ActiveObject
    // points at it meanwhile.
    std::unique_ptr<CDrawObject> Creating;
    // An object dragged in from a library that follows the mouse until it is released.
    std::unique_ptr<CDrawObject> PlacingObject;
    // The finished segments of the continuous wall run (each a wall, or the group of a wall and its
    // dimension line); the right click groups them. They belong to the drawing.
    std::vector<CDrawObject *> WallRunList;
    // The objects copied or cut, placed again by Paste and by the stamp.
    std::vector<std::unique_ptr<CDrawObject>> PasteBuffer;
};
