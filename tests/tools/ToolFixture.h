#pragma once

#include "document/DrawingAttributes.h"
#include "document/UndoHistory.h"
#include "objects/DrawObject.h"
#include "objects/ObjectPrompts.h"
#include "platform/File.h"
#include "tools/ToolManager.h"
#include "support/SavedBytes.h"
#include "view/ViewFixture.h"

#include <QApplication>
#include <QBuffer>
#include <QMouseEvent>

#include <vector>

// The real view over a 400 x 300 sheet at zoom 1 (a window point is the drawing point), with the
// tool manager handling its input. Input goes to the view's viewport as the window system would
// send it.
class ToolFixture : public ViewFixture
{
protected:
    ToolFixture() : tools(doc, *view, view->gesture())
    {
        view->SetInput(&tools);
        store().currentLayer = 0;
        // No dialogs: the shapes' questions are declined unless a test scripts the answers.
        setObjectPrompts(nullptr);
    }
    ~ToolFixture() override { view->SetInput(nullptr); }

    CLayers &store() { return *doc.store(); }
    GestureState &gesture() { return view->gesture(); }

    void send(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held,
              Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget *target = view->viewport();
        QMouseEvent event(type, QPointF(at), target->mapToGlobal(QPointF(at)), button, held, modifiers);
        QApplication::sendEvent(target, &event);
    }
    void press(QPoint at, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        send(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton, m);
    }
    void moveHeld(QPoint at, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        send(QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton, m);
    }
    void moveFree(QPoint at, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        send(QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton, m);
    }
    void release(QPoint at, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        send(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton, m);
    }
    void rightRelease(QPoint at, Qt::KeyboardModifiers m = Qt::NoModifier, Qt::MouseButtons held = Qt::NoButton)
    {
        send(QEvent::MouseButtonPress, at, Qt::RightButton, held | Qt::RightButton, m);
        send(QEvent::MouseButtonRelease, at, Qt::RightButton, held, m);
    }
    void click(QPoint at, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        press(at, m);
        release(at, m);
    }
    // Press, a few moves on the way and the release, as a hand drags.
    void drag(QPoint from, QPoint to, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        press(from, m);
        for (int step = 1; step <= 4; ++step)
            moveHeld(from + (to - from) * step / 4, m);
        release(to, m);
    }

    // The objects of the base layer, head first.
    std::vector<CDrawObject *> objects()
    {
        std::vector<CDrawObject *> found;
        CLinkList &list = *store().lists[0];
        for (list.Reset(); list.HasCurrent(); list.Next())
            if (list.Current())
                found.push_back(list.Current());
        return found;
    }

    QByteArray saved() { return SavedBytes(doc); }

    CToolManager tools;
};
