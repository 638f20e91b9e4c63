/*
 * Edits a palette of patterns on one custom-painted canvas with the dialog's buttons around it.
 * The canvas lays out a cell grid, a tiled sample, the drawing-colour swatch and a strip of
 * palette entries in fixed reference coordinates scaled to the widget's size. Clicks are mapped
 * back to reference pixels and turned into PatternEditing calls. Each of those calls ends in
 * CPatternEditor::Refresh, which brings the "first shown" spin box back in line with the editing
 * state and repaints the canvas. The dialog owns the PatternEditing copy, and the canvas reaches
 * it only through editing().
 */
#include "ui/dialogs/PatternEditor.h"

#include "platform/Graphics.h"
#include "platform/Pen.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace
{
using platform::ARGB;
using styling::PatternEditing;

// Every area below is given in these reference pixels; sx() and sy() scale them to the canvas's
// real width and height.
constexpr int ReferenceWidth = 480;
constexpr int ReferenceHeight = 309;
// One grid cell is 32 reference pixels square. With a PatternSide of 8, GridSide is 256, so the
// grid at (13, 13) ends at 269, just above the strip at 278.
constexpr int CellSide = 32;
constexpr int GridSide = CellSide * styling::PatternSide;
// The pattern tiled at its own size and the colour cells are painted in.
const QRect SampleArea(300, 13, 128, 128);
// The swatch of the colour that ToggleCell paints with, shown beside the sample.
const QRect DrawColorArea(300, 160, 48, 48);
} // namespace

const QRect CPatternEditor::GridArea(13, 13, GridSide, GridSide);
// Each strip cell is 16 reference pixels wide, so the strip is as long as StripCells such cells.
const QRect CPatternEditor::StripArea(12, 278, 16 * PatternEditing::StripCells, 16);

namespace
{
// Draws the editing state and turns clicks into edits. It holds a reference to the dialog, which
// owns it as a child widget, so the reference outlives every event.
class PatternCanvas : public QWidget
{
public:
    PatternCanvas(CPatternEditor &editor, QWidget *parent) : QWidget(parent), m_editor(editor)
    {
        // Fixed at the reference size, so the layout keeps the proportions the areas were laid out
        // for.
        setFixedSize(ReferenceWidth, ReferenceHeight);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const PatternEditing &e = m_editor.editing();
        platform::Graphics g(this);
        g.Clear(0xFFF0F0F0);
        // Converts a rectangle in reference pixels to canvas pixels, scaling x and width by sx()
        // and y and height by sy().
        const auto area = [&](const QRect &r) {
            return platform::RectF(r.x() * sx(), r.y() * sy(), r.width() * sx(), r.height() * sy());
        };
        const platform::RectF grid = area(CPatternEditor::GridArea);
        // Cell width and height follow from the scaled grid rather than CellSide, so the painted
        // cells fill the grid exactly at any scale.
        const float cw = grid.Width / styling::PatternSide, ch = grid.Height / styling::PatternSide;
        const platform::Pen line(0xFFA0A0A0, 1.0f);
        for (int y = 0; y < styling::PatternSide; ++y)
            for (int x = 0; x < styling::PatternSide; ++x) {
                const platform::RectF cell(grid.X + x * cw, grid.Y + y * ch, cw, ch);
                // The edited pattern's colours are stored row by row, so cell (x, y) is entry y *
                // PatternSide + x.
                g.FillRectangle(platform::Brush(e.edited()[size_t(y * styling::PatternSide + x)]), cell);
                g.DrawRectangle(line, cell);
            }
        // The pattern as it fills an object: tiled at its own size.
        g.FillRectangle(platform::Brush(*platform::Image::FromQImage(styling::PatternImage(e.edited()))),
                        area(SampleArea));
        g.DrawRectangle(line, area(SampleArea));
        g.FillRectangle(platform::Brush(e.drawColor()), area(DrawColorArea));
        g.DrawRectangle(line, area(DrawColorArea));

        // The strip shows palette entries from firstVisible() on, one per 16-pixel cell, and stops
        // early when the palette runs out.
        const platform::RectF strip = area(CPatternEditor::StripArea);
        const float cell = 16 * sx();
        for (int i = 0; i < PatternEditing::StripCells; ++i) {
            const int index = e.firstVisible() + i;
            if (index >= int(e.patterns().size()))
                break;
            // Each cell is drawn one pixel short in both directions, so neighbouring patterns stay
            // visibly apart.
            const platform::RectF r(strip.X + i * cell, strip.Y, cell - 1, strip.Height - 1);
            g.FillRectangle(styling::PatternBrush(e.patterns()[size_t(index)]), r);
            // The selected palette entry gets a red two-pixel frame, and only when it is within
            // the visible part of the strip.
            if (index == e.selected())
                g.DrawRectangle(platform::Pen(0xFFFF0000, 2.0f), r);
        }
    }
    void mousePressEvent(QMouseEvent *event) override
    {
        const QPointF at = event->position();
        // The click is converted to reference pixels, so the area tests and the cell arithmetic
        // use the same numbers as the layout. At scale 1, a click at (50, 80) lies in the grid and
        // toggles cell ((50 − 13) / 32, (80 − 13) / 32) = (1, 2).
        const QPoint p(int(at.x() / sx()), int(at.y() / sy()));
        PatternEditing &e = m_editor.editing();
        // The strip index comes from the unrounded position: at scale 1, x = 44 gives (44 − 12) /
        // 16 = 2, the third visible cell. Clicks outside both areas return before Refresh, so they
        // cost no repaint.
        if (CPatternEditor::GridArea.contains(p))
            e.ToggleCell((p.x() - CPatternEditor::GridArea.x()) / CellSide,
                         (p.y() - CPatternEditor::GridArea.y()) / CellSide);
        else if (CPatternEditor::StripArea.contains(p))
            e.SelectStripCell(int((at.x() - CPatternEditor::StripArea.x() * sx()) / (16 * sx())));
        else
            return;
        m_editor.Refresh();
    }

private:
    float sx() const { return float(width()) / ReferenceWidth; }
    float sy() const { return float(height()) / ReferenceHeight; }

    CPatternEditor &m_editor;
};
} // namespace

CPatternEditor::CPatternEditor(const std::vector<styling::Pattern> &patterns, int selected, QWidget *parent)
    : QDialog(parent), m_editing(patterns, selected), m_canvas(new PatternCanvas(*this, this)),
      m_first(new QSpinBox(this))
{
    // The numeric object names let the dialog and its controls be found by name, for example with
    // findChild.
    setWindowTitle(QStringLiteral("Pattern Editor"));
    setObjectName(QStringLiteral("173"));
    // The default asks the user with the standard colour dialog. Because chooseColor is a public
    // member, a caller may replace it before the button is pressed.
    chooseColor = [](const QColor &current, QWidget *owner) { return QColorDialog::getColor(current, owner); };
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_canvas);

    auto *row = new QHBoxLayout;
    layout->addLayout(row);
    row->addWidget(new QLabel(QStringLiteral("First pattern shown:"), this));
    m_first->setObjectName(QStringLiteral("1091"));
    // Scrolling the strip only moves the first visible entry and repaints. It does not call
    // Refresh, which would write the spin box's own value back into it.
    connect(m_first, &QSpinBox::valueChanged, this, [this](int value) {
        m_editing.setFirstVisible(value);
        m_canvas->update();
    });
    row->addWidget(m_first);
    row->addStretch();

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    const struct {
        const char *text;
        const char *control;
        // A pointer to a PatternEditing member to run on click. A null pointer marks the "Color"
        // button, which is handled separately.
        void (styling::PatternEditing::*act)();
    } actions[] = {
        {"Clear", "1041", &PatternEditing::Clear}, {"Color", "1044", nullptr},
        {"Save", "1042", &PatternEditing::Save},   {"Add New", "1043", &PatternEditing::AddNew},
        {"Load", "1039", &PatternEditing::Load},   {"Delete", "1040", &PatternEditing::Delete},
    };
    for (const auto &a : actions) {
        QPushButton *button = buttons->addButton(QString::fromLatin1(a.text), QDialogButtonBox::ActionRole);
        button->setObjectName(QString::fromLatin1(a.control));
        // Without auto-default, a focused action button does not take the Enter key, so Enter
        // still reaches the dialog's OK.
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, [this, act = a.act] {
            if (act) {
                (m_editing.*act)();
            } else {
                // An invalid colour, which means the user cancelled, leaves the drawing colour
                // unchanged. Refresh still runs afterwards.
                const QColor chosen = chooseColor(QColor::fromRgba(m_editing.drawColor()), this);
                if (chosen.isValid())
                    m_editing.SetDrawColor(chosen.rgba());
            }
            // Every action goes through Refresh because Add New and Delete can change the
            // palette's size, and with it the spin box's range.
            Refresh();
        });
    }
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    Refresh();
}

void CPatternEditor::Refresh()
{
    // Blocks valueChanged while the range and value are reset. Otherwise a shrinking range could
    // clamp the value and feed it back through setFirstVisible.
    const QSignalBlocker quiet(m_first);
    // The range stays valid for an empty palette: 5 patterns allow 0 to 4, and 0 patterns allow 0
    // to 0.
    m_first->setRange(0, std::max(0, int(m_editing.patterns().size()) - 1));
    m_first->setValue(m_editing.firstVisible());
    m_canvas->update();
}
