/*
 * Edits a text's font choice: face, size shown in points, four style boxes, vertical writing and
 * an opaque colour. A sample label follows every change. m_faceChosen and m_sizeChosen record
 * whether the user touched the face or size, so choice() returns the starting family and size
 * unchanged when they were left alone. Each change calls ShowColor, which rebuilds the sample from
 * choice(). Ask runs a dialog and copies choice() back only on OK.
 */
#include "ui/dialogs/TextFontDialog.h"

#include "ui/dialogs/DialogControls.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace
{
// ORed into every colour to force the alpha byte to FF: 0x80FF0000 becomes 0xFFFF0000.
constexpr platform::ARGB Opaque = 0xFF000000;
// Text sizes are shown in points, as every font chooser does; fonts keep pixels at 96 per inch.
constexpr double PixelsPerPoint = 96.0 / 72.0;

QCheckBox *check(const QString &text, const char *name, bool on, QWidget *parent)
{
    auto *box = new QCheckBox(text, parent);
    box->setObjectName(QLatin1String(name));
    box->setChecked(on);
    return box;
}
} // namespace

CTextFontDialog::CTextFontDialog(const TextCommands::FontChoice &start, QWidget *parent)
    : QDialog(parent), m_start(start), m_color(start.color | Opaque)
{
    setObjectName(QStringLiteral("Font"));
    setWindowTitle(QStringLiteral("Font"));
    const platform::Font &font = start.font;
    m_face = new QFontComboBox(this);
    m_face->setObjectName(QStringLiteral("Face"));
    // Set before the signal below is connected, so this starting font does not count as the user's
    // choice.
    m_face->setCurrentFont(font.ToQFont(font.GetSizeInPixels()));
    // The face stays as the text has it (a name the system resolves to a substitute, such as
    // Arial) until the user picks another.
    connect(m_face, &QFontComboBox::currentFontChanged, this, [this] {
        m_faceChosen = true;
        ShowColor();
    });
    m_size = new QDoubleSpinBox(this);
    m_size->setObjectName(QStringLiteral("Size"));
    m_size->setDecimals(2);
    m_size->setRange(1, 1000);
    m_size->setSuffix(QStringLiteral(" pt"));
    // Pixels to points: a 16-pixel font shows as 12 pt. As with the face, this is set before the
    // size signal is connected, so m_sizeChosen stays false.
    m_size->setValue(font.GetSizeInPixels() / PixelsPerPoint);
    m_bold = check(QStringLiteral("&Bold"), "Bold", font.IsBold(), this);
    m_italic = check(QStringLiteral("&Italic"), "Italic", font.IsItalic(), this);
    m_underline = check(QStringLiteral("&Underline"), "Underline", font.IsUnderline(), this);
    m_strikeout = check(QStringLiteral("Stri&keout"), "Strikeout", font.IsStrikeout(), this);
    m_vertical = check(QStringLiteral("&Vertical writing"), "Vertical", start.vertical, this);
    m_colorButton = new QPushButton(this);
    m_colorButton->setObjectName(QStringLiteral("Color"));
    connect(m_colorButton, &QPushButton::clicked, this, [this] {
        const QColor chosen = QColorDialog::getColor(QColor::fromRgb(m_color), this, QStringLiteral("Color"));
        if (chosen.isValid())
            setColor(chosen.rgb());
    });
    m_sample = new QLabel(QStringLiteral("AaBbYyZz"), this);
    m_sample->setObjectName(QStringLiteral("Sample"));
    m_sample->setMinimumHeight(48);
    for (QCheckBox *box : {m_bold, m_italic, m_underline, m_strikeout})
        connect(box, &QCheckBox::toggled, this, [this] { ShowColor(); });
    connect(m_size, &QDoubleSpinBox::valueChanged, this, [this] {
        m_sizeChosen = true;
        ShowColor();
    });

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("&Font:"), m_face);
    form->addRow(QStringLiteral("&Size:"), m_size);
    form->addRow(QString(), m_bold);
    form->addRow(QString(), m_italic);
    form->addRow(QString(), m_underline);
    form->addRow(QString(), m_strikeout);
    form->addRow(QStringLiteral("&Color:"), m_colorButton);
    form->addRow(QString(), m_vertical);
    form->addRow(QStringLiteral("Sample:"), m_sample);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(MakeOkCancelButtons(this));
    // Runs only after every control exists, because ShowColor reads them all through choice().
    ShowColor();
}

void CTextFontDialog::setColor(platform::ARGB color)
{
    m_color = color | Opaque;
    ShowColor();
}

void CTextFontDialog::ShowColor()
{
    const QColor color = QColor::fromRgb(m_color);
    m_colorButton->setText(color.name());
    QPalette palette = m_sample->palette();
    palette.setColor(QPalette::WindowText, color);
    m_sample->setPalette(palette);
    const TextCommands::FontChoice now = choice();
    // The sample is drawn at no more than 40 pixels, whatever size is chosen.
    QFont sample = now.font.ToQFont(float(std::min(now.font.GetSizeInPixels(), 40.0f)));
    m_sample->setFont(sample);
}

TextCommands::FontChoice CTextFontDialog::choice() const
{
    // Builds the style as a bit set; with no box ticked it stays FontStyleRegular.
    int style = platform::FontStyleRegular;
    if (m_bold->isChecked())
        style |= platform::FontStyleBold;
    if (m_italic->isChecked())
        style |= platform::FontStyleItalic;
    if (m_underline->isChecked())
        style |= platform::FontStyleUnderline;
    if (m_strikeout->isChecked())
        style |= platform::FontStyleStrikeout;
    const QString family = m_faceChosen ? m_face->currentFont().family() : m_start.font.GetFamily();
    // A size the user left alone stays exactly as it was; a chosen one is kept in hundredths of a
    // pixel.
    const float pixels = m_sizeChosen ? float(std::round(m_size->value() * PixelsPerPoint * 100.0) / 100.0)
                                      : m_start.font.GetSize();
    // The size above, traced: 12 pt gives exactly 16 pixels, while 11 pt gives 14.666… and is kept
    // as 14.67.
    TextCommands::FontChoice result;
    // The font is always built in pixel units from the family, size and style worked out above.
    result.font = platform::Font(family, pixels, style, platform::UnitPixel);
    result.vertical = m_vertical->isChecked();
    result.color = m_color;
    return result;
}

bool CTextFontDialog::Ask(TextCommands::FontChoice &choice, QWidget *parent)
{
    CTextFontDialog dialog(choice, parent);
    // On Cancel `choice` is left untouched.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    choice = dialog.choice();
    return true;
}
