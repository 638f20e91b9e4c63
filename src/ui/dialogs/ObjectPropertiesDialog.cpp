/*
 * Shows one object's properties form in a modal dialog and writes the user's changes back into it.
 * prepare copies the form's texts into the controls, reads the starting sizes and ratio, and locks
 * the rotation and size edits. "Change Dimensions" rewrites the sizes as plain numbers and unlocks
 * them. While the user types, sizeEdited keeps whole numbers, percentages and the
 * horizontal-to-vertical ratio in step. accept then copies the controls back and turns the size
 * texts into final decimal values. The run hook and the texture chooser are function slots shared
 * by every dialog.
 */
#include "ui/dialogs/ObjectPropertiesDialog.h"
#include "ui/dialogs/DialogControls.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>
#include <utility>

#include "core/NumberText.h"
#include "core/StringTable.h"
#include "measure/DialogNumber.h"
#include "measure/UnitUtils.h"

namespace
{

// A function-local static, so one hook is shared by every dialog; while it is empty, run falls
// back to exec.
CObjectPropertiesDialog::RunHook &runHook()
{
    static CObjectPropertiesDialog::RunHook hook;
    return hook;
}

// Same pattern for the chooser; while it is empty, the Texture button takes no texture.
CObjectPropertiesDialog::TextureChooser &textureChooser()
{
    static CObjectPropertiesDialog::TextureChooser chooser;
    return chooser;
}

// The whole-number systems show and take sizes as integers.
bool integerUnit()
{
    return UnitSetting == UnitPixel || UnitSetting == UnitMillimeter || UnitSetting == UnitCentimeter;
}

bool feetUnit()
{
    return UnitSetting == UnitFeetInches || UnitSetting == UnitFractionalFeetInches;
}

// The integer a text starts with, as the C library's string-to-int reads it, saturating instead
// of overflowing; 0 when it starts with anything else.
int leadingInt(const QString &text)
{
    // Leading blanks are skipped and one sign is taken, so "  +7px" gives 7 and "abc" gives 0.
    qsizetype i = 0;
    while (i < text.size() && text[i].isSpace())
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    long long value = 0;
    for (; i < text.size() && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9'); ++i) {
        value = value * 10 + (text[i].unicode() - u'0');
        // Stopping once past INT_MAX + 1 keeps the long long from overflowing on long digit runs.
        // The bound is one above INT_MAX so that "-2147483648" still becomes INT_MIN after
        // negation, while "99999999999" clamps to INT_MAX.
        if (value > static_cast<long long>(INT_MAX) + 1)
            break;
    }
    if (negative)
        value = -value;
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

double leadingDouble(const QString &text)
{
    return DialogNumber::leading(text);
}

// A size as the dialog opened with it, read by unit system: feet in the two feet systems,
// inches in Fractional Inches, the leading number otherwise.
double readShownSize(const QString &text, bool integerReading)
{
    switch (UnitSetting) {
    case UnitFeetInches:
        return ParseFeetInches(text);
    case UnitFractionalInches:
        return ParseFractionalInches(text);
    case UnitFractionalFeetInches:
        return ParseFractionalFeetInches(text);
    default:
        // integerReading only matters in these systems. In pixels, a shown "12.7" counts as 12 for
        // prepare's ratio, while the starting sizes use the decimal reading.
        return integerReading && integerUnit() ? leadingInt(text) : leadingDouble(text);
    }
}

// A plain number typed after "Change Dimensions": whole numbers in the integer systems.
double readTypedSize(const QString &text)
{
    return integerUnit() ? leadingInt(text) : leadingDouble(text);
}

QString integerText(double value)
{
    return NumberText::format("%d", NumberText::truncate(value));
}

QString decimalText(double value)
{
    return NumberText::format("%.2f", value);
}

QLineEdit *makeEdit(QWidget *parent, const char *number)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(number));
    return edit;
}

QLabel *makeLabel(QWidget *parent, const QString &text, const char *number = nullptr)
{
    auto *label = new QLabel(text, parent);
    if (number)
        label->setObjectName(QString::fromLatin1(number));
    return label;
}

} // namespace

CObjectPropertiesDialog::CObjectPropertiesDialog(QWidget *parent) : QDialog(parent)
{
    buildControls();
}

CObjectPropertiesDialog::~CObjectPropertiesDialog() = default;

void CObjectPropertiesDialog::buildControls()
{
    setWindowTitle(QStringLiteral("Object Properties"));
    m_type = makeEdit(this, "1067");
    m_name = makeEdit(this, "1068");
    m_rotation = makeEdit(this, "1065");
    m_area = makeEdit(this, "1077");
    m_layer = makeEdit(this, "1078");
    m_angle = makeEdit(this, "1079");
    m_sizes[Length] = makeEdit(this, "1080");
    m_sizes[Horizontal] = makeEdit(this, "1081");
    m_sizes[Vertical] = makeEdit(this, "1082");
    // Type, area, layer and angle stay display-only throughout. Name is always editable, while
    // prepare locks rotation and the sizes until "Change Dimensions".
    for (QLineEdit *edit : {m_type, m_area, m_layer, m_angle})
        edit->setReadOnly(true);

    m_areaLabel = makeLabel(this, QStringLiteral("Area:"), "1138");
    m_horizontalLabel = makeLabel(this, QStringLiteral("Horizontal"), "1139");
    m_verticalLabel = makeLabel(this, QStringLiteral("Vertical"), "1140");
    m_angleLabel = makeLabel(this, QStringLiteral("Angle:"), "1141");
    m_lengthLabel = makeLabel(this, QStringLiteral("Length:"), "1142");

    m_ratioCheck = new QCheckBox(LoadString(IDS_MAINTAIN_RATIO), this);
    m_ratioCheck->setObjectName(QStringLiteral("1013"));
    m_percentCheck = new QCheckBox(QStringLiteral("Scale by %"), this);
    m_percentCheck->setObjectName(QStringLiteral("1022"));
    m_changeButton = new QPushButton(QStringLiteral("Change Dimensions"), this);
    m_changeButton->setObjectName(QStringLiteral("5476"));
    m_textureButton = new QPushButton(QStringLiteral("Texture"), this);
    m_textureButton->setObjectName(QStringLiteral("1014"));

    auto *note = makeLabel(this, QStringLiteral("\"Horizontal\" and \"Vertical\" refer to the horizontal and vertical "
                                                "sizes of the object as viewed on the screen.To resize rotated "
                                                "objects first rotate them back to 0 degrees."));
    note->setWordWrap(true);

    // Every row is built here; showModeControls then hides either the area, horizontal and
    // vertical rows or the angle and length rows.
    auto *grid = new QGridLayout;
    int row = 0;
    grid->addWidget(makeLabel(this, QStringLiteral("Type:")), row, 0);
    grid->addWidget(m_type, row++, 1);
    grid->addWidget(makeLabel(this, QStringLiteral("Name:")), row, 0);
    grid->addWidget(m_name, row++, 1);
    grid->addWidget(makeLabel(this, QStringLiteral("Rotation Angle:")), row, 0);
    grid->addWidget(m_rotation, row++, 1);
    grid->addWidget(makeLabel(this, QStringLiteral("Layer:")), row, 0);
    grid->addWidget(m_layer, row++, 1);
    grid->addWidget(m_areaLabel, row, 0);
    grid->addWidget(m_area, row++, 1);
    grid->addWidget(m_angleLabel, row, 0);
    grid->addWidget(m_angle, row++, 1);
    grid->addWidget(m_horizontalLabel, row, 0);
    grid->addWidget(m_sizes[Horizontal], row++, 1);
    grid->addWidget(m_verticalLabel, row, 0);
    grid->addWidget(m_sizes[Vertical], row++, 1);
    grid->addWidget(m_lengthLabel, row, 0);
    grid->addWidget(m_sizes[Length], row++, 1);

    auto *buttons = MakeOkCancelButtons(this);

    auto *actions = new QHBoxLayout;
    actions->addWidget(m_changeButton);
    actions->addWidget(m_percentCheck);
    actions->addWidget(m_textureButton);
    actions->addStretch();

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(m_ratioCheck);
    layout->addLayout(actions);
    layout->addWidget(note);
    layout->addWidget(buttons);

    connect(m_changeButton, &QPushButton::clicked, this, &CObjectPropertiesDialog::changeDimensions);
    connect(m_textureButton, &QPushButton::clicked, this, &CObjectPropertiesDialog::chooseTexture);
    connect(m_ratioCheck, &QCheckBox::toggled, this, &CObjectPropertiesDialog::ratioToggled);
    connect(m_percentCheck, &QCheckBox::toggled, this, &CObjectPropertiesDialog::percentToggled);
    // textChanged rather than textEdited: a size the dialog writes itself is guarded by
    // m_writing, and every other change is treated as typed, however it arrives.
    for (int which : {Horizontal, Vertical, Length})
        connect(m_sizes[which], &QLineEdit::textChanged, this, [this, which] { sizeEdited(which); });
}

CObjectPropertiesDialog::RunHook CObjectPropertiesDialog::setRunHook(RunHook hook)
{
    // Returning the previous hook lets a caller put it back when done.
    return std::exchange(runHook(), std::move(hook));
}

CObjectPropertiesDialog::TextureChooser CObjectPropertiesDialog::setTextureChooser(TextureChooser chooser)
{
    return std::exchange(textureChooser(), std::move(chooser));
}

int CObjectPropertiesDialog::run()
{
    // prepare also runs before a hook, so the hook finds the controls filled as a user would see
    // them.
    prepare();
    if (runHook())
        return runHook()(*this);
    return exec();
}

void CObjectPropertiesDialog::prepare()
{
    m_type->setText(typeText);
    m_name->setText(name);
    m_rotation->setText(rotationText);
    m_area->setText(areaText);
    m_layer->setText(layerText);
    m_angle->setText(angleText);
    // Indexed by the SizeEdit values 0, 1 and 2, so this order must match the enum.
    const QString texts[3] = {horizontalText, verticalText, lengthText};
    for (int which : {Horizontal, Vertical, Length})
        setSizeText(which, texts[which]);

    // The ratio comes from the sizes as shown, whole numbers in the integer systems.
    const double h = readShownSize(horizontalText, true);
    const double v = readShownSize(verticalText, true);
    // Shown sizes of 200 by 100 give a ratio of 2. A vertical of zero, a negative vertical, or one
    // that reads as nan gives 1 instead of a division by zero.
    ratio = v > 0 ? h / v : 1.0;

    // The initial values stay fixed as the base for percent scaling in finalSizeText and for
    // restoring sizes when percent mode is switched off.
    parsedHorizontal = initialHorizontal = readShownSize(horizontalText, false);
    parsedVertical = initialVertical = readShownSize(verticalText, false);
    parsedLength = initialLength = readShownSize(lengthText, false);

    // Everything starts locked and the button enabled, so showModeControls below hides the percent
    // check until "Change Dimensions" is pressed.
    m_rotation->setReadOnly(true);
    for (QLineEdit *edit : m_sizes)
        edit->setReadOnly(true);
    m_changeButton->setEnabled(true);
    m_ratioCheck->setChecked(maintainRatio);
    m_percentCheck->setChecked(scaleByPercent);
    m_textureButton->setVisible(textureAllowed);
    showModeControls();
}

void CObjectPropertiesDialog::showModeControls()
{
    for (QWidget *w : {static_cast<QWidget *>(m_angleLabel), static_cast<QWidget *>(m_angle),
                       static_cast<QWidget *>(m_lengthLabel), static_cast<QWidget *>(m_sizes[Length])})
        w->setVisible(lineMode);
    for (QWidget *w : {static_cast<QWidget *>(m_areaLabel), static_cast<QWidget *>(m_area),
                       static_cast<QWidget *>(m_horizontalLabel), static_cast<QWidget *>(m_sizes[Horizontal]),
                       static_cast<QWidget *>(m_verticalLabel), static_cast<QWidget *>(m_sizes[Vertical])})
        w->setVisible(!lineMode);
    // The ratio check stays hidden until changeDimensions shows it, and it does so only outside
    // line mode.
    m_ratioCheck->setVisible(false);
    // Once changeDimensions has disabled the button, the percent check shows.
    m_percentCheck->setVisible(!m_changeButton->isEnabled());
}

QLineEdit *CObjectPropertiesDialog::sizeEdit(int which) const
{
    return m_sizes[which];
}

void CObjectPropertiesDialog::setSizeText(int which, const QString &text)
{
    // The earlier flag is restored rather than cleared. The rollback text is kept alongside, so a
    // refused keystroke returns to exactly this text.
    const bool writing = std::exchange(m_writing, true);
    m_sizes[which]->setText(text);
    m_lastSizeTexts[which] = text;
    m_writing = writing;
}

void CObjectPropertiesDialog::markSizesUntouched()
{
    // accept compares against this snapshot: a size counts as edited only when its text differs
    // from it.
    for (int which : {Horizontal, Vertical, Length})
        m_untouchedTexts[which] = m_sizes[which]->text();
}

QString CObjectPropertiesDialog::plainNumber(double value) const
{
    return integerUnit() ? integerText(value) : decimalText(value);
}

void CObjectPropertiesDialog::changeDimensions()
{
    // The button is disabled for the rest of the dialog. The sizes are rewritten as plain numbers:
    // whole numbers in pixels, millimetres and centimetres, two decimals otherwise.
    m_changeButton->setEnabled(false);
    m_percentCheck->setVisible(true);
    m_rotation->setReadOnly(false);
    if (lineMode) {
        setSizeText(Length, plainNumber(parsedLength));
        m_sizes[Length]->setReadOnly(false);
    } else {
        setSizeText(Horizontal, plainNumber(parsedHorizontal));
        setSizeText(Vertical, plainNumber(parsedVertical));
        m_sizes[Horizontal]->setReadOnly(false);
        m_sizes[Vertical]->setReadOnly(false);
        m_ratioCheck->setText(LoadString(IDS_MAINTAIN_RATIO));
        m_ratioCheck->setVisible(true);
    }
    markSizesUntouched();
    // dimensionsChanged makes accept normalise the size texts, and changeDimensionsPressed lets it
    // set the edited flags.
    dimensionsChanged = true;
    changeDimensionsPressed = true;
}

void CObjectPropertiesDialog::sizeEdited(int which)
{
    // Skips the dialog's own writes, which would otherwise feed the ratio follower back into
    // itself.
    if (m_writing)
        return;
    QLineEdit *edit = sizeEdit(which);
    const QString text = edit->text();
    const bool sizePair = which == Horizontal || which == Vertical;
    const int other = which == Horizontal ? Vertical : Horizontal;

    if (m_percentCheck->isChecked()) {
        // In percent mode the text is replaced by its leading integer clamped to 1..1000: "2500"
        // becomes 1000 and "abc" becomes 1. With the ratio check on, the paired size gets the same
        // percentage.
        const QString percent = integerText(std::clamp(leadingInt(text), 1, 1000));
        setSizeText(which, percent);
        if (sizePair && m_ratioCheck->isChecked())
            setSizeText(other, percent);
        return;
    }

    // In the integer systems, a text that is not exactly its own leading integer, such as "12." or
    // "1a", is undone to the last accepted text with the cursor at the end. Empty text is let
    // through so the field can be cleared.
    if (integerUnit() && !text.isEmpty() && text != integerText(leadingInt(text))) {
        setSizeText(which, m_lastSizeTexts[which]);
        edit->setCursorPosition(int(edit->text().size()));
        return;
    }
    // The accepted text becomes the rollback point for the next keystroke.
    m_lastSizeTexts[which] = text;

    // Only horizontal and vertical follow each other, and only with the ratio check on and a
    // positive ratio.
    if (!sizePair || !m_ratioCheck->isChecked() || !(ratio > 0))
        return;
    const double value = readTypedSize(text);
    // The ratio is horizontal over vertical. With ratio 2, typing 50 in Vertical writes 100 into
    // Horizontal, and typing 50 in Horizontal writes 25 into Vertical.
    const double follower = which == Vertical ? value * ratio : value / ratio;
    setSizeText(other, plainNumber(follower));
}

void CObjectPropertiesDialog::ratioToggled(bool on)
{
    maintainRatio = on;
    // Turning the ratio on derives Vertical from Horizontal, so 300 with ratio 2 gives 150. In
    // percent mode both already show percentages and are left alone.
    if (!on || m_percentCheck->isChecked() || !(ratio > 0))
        return;
    setSizeText(Vertical, plainNumber(readTypedSize(m_sizes[Horizontal]->text()) / ratio));
}

void CObjectPropertiesDialog::percentToggled(bool on)
{
    scaleByPercent = on;
    // Switching percent mode on sets all three edits to 100. The snapshot is retaken so those 100s
    // do not count as edits.
    if (on) {
        for (int which : {Horizontal, Vertical, Length})
            setSizeText(which, QStringLiteral("100"));
        markSizesUntouched();
        return;
    }
    // Back to sizes in the plain form that "Change Dimensions" writes and OK reads.
    setSizeText(Horizontal, plainNumber(initialHorizontal));
    setSizeText(Vertical, plainNumber(initialVertical));
    setSizeText(Length, plainNumber(initialLength));
    markSizesUntouched();
}

void CObjectPropertiesDialog::chooseTexture()
{
    // The chooser starts from the current texture or null. A null answer keeps the old texture,
    // and the signal fires in every case, even with no chooser installed.
    bool chosen = false;
    if (textureChooser()) {
        if (auto picked = textureChooser()(texture.get(), this)) {
            texture = std::move(picked);
            textureChosen = true;
            chosen = true;
        }
    }
    Q_EMIT textureRequested(chosen);
}

QString CObjectPropertiesDialog::finalSizeText(const QString &text, double initial) const
{
    // In percent mode the text becomes initial × percent / 100, so an initial 40 with "150" gives
    // 60. The percentage is clamped to 1..1000, as when typed.
    QString result = text;
    if (scaleByPercent)
        result = decimalText(initial * std::clamp(leadingInt(text), 1, 1000) / 100.0);
    // No object may collapse to nothing. The decimal reading decides in every system, so that a
    // percentage that leaves half a millimetre is not taken for zero.
    if (leadingDouble(result) == 0)
        result = decimalText(0.04f);
    // In the feet systems the value is multiplied by 12, so 2.5 becomes 30.
    if (feetUnit())
        result = decimalText(leadingDouble(result) * 12);
    return result;
}

void CObjectPropertiesDialog::accept()
{
    name = m_name->text();
    rotationText = m_rotation->text();
    horizontalText = m_sizes[Horizontal]->text();
    verticalText = m_sizes[Vertical]->text();
    lengthText = m_sizes[Length]->text();
    maintainRatio = m_ratioCheck->isChecked();
    scaleByPercent = m_percentCheck->isChecked();
    // A size counts as edited only after "Change Dimensions", and only when its text differs from
    // the latest snapshot. So sizes restored by switching percent mode off are not counted.
    horizontalEdited = changeDimensionsPressed && horizontalText != m_untouchedTexts[Horizontal];
    verticalEdited = changeDimensionsPressed && verticalText != m_untouchedTexts[Vertical];
    lengthEdited = changeDimensionsPressed && lengthText != m_untouchedTexts[Length];

    // A texture chosen without "Change Dimensions" still forces normalisation: the formatted texts
    // are replaced by two-decimal parsed sizes, which then pass through finalSizeText like edited
    // ones.
    if (textureChosen && !dimensionsChanged) {
        horizontalText = decimalText(parsedHorizontal);
        verticalText = decimalText(parsedVertical);
        dimensionsChanged = true;
    }
    // Until "Change Dimensions" the texts are the formatted ones, which no object applies.
    if (dimensionsChanged) {
        // Only the sizes of the current mode are normalised; the hidden ones keep the texts read
        // from their controls.
        if (lineMode) {
            lengthText = finalSizeText(lengthText, initialLength);
        } else {
            horizontalText = finalSizeText(horizontalText, initialHorizontal);
            verticalText = finalSizeText(verticalText, initialVertical);
        }
    }
    QDialog::accept();
}
