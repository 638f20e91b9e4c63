/*
 * Implements the palette editor: a canvas drawn to a 480 by 309 reference layout and scaled to its
 * widget, seven numeric edits, a spin choosing the first strip colour shown, and four action
 * buttons, all working on one styling::ColorEditing model. Mouse picks on the canvas, finished
 * edits and the buttons each change the model and then call Refresh, which writes the model's
 * numbers back into the edits and repaints. The view is thus rebuilt from the model rather than
 * kept in step piece by piece.
 */
#include "ui/dialogs/ColorEditor.h"

#include "platform/Graphics.h"
#include "platform/Image.h"
#include "platform/Pen.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace
{
using platform::ARGB;

// Canvas areas are given in reference pixels; painting multiplies and picking divides by the
// widget's scale in each axis.
constexpr int ReferenceWidth = 480;
constexpr int ReferenceHeight = 309;
const QRect FieldArea(13, 13, 240, 256);
const QRect LumArea(264, 13, 20, 256);
const QRect SwatchArea(391, 80, 73, 73);
const QRect StripArea(12, 278, 416, 16);

// The luminance bar for a colour: white at the top through the colour to black at the bottom.
QImage luminanceBar(ARGB color)
{
    QImage bar(1, 256, QImage::Format_ARGB32);
    const int rgb[3] = {qRed(color), qGreen(color), qBlue(color)};
    for (int y = 0; y < 256; ++y) {
        int c[3];
        for (int i = 0; i < 3; ++i)
            c[i] = y < 128 ? 255 + (rgb[i] - 255) * y / 128 : rgb[i] * (255 - y) / 127;
        bar.setPixel(0, y, platform::MakeARGB(255, uint8_t(c[0]), uint8_t(c[1]), uint8_t(c[2])));
    }
    return bar;
}

class EditorCanvas : public QWidget
{
public:
    EditorCanvas(CColorEditor &editor, QWidget *parent) : QWidget(parent), m_editor(editor)
    {
        setFixedSize(ReferenceWidth, ReferenceHeight);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const styling::ColorEditing &e = m_editor.editing();
        platform::Graphics g(this);
        g.Clear(0xFFF0F0F0);
        const auto area = [&](const QRect &r) {
            return platform::RectF(r.x() * sx(), r.y() * sy(), r.width() * sx(), r.height() * sy());
        };
        // The hue-saturation field is the same for every colour; only the luminance bar follows
        // the new colour.
        g.DrawImage(*platform::Image::FromQImage(styling::ColorEditing::HueSaturationField()), area(FieldArea));
        g.DrawImage(*platform::Image::FromQImage(luminanceBar(e.newColor())), area(LumArea));
        const platform::RectF swatch = area(SwatchArea);
        // The swatch's left half shows the colour as it was, the right half the colour being
        // mixed.
        g.FillRectangle(platform::Brush(e.oldColor()), swatch.X, swatch.Y, swatch.Width / 2, swatch.Height);
        g.FillRectangle(platform::Brush(e.newColor()), swatch.X + swatch.Width / 2, swatch.Y, swatch.Width / 2,
                        swatch.Height);
        const platform::RectF strip = area(StripArea);
        const float cell = 16 * sx();
        // Draws up to StripCells cells from firstVisible on, stopping early at the palette's end;
        // the selected colour gets a 2-pixel black outline.
        for (int i = 0; i < styling::ColorEditing::StripCells; ++i) {
            const int index = e.firstVisible() + i;
            if (index >= int(e.colors().size()))
                break;
            const platform::RectF r(strip.X + i * cell, strip.Y, cell - 1, strip.Height - 1);
            g.FillRectangle(platform::Brush(e.colors()[size_t(index)]), r);
            if (index == e.selected())
                g.DrawRectangle(platform::Pen(0xFF000000, 2.0f), r);
        }
    }
    void mousePressEvent(QMouseEvent *event) override { pick(event->position()); }
    void mouseMoveEvent(QMouseEvent *event) override
    {
        // Dragging with the left button held keeps picking, so the colour follows the pointer.
        if (event->buttons() & Qt::LeftButton)
            pick(event->position());
    }

private:
    float sx() const { return float(width()) / ReferenceWidth; }
    float sy() const { return float(height()) / ReferenceHeight; }
    void pick(QPointF at)
    {
        styling::ColorEditing &e = m_editor.editing();
        // The position is brought back to reference pixels and tested against field, luminance bar
        // and strip in that order; a press outside all three returns without refreshing.
        const QPoint p(int(at.x() / sx()), int(at.y() / sy()));
        if (FieldArea.contains(p))
            e.PickField(p.x() - FieldArea.x(), p.y() - FieldArea.y());
        else if (LumArea.contains(p))
            e.PickColor(luminanceBar(e.newColor()).pixel(0, p.y() - LumArea.y()));
        else if (StripArea.contains(p))
            e.SelectStripCell(int((at.x() - StripArea.x() * sx()) / (16 * sx())));
        else
            return;
        m_editor.Refresh();
    }

    CColorEditor &m_editor;
};
} // namespace

CColorEditor::CColorEditor(const std::vector<ARGB> &colors, int selected, QWidget *parent)
    : QDialog(parent), m_editing(colors, selected), m_canvas(new EditorCanvas(*this, this)), m_first(new QSpinBox(this))
{
    setWindowTitle(QStringLiteral("Color Palette Editor"));
    setObjectName(QStringLiteral("174"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_canvas);

    auto *grid = new QGridLayout;
    layout->addLayout(grid);
    // Each edit pairs a model setter, called when typing finishes, with the model member that
    // Refresh shows in it.
    const struct {
        const char *label;
        const char *control;
        void (styling::ColorEditing::*set)(int);
        int styling::ColorEditing::*shown;
    } edits[] = {
        {"Hue:", "1054", &styling::ColorEditing::SetHue, &styling::ColorEditing::hue},
        {"Sat:", "1055", &styling::ColorEditing::SetSat, &styling::ColorEditing::sat},
        {"Lum:", "1052", &styling::ColorEditing::SetLum, &styling::ColorEditing::lum},
        {"Red:", "1056", &styling::ColorEditing::SetRed, &styling::ColorEditing::red},
        {"Green:", "1057", &styling::ColorEditing::SetGreen, &styling::ColorEditing::green},
        {"Blue:", "1053", &styling::ColorEditing::SetBlue, &styling::ColorEditing::blue},
        {"Alpha:", "5522", &styling::ColorEditing::SetAlpha, &styling::ColorEditing::alpha},
    };
    int column = 0;
    for (const auto &e : edits) {
        grid->addWidget(new QLabel(QString::fromLatin1(e.label), this), 0, column);
        QLineEdit *edit = addEdit(e.control, e.set);
        m_shown[edit] = e.shown;
        grid->addWidget(edit, 1, column);
        ++column;
    }
    m_first->setObjectName(QStringLiteral("1091"));
    // The spin covers every palette index; std::max keeps the range at 0 to 0 for an empty
    // palette.
    m_first->setRange(0, std::max(0, int(colors.size()) - 1));
    // Calls update, not Refresh, so the edits are not rewritten when the strip scrolls.
    connect(m_first, &QSpinBox::valueChanged, this, [this](int value) {
        m_editing.setFirstVisible(value);
        m_canvas->update();
    });
    grid->addWidget(m_first, 1, 7);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    const struct {
        const char *text;
        const char *control;
        void (styling::ColorEditing::*act)();
    } actions[] = {
        {"Save", "1048", &styling::ColorEditing::Save},
        {"Add New", "1049", &styling::ColorEditing::AddNew},
        {"Load", "1050", &styling::ColorEditing::Load},
        {"Delete", "1051", &styling::ColorEditing::Delete},
    };
    for (const auto &a : actions) {
        QPushButton *button = buttons->addButton(QString::fromLatin1(a.text), QDialogButtonBox::ActionRole);
        button->setObjectName(QString::fromLatin1(a.control));
        // Not auto-default, so focusing one of these buttons does not take the default role from
        // OK.
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, [this, act = a.act] {
            (m_editing.*act)();
            // An action may add or delete colours, so the spin's maximum is recomputed and its
            // value set from the model before refreshing.
            m_first->setMaximum(std::max(0, int(m_editing.colors().size()) - 1));
            m_first->setValue(m_editing.firstVisible());
            Refresh();
        });
    }
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    // Fills the edits before the dialog first shows.
    Refresh();
}

QLineEdit *CColorEditor::addEdit(const char *control, void (styling::ColorEditing::*set)(int))
{
    auto *edit = new QLineEdit(this);
    edit->setObjectName(QString::fromLatin1(control));
    edit->setMaximumWidth(60);
    connect(edit, &QLineEdit::editingFinished, this, [this, edit, set] {
        // Refresh clears the modified flag, so leaving an untouched edit applies nothing; text
        // that is not an integer reaches the setter as 0 through toInt.
        if (!edit->isModified())
            return;
        (m_editing.*set)(edit->text().trimmed().toInt());
        Refresh();
    });
    return edit;
}

void CColorEditor::Refresh()
{
    for (const auto &[edit, shown] : m_shown) {
        edit->setText(QString::number(m_editing.*shown));
        // Cleared so that only the user's own typing marks the edit as changed.
        edit->setModified(false);
    }
    m_canvas->update();
}
