#include "view/PinchGesture.h"

#include <QLineF>

#include <cmath>

void CPinchGesture::Update(int first, QPointF a, int second, QPointF b)
{
    const QPointF centre = (a + b) / 2.0;
    const double distance = QLineF(a, b).length();
    if (!m_active || first != m_ids[0] || second != m_ids[1]) {
        m_active = true;
        m_ids[0] = first;
        m_ids[1] = second;
        m_startDistance = distance;
        m_centre = centre;
        m_steps = 0;
        return;
    }
    // Whole pixels only; the rest is kept for the next update, so slow fingers still pan.
    if (const QPoint moved = (centre - m_centre).toPoint(); !moved.isNull() && m_hooks.scrollBy) {
        m_hooks.scrollBy(moved);
        m_centre += moved;
    }
    // Fingers that touch give no ratio to measure.
    if (!(m_startDistance > 0) || !(distance > 0) || !m_hooks.zoomStep)
        return;
    const double spread = std::log2(distance / m_startDistance);
    while (spread >= m_steps + StepAt && m_hooks.zoomStep(centre, true))
        ++m_steps;
    while (spread <= m_steps - StepAt && m_hooks.zoomStep(centre, false))
        --m_steps;
}
