/*
 * Keeps a doubly linked chain: each node owns the next through a unique_ptr and points back
 * through a raw prev. m_tail, m_cursor and m_bookmark are raw pointers into that chain. Every link
 * change goes through Unlink, LinkAtHead or LinkAtTail, which keep head, tail, count and the
 * change counter in step. The public methods decide only where the cursor and bookmark land.
 */
#include "document/LinkList.h"

#include "objects/DrawObject.h"

CLinkList::~CLinkList()
{
    // Objects are not ours; only the chain goes. The head node unchains the rest iteratively.
    m_cursor = m_bookmark = m_tail = nullptr;
    m_head.reset();
}

void CLinkList::Append(CDrawObject *object)
{
    auto node = std::make_unique<CLLNode>(object);
    CLLNode *raw = node.get();
    LinkAtTail(std::move(node));
    m_cursor = raw;
}

CDrawObject *CLinkList::Remove()
{
    CLLNode *node = m_cursor;
    if (!node)
        return nullptr;
    // Example: in A B C, removing B leaves the cursor on A; removing A, which has no prev, leaves
    // it on B.
    CLLNode *successor = node->prev ? node->prev : node->next.get();
    // A bookmark on the removed node would dangle; it follows the cursor's rule instead, so a
    // later RestoreBookmark lands on a live neighbour.
    if (m_bookmark == node)
        m_bookmark = successor;
    std::unique_ptr<CLLNode> owned = Unlink(node);
    m_cursor = successor;
    return owned->object;
}

void CLinkList::MoveToHead()
{
    if (!m_cursor || m_cursor == m_head.get())
        return;
    // The node itself is relinked, not copied, so cursor and bookmark stay on it; this counts two
    // changes and leaves the count as it was.
    LinkAtHead(Unlink(m_cursor));
}

void CLinkList::MoveToTail()
{
    if (!m_cursor || m_cursor == m_tail)
        return;
    LinkAtTail(Unlink(m_cursor));
}

void CLinkList::Next()
{
    if (m_cursor)
        m_cursor = m_cursor->next.get();
}

void CLinkList::Prev()
{
    if (m_cursor)
        m_cursor = m_cursor->prev;
}

int CLinkList::RemoveEmptyNodes(const std::function<void(CDrawObject *)> &visit)
{
    int removed = 0;
    CLLNode *node = m_head.get();
    while (node) {
        // Taken before Unlink, which hands this node to the previous owner before the empty node
        // is freed, so the pointer stays valid.
        CLLNode *following = node->next.get();
        if (!node->object) {
            // Empty nodes before this one are gone already; later ones are skipped here.
            CLLNode *successor = node->prev;
            for (CLLNode *n = following; !successor && n; n = n->next.get())
                successor = n->object ? n : nullptr;
            if (m_cursor == node)
                m_cursor = successor;
            if (m_bookmark == node)
                m_bookmark = successor;
            Unlink(node);
            ++removed;
        } else if (visit) {
            visit(node->object);
        }
        node = following;
    }
    return removed;
}

void CLinkList::DeleteObjects()
{
    // Remove steps the cursor back to prev, so starting at the tail deletes from tail to head
    // without any search.
    ResetToTail();
    while (HasCurrent())
        delete Remove();
    m_bookmark = nullptr;
}

std::unique_ptr<CLLNode> CLinkList::Unlink(CLLNode *node)
{
    // The unique_ptr that holds `node`: the previous node's next, or m_head for the first node.
    std::unique_ptr<CLLNode> &owner = node->prev ? node->prev->next : m_head;
    std::unique_ptr<CLLNode> detached = std::move(owner);
    owner = std::move(detached->next);
    if (owner)
        owner->prev = node->prev;
    else
        m_tail = node->prev;
    detached->prev = nullptr;
    --m_count;
    ++m_changes;
    return detached;
}

void CLinkList::LinkAtHead(std::unique_ptr<CLLNode> node)
{
    node->prev = nullptr;
    node->next = std::move(m_head);
    if (node->next)
        node->next->prev = node.get();
    else
        m_tail = node.get();
    m_head = std::move(node);
    ++m_count;
    ++m_changes;
}

void CLinkList::LinkAtTail(std::unique_ptr<CLLNode> node)
{
    node->prev = m_tail;
    node->next.reset();
    CLLNode *raw = node.get();
    if (m_tail)
        m_tail->next = std::move(node);
    else
        m_head = std::move(node);
    m_tail = raw;
    ++m_count;
    ++m_changes;
}
