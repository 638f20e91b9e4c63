/*
 * Builds the preferences form from the current AppSettings and writes the values back on OK. Four
 * groups are built separately and placed in a two-by-two grid. Each numeric field is a line edit
 * with a spin box beside it that shows only its arrows. Plain numbers are wired by hand, from the
 * arrows to the text; lengths go through CLengthField. accept first checks the numeric fields in
 * order and stops at the first bad one, writing nothing. Only when all pass does it copy every
 * control into the settings, report a palette size change and close.
 */
#include "ui/dialogs/PreferencesDialog.h"
#include "ui/dialogs/DialogControls.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include "core/NumberText.h"
#include "core/Settings.h"
#include "core/Ui.h"
#include "measure/DialogNumber.h"
#include "ui/widgets/LengthField.h"

namespace
{
// Allowed drag handle sizes in screen pixels, used both for the arrows and for accept's check.
constexpr int kHandleMin = 2;
constexpr int kHandleMax = 32;
// Allowed snap distances in drawing pixels. Zero is allowed, and the check in accept compares the
// number as a double.
constexpr int kSnapMin = 0;
constexpr int kSnapMax = 16;

// A label whose mnemonic moves the focus to the field beside it.
QLabel *labelFor(const QString &text, QWidget *buddy)
{
    auto *label = new QLabel(text);
    label->setBuddy(buddy);
    return label;
}

// An edit with its spin arrows right against it and, for a plain number, the unit after them.
QHBoxLayout *withArrows(QLineEdit *edit, QSpinBox *arrows, const QString &unit = {})
{
    auto *row = new QHBoxLayout;
    row->setSpacing(0);
    row->addWidget(edit, 1);
    row->addWidget(arrows);
    if (!unit.isEmpty()) {
        row->addSpacing(6);
        row->addWidget(new QLabel(unit));
    }
    return row;
}

// A plain number as the dialog shows it: no trailing zeros, "." as the separator.
QString plainNumber(float value)
{
    // "%g" drops trailing zeros, so 8.0 shows as "8" and 4.5 as "4.5".
    return NumberText::format("%g", static_cast<double>(value));
}

// The checked button's index in its pair, or the old value when neither is checked, so that a
// value the dialog cannot show survives OK.
int pairValue(const QButtonGroup *group, int old)
{
    // checkedId() is −1 when no button in the group is checked.
    const int id = group->checkedId();
    return id >= 0 ? id : old;
}

int comboValue(const QComboBox *combo, int old)
{
    // currentIndex() is −1 when combo() could not select the stored value, and the stored value is
    // then kept.
    const int index = combo->currentIndex();
    return index >= 0 ? index : old;
}
} // namespace

CPreferencesDialog::CPreferencesDialog(QWidget *parent)
    : QDialog(parent), m_handleSize(edit("1058")), m_handleSpin(spin("25491")), m_paletteZoom(settings().PaletteZoom)
{
    setWindowTitle(QStringLiteral("Preferences"));

    auto *buttons = MakeOkCancelButtons(this);

    auto *columns = new QGridLayout;
    columns->addWidget(createGeneralGroup(), 0, 0);
    columns->addWidget(createWallGroup(), 1, 0);
    columns->addWidget(createDimensionGroup(), 0, 1);
    columns->addWidget(createPaletteAndMethodGroup(), 1, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addWidget(buttons);
}

// Each field is parented to the dialog and named with its numeric id so it can be found by name.
QLineEdit *CPreferencesDialog::edit(const char *id)
{
    auto *field = new QLineEdit(this);
    field->setObjectName(QLatin1String(id));
    field->setMinimumWidth(90);
    return field;
}

QSpinBox *CPreferencesDialog::spin(const char *id)
{
    // Only the arrows of the spin are meant to be used; its field is the edit beside it.
    auto *arrows = new QSpinBox(this);
    arrows->setObjectName(QLatin1String(id));
    arrows->setFixedWidth(20);
    // With no focus, Tab moves between the edits and skips the arrow boxes.
    arrows->setFocusPolicy(Qt::NoFocus);
    // Hides the spin box's own text so that only the arrows show. The edit beside it holds the
    // value.
    if (auto *ownText = arrows->findChild<QLineEdit *>())
        ownText->hide();
    return arrows;
}

QCheckBox *CPreferencesDialog::check(const char *id, const QString &text, bool checked)
{
    auto *box = new QCheckBox(text, this);
    box->setObjectName(QLatin1String(id));
    box->setChecked(checked);
    return box;
}

QComboBox *CPreferencesDialog::combo(const char *id, const QStringList &items, int index)
{
    auto *box = new QComboBox(this);
    box->setObjectName(QLatin1String(id));
    box->addItems(items);
    // An index outside the item list leaves the box with no selection instead of failing, and
    // comboValue turns that back into the stored value on OK.
    box->setCurrentIndex(index >= 0 && index < box->count() ? index : -1);
    return box;
}

QButtonGroup *CPreferencesDialog::radioPair(const char *firstId, const QString &first, const char *secondId,
                                            const QString &second, int checkedId)
{
    auto *group = new QButtonGroup(this);
    auto *a = new QRadioButton(first, this);
    a->setObjectName(QLatin1String(firstId));
    auto *b = new QRadioButton(second, this);
    b->setObjectName(QLatin1String(secondId));
    group->addButton(a, 0);
    group->addButton(b, 1);
    // Only ids 0 and 1 exist. Any other value leaves both buttons unchecked, and pairValue then
    // keeps the stored value.
    if (checkedId == 0 || checkedId == 1)
        group->button(checkedId)->setChecked(true);
    return group;
}

QWidget *CPreferencesDialog::createGeneralGroup()
{
    const AppSettings &s = settings();
    auto *box = new QGroupBox(QStringLiteral("General"), this);
    auto *grid = new QGridLayout(box);

    m_handleSpin->setRange(kHandleMin, kHandleMax);
    // The value is set before the connect, so the text is filled in explicitly on the next line.
    m_handleSpin->setValue(s.HandleSize);
    m_handleSize->setText(QString::number(s.HandleSize));
    // The link runs one way: arrow clicks rewrite the text, but typing does not move the arrows.
    // accept reads only the text.
    connect(m_handleSpin, &QSpinBox::valueChanged, this,
            [this](int position) { m_handleSize->setText(QString::number(position)); });
    grid->addWidget(labelFor(QStringLiteral("Drag &Handle Size:"), m_handleSize), 0, 0);
    // Handles keep their size on the screen at every zoom.
    grid->addLayout(withArrows(m_handleSize, m_handleSpin, QStringLiteral("screen pixels")), 0, 1);

    QLineEdit *lineEdit = edit("1064");
    QSpinBox *lineEditSpin = spin("1084");
    // Hollow lengths go from 1 to 64. They are read when the field is left rather than on each
    // keystroke.
    m_hollowLine =
        new CLengthField(lineEdit, lineEditSpin, 1, 64, CLengthField::Typing::ReadOnLeave, s.HollowLineThickness, this);
    grid->addWidget(labelFor(QStringLiteral("Hollow &Line Thickness:"), lineEdit), 1, 0);
    grid->addLayout(withArrows(lineEdit, lineEditSpin), 1, 1);

    QLineEdit *wallEdit = edit("1065");
    QSpinBox *wallEditSpin = spin("25492");
    m_hollowWall =
        new CLengthField(wallEdit, wallEditSpin, 1, 64, CLengthField::Typing::ReadOnLeave, s.HollowWallThickness, this);
    grid->addWidget(labelFor(QStringLiteral("Hollow &Wall Thickness:"), wallEdit), 2, 0);
    grid->addLayout(withArrows(wallEdit, wallEditSpin), 2, 1);

    m_showDimensions = check("1087", QStringLiteral("Show &dimension when drawing"), s.ShowDimensions);
    m_flickerFree = check("1003", QStringLiteral("&Flicker Free Drawing"), s.FlickerFree);
    grid->addWidget(m_showDimensions, 3, 0, 1, 2);
    grid->addWidget(m_flickerFree, 4, 0, 1, 2);
    // The column beside is taller; the rows stay together at the top.
    grid->setRowStretch(5, 1);
    return box;
}

QWidget *CPreferencesDialog::createWallGroup()
{
    const AppSettings &s = settings();
    auto *box = new QGroupBox(QStringLiteral("Wall tool options"), this);
    auto *grid = new QGridLayout(box);

    m_snapWallEnds = check("1004", QStringLiteral("Sna&p Wall ends"), s.SnapWallEnds);
    m_snapDistance = edit("1090");
    m_snapSpin = spin("1086");
    m_snapSpin->setRange(kSnapMin, kSnapMax);
    // The arrows start from NumberText::truncate of the stored distance, while the field shows the
    // stored value in full. An arrow click replaces a fractional value with an integer.
    m_snapSpin->setValue(NumberText::truncate(s.SnapWallDistance));
    m_snapDistance->setText(plainNumber(s.SnapWallDistance));
    connect(m_snapSpin, &QSpinBox::valueChanged, this,
            [this](int position) { m_snapDistance->setText(QString::number(position)); });
    grid->addWidget(m_snapWallEnds, 0, 0);
    auto *snap = new QHBoxLayout;
    snap->addWidget(labelFor(QStringLiteral("Di&st:"), m_snapDistance));
    // The snap distance is a plain number of drawing pixels, whatever the unit system.
    snap->addLayout(withArrows(m_snapDistance, m_snapSpin, QStringLiteral("pixels")), 1);
    grid->addLayout(snap, 0, 1);

    m_wallCap = combo(
        "1092", {QStringLiteral("Flat"), QStringLiteral("Square"), QStringLiteral("Round"), QStringLiteral("Triangle")},
        s.WallLineCap);
    grid->addWidget(labelFor(QStringLiteral("Wall Ends:"), m_wallCap), 1, 0);
    grid->addWidget(m_wallCap, 1, 1);

    m_putDimensionLine = check("1005", QStringLiteral("Put dimension line"), s.PutDimensionLine);
    grid->addWidget(m_putDimensionLine, 2, 0, 1, 2);

    m_wallSide = radioPair("1088", QStringLiteral("&Above/Left"), "1089", QStringLiteral("&Below/Right"),
                           s.WallAboveRight_BelowLeft ? 1 : 0);
    grid->addWidget(m_wallSide->button(0), 3, 0);
    grid->addWidget(m_wallSide->button(1), 3, 1);

    QLineEdit *distance = edit("1010");
    QSpinBox *distanceSpin = spin("1085");
    // The wall distance, from 1 to 512, is read as typed, so accept can ask valid() without
    // reading the value first.
    m_wallDistance =
        new CLengthField(distance, distanceSpin, 1, 512, CLengthField::Typing::ReadAsTyped, s.WallDistance, this);
    grid->addWidget(labelFor(QStringLiteral("D&istance:"), distance), 4, 0);
    grid->addLayout(withArrows(distance, distanceSpin), 4, 1);

    // Not among the numbered controls: the door tool leaves only the gap unless asked.
    m_drawDoor = check("DrawDoorInOpenings", QStringLiteral("Draw a door in new openings"), s.DrawDoorInOpenings);
    grid->addWidget(m_drawDoor, 5, 0, 1, 2);
    return box;
}

QWidget *CPreferencesDialog::createDimensionGroup()
{
    const AppSettings &s = settings();
    auto *column = new QWidget(this);
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);

    auto *automatic = new QGroupBox(QStringLiteral("Auto Dimension Lines"), column);
    auto *automaticLayout = new QHBoxLayout(automatic);
    m_autoDimension = radioPair("1094", QStringLiteral("Yes"), "1095", QStringLiteral("No"), s.AutoDimensionLine);
    automaticLayout->addWidget(m_autoDimension->button(0));
    automaticLayout->addWidget(m_autoDimension->button(1));
    layout->addWidget(automatic);

    auto *arrows = new QGroupBox(QStringLiteral("Dimension Arrow Heads"), column);
    auto *arrowsLayout = new QHBoxLayout(arrows);
    m_arrowHeads = radioPair("1021", QStringLiteral("Solid"), "1022", QStringLiteral("Outline"), s.OutlineArrowHeads);
    arrowsLayout->addWidget(m_arrowHeads->button(0));
    arrowsLayout->addWidget(m_arrowHeads->button(1));
    layout->addWidget(arrows);

    auto *options = new QGroupBox(QStringLiteral("Auto Dimension Line Options"), column);
    auto *grid = new QGridLayout(options);
    QLineEdit *gap = edit("1011");
    QSpinBox *gapSpin = spin("1096");
    // The gap is stored as an integer, widened to a float for the field and truncated back in
    // accept.
    m_dimensionGap = new CLengthField(gap, gapSpin, 1, 40, CLengthField::Typing::Ignored,
                                      static_cast<float>(s.DefaultDimensionGap), this);
    grid->addWidget(labelFor(QStringLiteral("Dis&tance:"), gap), 0, 0);
    grid->addLayout(withArrows(gap, gapSpin), 0, 1);
    m_linePosition = combo("1097", {QStringLiteral("Above/Left"), QStringLiteral("Below/Right")}, s.DimensionPos);
    grid->addWidget(labelFor(QStringLiteral("Lines"), m_linePosition), 1, 0);
    grid->addWidget(m_linePosition, 1, 1);
    m_rectanglePosition = combo("1098", {QStringLiteral("In"), QStringLiteral("Out")}, s.DimensionPosRect);
    grid->addWidget(labelFor(QStringLiteral("Rectangles"), m_rectanglePosition), 2, 0);
    grid->addWidget(m_rectanglePosition, 2, 1);
    // These two settings are stored as integers, so any non-zero value shows as checked and is
    // written back as 1.
    m_groupWithObject = check("1006", QStringLiteral("Group with object"), s.GroupWithObjects != 0);
    m_fixedWidth = check("1007", QStringLiteral("Fixed width"), s.FixedLineWidth != 0);
    grid->addWidget(m_groupWithObject, 3, 0, 1, 2);
    grid->addWidget(m_fixedWidth, 4, 0, 1, 2);
    layout->addWidget(options);
    return column;
}

QWidget *CPreferencesDialog::createPaletteAndMethodGroup()
{
    const AppSettings &s = settings();
    auto *column = new QWidget(this);
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);

    auto *palettes = new QGroupBox(QStringLiteral("Palettes"), column);
    auto *palettesLayout = new QHBoxLayout(palettes);
    // A stored zoom of 2 checks "Large". Any other value checks "Small".
    m_paletteSize =
        radioPair("1023", QStringLiteral("Small"), "1024", QStringLiteral("Large"), s.PaletteZoom == 2 ? 1 : 0);
    // Ids 0 and 1 become zoom 1 (small) and 2 (large). Only a click changes m_paletteZoom.
    connect(m_paletteSize, &QButtonGroup::idClicked, this, [this](int id) { m_paletteZoom = id + 1; });
    palettesLayout->addWidget(m_paletteSize->button(0));
    palettesLayout->addWidget(m_paletteSize->button(1));
    layout->addWidget(palettes);

    auto *method = new QGroupBox(QStringLiteral("Drawing Method"), column);
    auto *methodLayout = new QHBoxLayout(method);
    m_drawingMethod =
        radioPair("1091", QStringLiteral("Drag mouse"), "1093", QStringLiteral("Click mouse twice"), s.DrawingMethod);
    methodLayout->addWidget(m_drawingMethod->button(0));
    methodLayout->addWidget(m_drawingMethod->button(1));
    layout->addWidget(method);
    layout->addStretch();
    return column;
}

// Warns, then focuses the field and selects its text so the user can retype at once. The false it
// returns is not used by accept.
bool CPreferencesDialog::refuse(QLineEdit *field, const QString &message)
{
    ui().message(message, UiIcon::Warning);
    field->setFocus();
    field->selectAll();
    return false;
}

void CPreferencesDialog::accept()
{
    // The checks run from top to bottom of the form. The first bad field gets the message and the
    // focus, and no setting is changed.
    int handleSize = 0;
    if (!DialogNumber::parseInt(m_handleSize->text(), handleSize) || handleSize < kHandleMin ||
        handleSize > kHandleMax) {
        refuse(m_handleSize,
               QStringLiteral("Please enter an integer between %1 and %2.").arg(kHandleMin).arg(kHandleMax));
        return;
    }
    for (CLengthField *field : {m_hollowLine, m_hollowWall}) {
        // The result is dropped. Each hollow field's value() is called before its valid() is
        // asked.
        field->value();
        if (!field->valid()) {
            refuse(field->edit(), field->rangeMessage());
            return;
        }
    }
    double snapDistance = 0;
    if (!DialogNumber::parse(m_snapDistance->text(), snapDistance) || snapDistance < kSnapMin ||
        snapDistance > kSnapMax) {
        refuse(m_snapDistance, QStringLiteral("Please enter a number between %1 and %2.").arg(kSnapMin).arg(kSnapMax));
        return;
    }
    if (!m_wallDistance->valid()) {
        refuse(m_wallDistance->edit(), m_wallDistance->rangeMessage());
        return;
    }

    // From here on every field has passed, and all settings are written together.
    AppSettings &s = settings();
    s.HandleSize = handleSize;
    s.HollowLineThickness = m_hollowLine->value();
    s.HollowWallThickness = m_hollowWall->value();
    s.ShowDimensions = m_showDimensions->isChecked();
    s.FlickerFree = m_flickerFree->isChecked();
    s.SnapWallEnds = m_snapWallEnds->isChecked();
    s.SnapWallDistance = static_cast<float>(snapDistance);
    s.WallLineCap = comboValue(m_wallCap, s.WallLineCap);
    s.PutDimensionLine = m_putDimensionLine->isChecked();
    s.DrawDoorInOpenings = m_drawDoor->isChecked();
    // Converts the boolean to a pair id and back, so the stored side survives when neither button
    // is checked.
    s.WallAboveRight_BelowLeft = pairValue(m_wallSide, s.WallAboveRight_BelowLeft ? 1 : 0) != 0;
    s.WallDistance = m_wallDistance->value();
    s.AutoDimensionLine = pairValue(m_autoDimension, s.AutoDimensionLine);
    s.OutlineArrowHeads = pairValue(m_arrowHeads, s.OutlineArrowHeads);
    s.DefaultDimensionGap = NumberText::truncate(m_dimensionGap->value());
    s.DimensionPos = comboValue(m_linePosition, s.DimensionPos);
    s.DimensionPosRect = comboValue(m_rectanglePosition, s.DimensionPosRect);
    s.GroupWithObjects = m_groupWithObject->isChecked() ? 1 : 0;
    s.FixedLineWidth = m_fixedWidth->isChecked() ? 1 : 0;
    s.DrawingMethod = pairValue(m_drawingMethod, s.DrawingMethod);
    // The signal carries the old and new sizes while s.PaletteZoom still holds the old one. The
    // setting is updated right after it.
    if (m_paletteZoom != s.PaletteZoom) {
        Q_EMIT paletteSizeChanged(s.PaletteZoom, m_paletteZoom);
        s.PaletteZoom = m_paletteZoom;
    }
    QDialog::accept();
    // Sent after the dialog closes, when every setting already holds its new value.
    Q_EMIT settingsApplied();
}
