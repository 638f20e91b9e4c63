#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

class CDrawObject;

// The objects that changed in a way that may move what they paint, for whoever keeps results per
// object from one repaint to the next (the view's paint index): instead of measuring every object
// again after an edit, it measures the ones logged since it last looked.
//
// Only watched objects are logged (CDrawObject::WatchChanges): the objects of an undo snapshot, a
// paste buffer or a preview change without a word. Every change an object can undergo from
// outside (moves, resizes, turns, flips, pens, brushes, fonts, texts, selection, visibility,
// creation, reading) logs it before it happens, once until a reader sees it again. The log forgets
// everything, and tells every reader so, when it grows too long or a watched object is destroyed:
// a reader then looks at everything again. Logged pointers may dangle by the time they are read;
// a reader uses them only as keys of what it knows to be alive.
class ObjectChangeLog
{
public:
    // A reader's place in the log.
    struct Mark {
        std::uint64_t epoch = 0;
        std::size_t end = 0;
    };

    // Where the log stands now.
    static Mark Now();
    // Calls `visit` with each object logged after `mark`, in order. False, calling nothing, when
    // the log has forgotten entries since then (the reader must look at everything).
    static bool Since(const Mark &mark, const std::function<void(const CDrawObject *)> &visit);

    // For CDrawObject.
    static void Note(const CDrawObject *object);
    static void Forget();
};
