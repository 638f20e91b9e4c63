#pragma once
#include <QString>

#include <memory>

#include "platform/Brush.h"

// What "Object Properties" shows and hands back for one object. The object's ShowProperties
// fills the fields, asks ObjectPrompts::EditProperties and, when the user pressed OK, reads them
// back: the size texts are then plain numbers in the unit (inches in the two feet systems) and
// dimensionsChanged says whether sizes and rotation are to be applied.
struct ObjectPropertiesForm {
    QString typeText;
    QString name;
    QString rotationText;
    QString areaText;
    QString layerText;
    QString angleText;
    QString lengthText;
    QString horizontalText;
    QString verticalText;
    bool lineMode = false;       // Angle and Length instead of Area, Horizontal and Vertical
    bool textureAllowed = false; // offers the "Texture" button
    // The object's texture brush, when it has one; replaced by the texture the user chooses.
    std::unique_ptr<platform::Brush> texture;

    // Results, valid after OK.
    bool dimensionsChanged = false;       // "Change Dimensions" was pressed or a texture was chosen
    bool changeDimensionsPressed = false; // the sizes and the rotation were open for editing
    bool textureChosen = false;
    bool maintainRatio = false;
    bool scaleByPercent = false;
    // Whether each size text differs from the one the dialog wrote when the sizes were opened
    // for editing (or switched between percentages and sizes). A size left as it was keeps the
    // object's exact measure rather than its rounded text.
    bool horizontalEdited = false;
    bool verticalEdited = false;
    bool lengthEdited = false;

    // The shown sizes read back as numbers when the dialog opens (feet in the two feet systems,
    // inches in Fractional Inches), their copies for percentage scaling, and horizontal / vertical.
    double parsedHorizontal = 0;
    double parsedVertical = 0;
    double parsedLength = 0;
    double initialHorizontal = 0;
    double initialVertical = 0;
    double initialLength = 0;
    double ratio = 1;
};
