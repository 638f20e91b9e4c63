#pragma once

#include <memory>

class CDrawObject;

// One link of a layer's object list. The node owns the rest of the chain through `next`, so a
// list is released by releasing its head; `prev` only points back. The object is never owned.
class CLLNode
{
public:
    explicit CLLNode(CDrawObject *object) : object(object) {}
    ~CLLNode();

    CLLNode(const CLLNode &) = delete;
    CLLNode &operator=(const CLLNode &) = delete;

    CDrawObject *object = nullptr;
    std::unique_ptr<CLLNode> next;
    CLLNode *prev = nullptr;
};
