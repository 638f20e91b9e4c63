#pragma once

// What the mouse pointer shows over the drawing. Each tool names the role it wants; the view turns
// the role into a cursor picture.
enum class CursorRole {
    Arrow,        // the pointer tool
    IBeam,        // the text tools
    Cross,        // every creating tool without a picture of its own
    Rotation,     // the rotation tool
    Freehand,     // free-hand drawing
    ZoomIn,       // the magnifier
    ZoomOut,      // the magnifier while Ctrl is held
    StampArmed,   // the stamp holding objects to place
    StampUnarmed, // the stamp with nothing copied
    Eyedropper,   // the eyedropper
    Door,         // the door tool
};
