/*
 * Forgets objects by comparing addresses only, never dereferencing them, so the list and
 * ActiveObject can be cleared of an object right before it is deleted.
 */
#include "document/Selection.h"

#include <algorithm>

bool Selection::Contains(const CDrawObject *object) const
{
    return object && std::find(SelectionList.begin(), SelectionList.end(), object) != SelectionList.end();
}

void Selection::Forget(const CDrawObject *object)
{
    if (!object)
        return;
    std::erase(SelectionList, object);
    if (ActiveObject == object)
        ActiveObject = nullptr;
}

void Selection::ForgetIf(const std::function<bool(const CDrawObject *)> &doomed)
{
    std::erase_if(SelectionList, [&](const CDrawObject *object) { return doomed(object); });
    // ActiveObject is checked on its own because it can be an object that is not in SelectionList.
    if (ActiveObject && doomed(ActiveObject))
        ActiveObject = nullptr;
}

void Selection::Clear()
{
    SelectionList.clear();
    ActiveObject = nullptr;
}
