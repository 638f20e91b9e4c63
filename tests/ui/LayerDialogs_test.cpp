/*
 * Exercises the layer name dialog, the drag-and-drop list box, the layer display order dialog and
 * a layer command that goes through the name dialog. Widgets are driven with synthetic keys and
 * mouse events from the input helpers, and rows are pressed and released at their centres in
 * viewport coordinates. A modal dialog is answered by a zero-delay single-shot timer: it fires
 * only once the modal loop runs, finds the dialog as the active modal widget, fills it and clicks
 * a button by its control number. Reordering is checked twice, in the list box through its
 * ItemMoved signal and in CLayers after OK.
 */
#include "document/LayerCommands.h"
#include "document/Layers.h"
#include "ui/dialogs/LayerCommandDialogs.h"
#include "ui/dialogs/LayerNameDialog.h"
#include "ui/dialogs/LayoutDisplayOrderDialog.h"
#include "ui/widgets/DragAndDropListBox.h"

#include "document/Selection.h"
#include "document/TestObject.h"
#include "support/WidgetInput.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

#include <gtest/gtest.h>

namespace
{

// Item texts from top to bottom; the drag tests join them into one string such as "BACD" to
// compare orders.
QStringList rows(const QListWidget &box)
{
    QStringList texts;
    for (int row = 0; row < box.count(); ++row)
        texts << box.item(row)->text();
    return texts;
}

// The rectangle is in viewport coordinates, which is why presses and moves are sent to the
// viewport and not to the box itself.
QPoint centreOf(const QListWidget &box, int row)
{
    return box.visualItemRect(box.item(row)).center();
}

// Controls are found by object name, which holds the control number as text. A miss only records a
// failure and still returns null, so callers that dereference the result assert first.
template <typename T> T *child(QWidget &parent, const char *name)
{
    T *found = parent.findChild<T *>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

TEST(LayerNameDialog, ShowsTextsAndLimitsTheName)
{
    QString name = QStringLiteral("Layer 3");
    CLayerNameDialog dialog(name);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Enter Layer Name"));
    EXPECT_NE(dialog.findChild<QLabel *>(), nullptr);
    EXPECT_EQ(dialog.findChild<QLabel *>()->text(), QStringLiteral("Layer Name:"));
    QLineEdit *edit = child<QLineEdit>(dialog, "1121");
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->text(), QStringLiteral("Layer 3"));
    EXPECT_EQ(edit->maxLength(), 255);

    // The field is cleared and 300 characters are typed, so the 255 limit is checked against
    // typing and not only against setText.
    edit->clear();
    typeText(edit, QString(300, QLatin1Char('n')));
    EXPECT_EQ(edit->text().size(), 255);
}

struct NameCase {
    const char *name;
    const char *button; // control number of the button pressed
    const char *expected;
};

class LayerNameDialogButtons : public ::testing::TestWithParam<NameCase>
{
};

TEST_P(LayerNameDialogButtons, OnlyOkWritesTheBuffer)
{
    const NameCase &c = GetParam();
    QString name = QStringLiteral("Layer 3");
    CLayerNameDialog dialog(name);
    dialog.show();
    QLineEdit *edit = child<QLineEdit>(dialog, "1121");
    ASSERT_NE(edit, nullptr);
    // Ctrl+A selects the prefilled "Layer 3", so the typed text replaces it instead of being
    // appended.
    pressKey(edit, Qt::Key_A, {}, Qt::ControlModifier);
    typeText(edit, QStringLiteral("Doors"));
    EXPECT_EQ(name, QStringLiteral("Layer 3")); // typing alone changes nothing
    child<QPushButton>(dialog, c.button)->click();
    EXPECT_EQ(name, QString::fromUtf8(c.expected));
    // Both buttons close the dialog; only OK copies the edit back into the string passed by
    // reference.
    EXPECT_FALSE(dialog.isVisible());
}

// The lambda names each instance after its case, giving "ok" and "cancel".
INSTANTIATE_TEST_SUITE_P(Cases, LayerNameDialogButtons,
                         ::testing::Values(NameCase{"ok", "1", "Doors"}, NameCase{"cancel", "2", "Layer 3"}),
                         [](const auto &info) { return info.param.name; });

TEST(LayerNameDialog, AskRunsModallyAndReportsTheChoice)
{
    for (bool confirm : {true, false}) {
        QString name = QStringLiteral("Old");
        // The timer fires inside Ask's modal loop, so the active modal widget is the dialog Ask
        // opened.
        QTimer::singleShot(0, [confirm] {
            QWidget *modal = QApplication::activeModalWidget();
            ASSERT_NE(modal, nullptr);
            modal->findChild<QLineEdit *>(QStringLiteral("1121"))->setText(QStringLiteral("New"));
            modal->findChild<QPushButton *>(QString::fromLatin1(confirm ? "1" : "2"))->click();
        });
        // Ask returns true only for OK, and only then is the buffer changed.
        EXPECT_EQ(CLayerNameDialog::Ask(name), confirm);
        EXPECT_EQ(name, confirm ? QStringLiteral("New") : QStringLiteral("Old"));
    }
}

// A shown list box with rows "A".."D" and room below the last row.
struct ListBoxFixture : ::testing::Test {
    CDragAndDropListBox box;
    // Each ItemMoved signal as (from, to); an empty vector means no move was reported.
    std::vector<std::pair<int, int>> moves;

    ListBoxFixture()
    {
        box.addItems({"A", "B", "C", "D"});
        // At 240 pixels high there is room below the four rows, so a release below the last row
        // still lands inside the viewport.
        box.resize(160, 240);
        box.show();
        QObject::connect(&box, &CDragAndDropListBox::ItemMoved,
                         [this](int from, int to) { moves.emplace_back(from, to); });
    }

    QWidget *viewport() { return box.viewport(); }
};

struct DragCase {
    const char *name;
    int from;
    int onto;  // row under the pointer at release; 4: below the last row; -1: outside the box
    bool move; // whether the pointer moves with the button held
    const char *order;
};

class ListBoxDrag : public ListBoxFixture, public ::testing::WithParamInterface<DragCase>
{
};

TEST_P(ListBoxDrag, DropsBeforeTheItemUnderThePointer)
{
    const DragCase &c = GetParam();
    const QPoint start = centreOf(box, c.from);
    QPoint end;
    // Case 4 releases 20 pixels under row 3. A negative case releases 30 pixels to the right of
    // the viewport on the start row's height.
    if (c.onto == 4)
        end = QPoint(start.x(), box.visualItemRect(box.item(3)).bottom() + 20);
    else if (c.onto < 0)
        end = QPoint(box.viewport()->width() + 30, start.y());
    else
        end = centreOf(box, c.onto);
    // Guards the geometry: only the "outside" case may end outside the viewport, or the case would
    // test the wrong thing.
    ASSERT_EQ(box.viewport()->rect().contains(end), c.onto >= 0);

    mousePress(viewport(), start);
    EXPECT_EQ(box.currentRow(), c.from);
    if (c.move)
        mouseMoveHeld(viewport(), end);
    // A drag starts only when the pointer moves with the button held; a plain click leaves
    // IsDragging false.
    EXPECT_EQ(box.IsDragging(), c.move);
    mouseRelease(viewport(), end);
    EXPECT_FALSE(box.IsDragging());

    EXPECT_EQ(rows(box).join(QString()), QString::fromLatin1(c.order));
    // The moved item is inserted before the row under the pointer. From 0 onto 2, A lands before
    // C, giving "BACD". From 1 onto 2, B lands before C where it already was, so the order is
    // unchanged and no move is reported.
    if (rows(box).join(QString()) != QStringLiteral("ABCD")) {
        ASSERT_EQ(moves.size(), 1u);
        EXPECT_EQ(box.currentItem()->text(), box.item(moves[0].second)->text());
        EXPECT_EQ(box.item(moves[0].second)->text(), QString(QChar('A' + c.from)));
    } else {
        EXPECT_TRUE(moves.empty());
        EXPECT_EQ(box.currentRow(), c.from);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ListBoxDrag,
                         ::testing::Values(DragCase{"downOntoLater", 0, 2, true, "BACD"},
                                           DragCase{"upOntoFirst", 3, 0, true, "DABC"},
                                           DragCase{"belowLastGoesToEnd", 1, 4, true, "ACDB"},
                                           DragCase{"ontoItself", 1, 1, true, "ABCD"},
                                           DragCase{"ontoNextStaysPut", 1, 2, true, "ABCD"},
                                           DragCase{"releasedOutside", 2, -1, true, "ABCD"},
                                           DragCase{"clickWithoutMove", 0, 2, false, "ABCD"}),
                         [](const auto &info) { return info.param.name; });

// Every row fits 250 / (1 + distance / height) in integer division. For 48 over 16 that is 250 / 4
// = 62, and for 160 over 16 it is 250 / 11 = 22.
TEST(DragAndDropListBox, AutoScrollIntervalShrinksPerItemHeightOfDistance)
{
    struct Case {
        int distance, itemHeight, interval;
    };
    const Case cases[] = {
        {0, 16, 250}, {15, 16, 250}, {16, 16, 125}, {40, 16, 83}, {47, 16, 83},
        {48, 16, 62}, {160, 16, 22}, {1000, 20, 4}, {10, 0, 22}, // a zero height counts as one pixel
    };
    for (const Case &c : cases)
        EXPECT_EQ(CDragAndDropListBox::AutoScrollInterval(c.distance, c.itemHeight), c.interval)
            << c.distance << " / " << c.itemHeight;
}

TEST(DragAndDropListBox, ScrollsWhileThePointerIsBeyondAnEdge)
{
    CDragAndDropListBox box;
    // Forty rows in a box 100 pixels high leave a scroll bar with room to move in both directions.
    for (int i = 0; i < 40; ++i)
        box.addItem(QStringLiteral("Item %1").arg(i));
    box.resize(160, 100);
    box.show();
    QWidget *viewport = box.viewport();
    const int itemHeight = box.visualItemRect(box.item(0)).height();
    ASSERT_GT(itemHeight, 0);
    const QTimer &timer = box.AutoScrollTimer();

    mousePress(viewport, centreOf(box, 0));
    mouseMoveHeld(viewport, QPoint(10, viewport->height() / 2));
    EXPECT_FALSE(timer.isActive());

    // Three item heights below the bottom edge.
    mouseMoveHeld(viewport, QPoint(10, viewport->height() - 1 + 3 * itemHeight));
    EXPECT_TRUE(timer.isActive());
    EXPECT_EQ(timer.interval(), 250 / 4);
    // Spinning the event loop for 400 ms lets the timer fire several times before the scroll
    // position is read.
    spinEventLoop(400);
    const int scrolled = box.verticalScrollBar()->value();
    EXPECT_GT(scrolled, 0);

    // Back inside the box the scrolling stops.
    mouseMoveHeld(viewport, QPoint(10, 5));
    EXPECT_FALSE(timer.isActive());
    spinEventLoop(150);
    EXPECT_EQ(box.verticalScrollBar()->value(), scrolled);

    // Just above the top edge it scrolls back up, slowly.
    mouseMoveHeld(viewport, QPoint(10, -1));
    EXPECT_EQ(timer.interval(), 250);
    spinEventLoop(600);
    EXPECT_LT(box.verticalScrollBar()->value(), scrolled);

    // Releasing the button ends the drag, and the timer stops even while the pointer is still
    // outside.
    mouseRelease(viewport, QPoint(10, -1));
    EXPECT_FALSE(timer.isActive());
}

// Layers 2, 5 and 7 in use, with objects, names and distinct flags; Layer 5 current.
struct OrderDialogFixture : ::testing::Test {
    CLayers layers;
    TestObject *two = nullptr;
    TestObject *five = nullptr;
    TestObject *seven = nullptr;

    OrderDialogFixture()
    {
        layers.lists[0] = std::make_unique<CLinkList>();
        layers.lists[0]->Append(new TestObject(0));
        two = add(2, QStringLiteral("Two"));
        five = add(5, QStringLiteral("Five"));
        seven = add(7, QStringLiteral("Seven"));
        layers.displayFlags = {0, 0, 1, 0, 0, 1, 0, 0, 0, 0};
        layers.enabledFlags = {1, 1, 1, 1, 1, 0, 1, 1, 1, 1};
        layers.currentLayer = 5;
    }

    // The object's layer is set to its slot, so a reorder must rewrite it for the objects to
    // follow their list.
    TestObject *add(int slot, const QString &name)
    {
        layers.lists[slot] = std::make_unique<CLinkList>();
        auto *object = new TestObject(slot);
        object->SetLayer(slot);
        layers.lists[slot]->Append(object);
        layers.SetName(slot, name);
        return object;
    }
};

// Only upper slots in use are listed, in slot order, and Lists returns each row's list in the same
// order.
TEST_F(OrderDialogFixture, ListsUpperLayersInUseInSlotOrder)
{
    LayoutDisplayOrderDialog dialog(layers);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Layer Display Order"));
    ASSERT_NE(dialog.findChild<QLabel *>(), nullptr);
    EXPECT_EQ(dialog.findChild<QLabel *>()->text(), QStringLiteral("Drag layer names to change display order."));
    CDragAndDropListBox *box = child<CDragAndDropListBox>(dialog, "1020");
    ASSERT_EQ(box, dialog.ListBox());
    EXPECT_EQ(rows(*box), (QStringList{"Two", "Five", "Seven"}));
    EXPECT_EQ(dialog.Lists(),
              (std::vector<CLinkList *>{layers.lists[2].get(), layers.lists[5].get(), layers.lists[7].get()}));
}

// Dragging row 2 onto row 0 gives Seven, Two, Five. OK hands out slots 2, 5 and 7 in row order, so
// l7 goes to slot 2, l2 to slot 5 and l5 to slot 7. Names and object layers follow their lists,
// and the flags stay with the slots.
TEST_F(OrderDialogFixture, DraggingSevenFirstAndOkReordersSlots)
{
    const auto display = layers.displayFlags;
    const auto enabled = layers.enabledFlags;
    CLinkList *l2 = layers.lists[2].get();
    CLinkList *l5 = layers.lists[5].get();
    CLinkList *l7 = layers.lists[7].get();
    CLinkList *base = layers.lists[0].get();

    LayoutDisplayOrderDialog dialog(layers);
    dialog.show();
    CDragAndDropListBox *box = dialog.ListBox();
    mousePress(box->viewport(), centreOf(*box, 2));
    mouseMoveHeld(box->viewport(), centreOf(*box, 0));
    mouseRelease(box->viewport(), centreOf(*box, 0));
    ASSERT_EQ(rows(*box), (QStringList{"Seven", "Two", "Five"}));
    EXPECT_EQ(dialog.Lists(), (std::vector<CLinkList *>{l7, l2, l5}));
    // Nothing changes before OK.
    EXPECT_EQ(layers.lists[2].get(), l2);

    child<QPushButton>(dialog, "1")->click();
    EXPECT_EQ(layers.lists[0].get(), base);
    EXPECT_EQ(layers.lists[2].get(), l7);
    EXPECT_EQ(layers.lists[5].get(), l2);
    EXPECT_EQ(layers.lists[7].get(), l5);
    EXPECT_EQ(layers.NameOf(2), QStringLiteral("Seven"));
    EXPECT_EQ(layers.NameOf(5), QStringLiteral("Two"));
    EXPECT_EQ(layers.NameOf(7), QStringLiteral("Five"));
    EXPECT_EQ(seven->layer(), 2);
    EXPECT_EQ(two->layer(), 5);
    EXPECT_EQ(five->layer(), 7);
    // The current layer follows its list from slot 5 to slot 7.
    EXPECT_EQ(layers.currentLayer, 7); // the former Layer 5 stays current
    EXPECT_EQ(layers.displayFlags, display);
    EXPECT_EQ(layers.enabledFlags, enabled);
}

TEST_F(OrderDialogFixture, CancelChangesNothing)
{
    CLinkList *l2 = layers.lists[2].get();
    LayoutDisplayOrderDialog dialog(layers);
    dialog.show();
    CDragAndDropListBox *box = dialog.ListBox();
    // Dragging Two onto Seven inserts it before Seven, giving Five, Two, Seven; Cancel must then
    // leave the slots as they were.
    mousePress(box->viewport(), centreOf(*box, 0));
    mouseMoveHeld(box->viewport(), centreOf(*box, 2));
    mouseRelease(box->viewport(), centreOf(*box, 2));
    ASSERT_EQ(rows(*box), (QStringList{"Five", "Two", "Seven"}));
    child<QPushButton>(dialog, "2")->click();
    EXPECT_EQ(layers.lists[2].get(), l2);
    EXPECT_EQ(layers.NameOf(2), QStringLiteral("Two"));
    EXPECT_EQ(two->layer(), 2);
    EXPECT_EQ(layers.currentLayer, 5);
}

// Base is not in the list, so while Five moves into slot 2 the current layer stays 0.
TEST_F(OrderDialogFixture, BaseCurrentStaysBase)
{
    layers.currentLayer = 0;
    LayoutDisplayOrderDialog dialog(layers);
    dialog.show();
    CDragAndDropListBox *box = dialog.ListBox();
    mousePress(box->viewport(), centreOf(*box, 1));
    mouseMoveHeld(box->viewport(), centreOf(*box, 0));
    mouseRelease(box->viewport(), centreOf(*box, 0));
    child<QPushButton>(dialog, "1")->click();
    EXPECT_EQ(layers.NameOf(2), QStringLiteral("Five"));
    EXPECT_EQ(layers.currentLayer, 0);
}

// Layer1 + 5 targets slot 6. A cancelled name leaves the slot unused under its default name "Layer
// 6"; OK brings it into use as "Furniture". After both runs slot 6 is current.
TEST(LayerCommandDialogs, LayerCommandBringsASlotIntoUseThroughTheNameDialog)
{
    CLayers layers;
    layers.lists[0] = std::make_unique<CLinkList>();
    Selection selection;
    CLayerCommands commands(layers, selection, LayerCommandDialogs(nullptr));
    for (bool confirm : {false, true}) {
        QTimer::singleShot(0, [confirm] {
            QWidget *modal = QApplication::activeModalWidget();
            ASSERT_NE(modal, nullptr);
            EXPECT_EQ(modal->windowTitle(), QStringLiteral("Enter Layer Name"));
            modal->findChild<QLineEdit *>(QStringLiteral("1121"))->setText(QStringLiteral("Furniture"));
            modal->findChild<QPushButton *>(QString::fromLatin1(confirm ? "1" : "2"))->click();
        });
        // Execute reports the command as handled whether the name was confirmed or not.
        ASSERT_TRUE(commands.Execute(CommandId::Layer1 + 5));
        EXPECT_EQ(layers.InUse(6), confirm);
        EXPECT_EQ(layers.NameOf(6), confirm ? QStringLiteral("Furniture") : QStringLiteral("Layer 6"));
    }
    EXPECT_EQ(layers.currentLayer, 6);
}

} // namespace
