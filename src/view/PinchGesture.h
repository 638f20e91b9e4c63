#pragma once

#include <QPoint>
#include <QPointF>

#include <functional>

// Two fingers on the view move and zoom the view itself, never the drawing: the point between
// them drags the sheet along, and spreading or closing them runs the zoom steps of Zoom and
// Unzoom about that point. A step is taken when the fingers' distance has grown (or shrunk) by
// about half as much again since the last one; coming back part of the way does not undo it, so
// the zoom does not flicker at a step's edge.
class CPinchGesture
{
public:
    struct Hooks {
        // Moves the view's contents by `delta` window pixels (the sheet follows the fingers).
        std::function<void(QPoint delta)> scrollBy;
        // One zoom step in or out about `centre`; false when the zoom is already at its limit.
        std::function<bool(QPointF centre, bool in)> zoomStep;
    };
    // Steps are measured on the base-2 logarithm of the distance ratio: a step is taken at 0.6
    // past the last one (a ratio of about 1.52) and undone only at 0.6 before it.
    static constexpr double StepAt = 0.6;

    explicit CPinchGesture(Hooks hooks) : m_hooks(std::move(hooks)) {}

    // The fingers `first` and `second` (their touch ids) are down at `a` and `b`. Another pair of
    // fingers starts the measuring anew.
    void Update(int first, QPointF a, int second, QPointF b);
    void End() { m_active = false; }
    bool Active() const { return m_active; }

private:
    Hooks m_hooks;
    bool m_active = false;
    int m_ids[2] = {-1, -1};
    double m_startDistance = 0;
    QPointF m_centre; // where the sheet has been moved to follow, in whole pixels from the start
    int m_steps = 0;  // zoom steps taken since the pair went down: in positive, out negative
};
