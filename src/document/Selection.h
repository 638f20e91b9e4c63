#pragma once

#include <functional>
#include <vector>

class CDrawObject;

// What the user has selected. Neither member owns anything: every path that deletes objects
// must let the selection forget them first, or it would keep dangling pointers.
struct Selection {
    // The selected objects in the order they were selected; the authority for commands.
    std::vector<CDrawObject *> SelectionList;
    // The object being created or grabbed, or the single selected one.
    CDrawObject *ActiveObject = nullptr;

    bool Contains(const CDrawObject *object) const;

    // Drops `object` from the list and clears ActiveObject when it is that object. The object
    // itself is not touched, so this is safe right before deleting it.
    void Forget(const CDrawObject *object);

    // Forget for every referenced object that `doomed` accepts; `doomed` sees live objects only.
    void ForgetIf(const std::function<bool(const CDrawObject *)> &doomed);

    // Forgets everything without touching the objects (they may already be gone).
    void Clear();
};
