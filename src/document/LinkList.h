#pragma once

#include "document/LLNode.h"

#include <cstdint>
#include <functional>
#include <memory>

class CDrawObject;

// The object list of one layer, in stacking order: the head is drawn first (bottom), the tail
// last (top). It carries its own cursor and one bookmark for the traversal idiom
//     for (list.Reset(); list.HasCurrent(); list.Next()) use(list.Current());
// The list owns its nodes but never the objects: whoever removes an object deletes it.
class CLinkList
{
public:
    CLinkList() = default;
    virtual ~CLinkList();

    CLinkList(const CLinkList &) = delete;
    CLinkList &operator=(const CLinkList &) = delete;

    // Adds a node after the tail and makes it current.
    void Append(CDrawObject *object);

    // Unlinks the current node and returns its object, which the caller now answers for. The
    // cursor moves to the previous node, else to the next, else to none. Returns nullptr and
    // changes nothing when there is no current node.
    CDrawObject *Remove();

    // Restack the current node at the bottom or the top; nothing happens without a current node.
    void MoveToHead();
    void MoveToTail();

    void Reset() { m_cursor = m_head.get(); }
    void ResetToTail() { m_cursor = m_tail; }
    void Next();
    void Prev();
    bool HasCurrent() const { return m_cursor != nullptr; }
    CDrawObject *Current() const { return m_cursor ? m_cursor->object : nullptr; }

    void SaveBookmark() { m_bookmark = m_cursor; }
    void RestoreBookmark() { m_cursor = m_bookmark; }

    CDrawObject *FirstObject() const { return m_head ? m_head->object : nullptr; }
    CDrawObject *LastObject() const { return m_tail ? m_tail->object : nullptr; }
    int count() const { return m_count; }
    // Advances whenever a node is linked in or out: whoever keeps positions in the list from one
    // look to the next knows by it whether the order still stands.
    std::uint64_t changes() const { return m_changes; }

    // Unlinks every node that holds no object; a cursor or bookmark on one moves as Remove moves
    // the cursor. `visit`, when given, sees every object that stays, head to tail, in the same
    // pass. Answers how many nodes went.
    int RemoveEmptyNodes(const std::function<void(CDrawObject *)> &visit = {});

    // Removes every node and deletes each object: the owner's way to discard a whole layer.
    void DeleteObjects();

    // Structure, for traversals that must not disturb the cursor.
    const CLLNode *head() const { return m_head.get(); }
    CLLNode *head() { return m_head.get(); }
    const CLLNode *tail() const { return m_tail; }
    const CLLNode *cursor() const { return m_cursor; }
    const CLLNode *bookmark() const { return m_bookmark; }

private:
    // Detaches the cursor node from the chain without deleting it; head, tail and count follow.
    std::unique_ptr<CLLNode> Unlink(CLLNode *node);
    void LinkAtHead(std::unique_ptr<CLLNode> node);
    void LinkAtTail(std::unique_ptr<CLLNode> node);

    std::unique_ptr<CLLNode> m_head;
    CLLNode *m_tail = nullptr;
    CLLNode *m_cursor = nullptr;
    CLLNode *m_bookmark = nullptr;
    int m_count = 0;
    std::uint64_t m_changes = 0;
};
